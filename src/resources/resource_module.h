#pragma once
// Reading the resource module, a resource-only Windows DLL, as a plain file on every
// platform: bitmaps by name, raw data by number, and the JPEG decoder for the tool bar
// picture. Nothing here depends on Qt.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Any fault in the module or its pictures. Start-up turns it into the message naming the DLL.
class EResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pixels top-down, row-major, 0xFFRRGGBB.
struct TBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t Pixel(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
};

inline constexpr const char* ResourceModuleName = "Vardelo.dll";

// The module's full path in directory (the executable's): it is never looked for elsewhere.
std::string CaminhoDoModulo(const std::string& directory);

class TResourceModule {
public:
    // Reads the whole file at path; throws EResourceError when it cannot or it is not a PE image.
    static TResourceModule Abre(const std::string& path);
    explicit TResourceModule(std::vector<std::uint8_t> bytes);

    // A BITMAP resource by name (compared case-insensitively), decoded. Throws when it is
    // missing, malformed or smaller than minWidth x minHeight.
    TBitmap Bitmap(std::string_view name, int minWidth = 1, int minHeight = 1) const;
    // An RCDATA resource by number, as bytes. Throws when missing.
    std::vector<std::uint8_t> RcData(int id) const;

private:
    std::vector<std::uint8_t> bytes_;
};

// The w x h rectangle of source with its top-left corner at (x, y), pixel for pixel.
// Throws EResourceError when the rectangle does not lie wholly inside source.
TBitmap CortaRetangulo(const TBitmap& source, int x, int y, int w, int h);

// Decodes a JPEG stream at full size to RGB; throws EResourceError on any libjpeg error or warning.
TBitmap DecodificaJpeg(const std::vector<std::uint8_t>& stream);
