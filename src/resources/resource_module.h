#pragma once
// Reading the resource module, a resource-only Windows DLL, as a plain file on every
// platform: bitmaps by name and raw data by number. Nothing here depends on Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arquivos/arquivos.h"
#include "resources/bitmap.h"
#include "resources/byte_view.h"
#include "resources/dib.h"
#include "resources/resource_error.h"

inline constexpr const char* ResourceModuleName = "Vardelo.dll";

class TResourceModule {
public:
    // Maps (or reads) the whole file at path; throws EResourceError when it cannot or it is
    // not a PE image.
    static TResourceModule Abre(const std::string& path);
    explicit TResourceModule(std::vector<std::uint8_t> bytes);
    explicit TResourceModule(TArquivoInteiro arquivo);

    // A BITMAP resource by name (compared case-insensitively), decoded. Throws when it is
    // missing, malformed or smaller than minWidth x minHeight.
    TBitmap Bitmap(std::string_view name, int minWidth = 1, int minHeight = 1) const;
    // The same bitmap read where it lies, when it has 8 or 24 bits a pixel; nullopt when
    // it has another depth. Valid while the module is. Throws as Bitmap does.
    std::optional<TDibNoLugar> BitmapNoLugar(std::string_view name, int minWidth, int minHeight) const;
    // An RCDATA resource by number, or by name (compared case-insensitively), as bytes.
    // Throws when missing.
    std::vector<std::uint8_t> RcData(int id) const;
    std::vector<std::uint8_t> RcData(std::string_view name) const;
    // The same resource's bytes where they lie, valid while the module is.
    TByteView RcDataNoLugar(std::string_view name) const;

private:
    TByteView Bytes() const;
    TByteView Dib(std::string_view name) const;

    TArquivoInteiro arquivo_;
};
