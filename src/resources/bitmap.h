#pragma once
// A decoded picture as every reader here hands it over, the bounds any decoder keeps to,
// and cutting one picture out of a strip.

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels top-down, row-major, 0xFFRRGGBB.
struct TBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t Pixel(int x, int y) const { return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
};

// Largest side and area accepted, far above any tile strip, so a crafted header cannot make
// us allocate gigabytes.
inline constexpr std::int32_t MaxBitmapSide = 16384;
inline constexpr std::int64_t MaxBitmapPixels = std::int64_t(4096) * 4096;

// The w x h rectangle of source with its top-left corner at (x, y), pixel for pixel.
// Throws EResourceError when the rectangle does not lie wholly inside source.
TBitmap CortaRetangulo(const TBitmap& source, int x, int y, int w, int h);
