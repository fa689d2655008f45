#pragma once
// Device-independent bitmaps as BITMAP resources hold them: the info header, the colour
// table and the pixels, without the file header of a .bmp file.

#include "resources/bitmap.h"
#include "resources/resource_error.h"

#include <cstddef>
#include <cstdint>

// Uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel (bit fields for 16 and 32), bottom-up
// or top-down. Throws EResourceError on anything else or on truncated data.
TBitmap DecodificaDib(const std::uint8_t* data, std::size_t size);
