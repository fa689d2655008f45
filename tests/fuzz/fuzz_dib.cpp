// The DIB decoder over any bytes, as a BITMAP resource would hand them over.

#include "resources/dib.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        TBitmap bitmap = DecodificaDib(data, size);
        if (bitmap.Width <= 0 || bitmap.Height <= 0 ||
            bitmap.Pixels.size() != std::size_t(bitmap.Width) * std::size_t(bitmap.Height))
            std::abort();
        for (std::uint32_t pixel : bitmap.Pixels)
            if ((pixel >> 24) != 0xFF)   // every decoded pixel is opaque
                std::abort();
    } catch (const EResourceError&) {
    }
    return 0;
}
