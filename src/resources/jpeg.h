#pragma once
// The tool bar picture's decoder.

#include <cstdint>
#include <vector>

#include "resources/bitmap.h"
#include "resources/resource_error.h"

// Decodes a JPEG stream at full size to 0xFFRRGGBB pixels; throws EResourceError on any libjpeg error or warning.
TBitmap DecodificaJpeg(const std::vector<std::uint8_t>& stream);
