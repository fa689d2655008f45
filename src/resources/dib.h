#pragma once
// Device-independent bitmaps as BITMAP resources hold them: the info header, the colour
// table and the pixels, without the file header of a .bmp file.

#include "resources/resource_module.h"

#include <cstddef>
#include <cstdint>

// Largest side and area accepted, far above any tile strip, so a crafted header cannot make
// us allocate gigabytes.
inline constexpr std::int32_t MaxBitmapSide = 16384;
inline constexpr std::int64_t MaxBitmapPixels = std::int64_t(4096) * 4096;

// Uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel (bit fields for 16 and 32), bottom-up
// or top-down. Throws EResourceError on anything else or on truncated data.
TBitmap DecodificaDib(const std::uint8_t* data, std::size_t size);
