#pragma once
// Device-independent bitmaps as BITMAP resources hold them: the info header, the colour
// table and the pixels, without the file header of a .bmp file.

#include "resources/bitmap.h"
#include "resources/resource_error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// Uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel (bit fields for 16 and 32), bottom-up
// or top-down. Throws EResourceError on anything else or on truncated data.
TBitmap DecodificaDib(const std::uint8_t* data, std::size_t size);

// A DIB of 8 or 24 bits a pixel, read where it lies, row by row. Valid while the bytes it
// was read from are.
struct TDibNoLugar {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;                         // 8 or 24
    std::array<std::uint32_t, 256> Cores{};   // 8 bits: 0xFFRRGGBB; an index past the table is black
    const std::uint8_t* Topo = nullptr;       // the top row
    std::ptrdiff_t Passo = 0;                 // from a row to the one below it

    // The n pixels of row y (0 at the top) from column x on, as 0xFFRRGGBB; the caller
    // keeps them inside the bitmap.
    void LeLinha(int y, int x, int n, std::uint32_t* para) const;
};

// The DIB as TDibNoLugar when it has 8 or 24 bits a pixel, nullopt for any other depth.
// Throws EResourceError on what DecodificaDib refuses.
std::optional<TDibNoLugar> LeDibNoLugar(const std::uint8_t* data, std::size_t size);
