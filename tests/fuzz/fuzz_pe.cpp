// The resource module reader over any bytes: opening, the three bitmaps the window asks
// for and the tool bar picture must either succeed or raise EResourceError.

#include "resources/jpeg.h"
#include "resources/resource_module.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        TResourceModule module(std::vector<std::uint8_t>(data, data + size));
        for (const char* name : {"oriental", "oriental2", "Fundo"}) {
            try {
                module.Bitmap(name);
            } catch (const EResourceError&) {
            }
        }
        try {
            DecodificaJpeg(module.RcData(1));
        } catch (const EResourceError&) {
        }
    } catch (const EResourceError&) {
    }
    return 0;
}
