// The JPEG decoder over any bytes: a picture or EResourceError, never an exit or a
// jump out of libjpeg into the wrong frame.

#include "resources/jpeg.h"
#include "resources/resource_module.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        TBitmap picture = DecodificaJpeg(std::vector<std::uint8_t>(data, data + size));
        if (picture.Pixels.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
            std::abort();
    } catch (const EResourceError&) {
    }
    return 0;
}
