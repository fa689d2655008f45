#pragma once
// Pictures stored as runs of one colour, row by row, for the denser art: as quick to read
// as a copy of the pixels, a sixth of their size, and read where they lie in the mapped
// module, so that nothing is unpacked first. Little-endian throughout:
//   "QZC1", width, height and the number of colours (32 bits each), the colours
//   (0xAARRGGBB, 32 bits each), for each row the number of the run it starts with (32
//   bits), then the runs, each a length (16 bits, at least 1) and a colour's index (16
//   bits); a row's runs cover its width exactly.

#include <cstdint>
#include <vector>

#include "resources/byte_view.h"

inline constexpr char MarcaCorridas[4] = {'Q', 'Z', 'C', '1'};

class TFiguraCorrida {
public:
    // The picture in bytes, every run checked; valid while the bytes are. Throws
    // EResourceError when they are not one of at most ladoMaximo pixels each way.
    static TFiguraCorrida Le(TByteView bytes, std::uint32_t ladoMaximo);

    int Width() const { return largura_; }
    int Height() const { return altura_; }

    // The n pixels of row y (0 at the top) from column x on, as 0xFFRRGGBB; the caller
    // keeps them inside the picture. Each row remembers where the last read of it ended,
    // so reading a row's pieces left to right passes its runs once. Not for two threads.
    void LeLinha(int y, int x, int n, std::uint32_t* para) const;

private:
    struct TPosicao {
        std::uint32_t Corrida;   // the run the last read ended in
        std::uint32_t Inicio;    // the column that run starts at
    };

    int largura_ = 0;
    int altura_ = 0;
    const std::uint8_t* cores_ = nullptr;
    const std::uint8_t* corridas_ = nullptr;
    std::vector<std::uint32_t> primeiras_;   // each row's first run
    mutable std::vector<TPosicao> posicoes_;
};
