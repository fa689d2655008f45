#pragma once
// Pictures stored as runs of one colour, row by row, for the denser art: as quick to read
// as a copy of the pixels, a sixth of their size, and read where they lie in the mapped
// module, so that nothing is unpacked first. Little-endian throughout:
//   "QZC1", width, height and the number of colours (32 bits each), the colours
//   (0xAARRGGBB, 32 bits each), for each row the number of the run it starts with (32
//   bits), then the runs, each a length (16 bits, at least 1) and a colour's index (16
//   bits); a row's runs cover its width exactly.

#include <algorithm>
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
    // The same pixels as pieces of one colour: corrida(column, length, 0xFFRRGGBB) for
    // each, left to right, cut to the n pixels asked for.
    template <class FCorrida>
    void PercorreLinha(int y, int x, int n, FCorrida corrida) const;

private:
    // The runs' 16 bits, read byte by byte, little-endian on any processor, and unchecked:
    // Le checked every run against the end of the bytes.
    static std::uint32_t U16(const std::uint8_t* p) { return std::uint32_t(p[0] | (p[1] << 8)); }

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

template <class FCorrida>
void TFiguraCorrida::PercorreLinha(int y, int x, int n, FCorrida corrida) const
{
    TPosicao& posicao = posicoes_[std::size_t(y)];
    if (std::uint32_t(x) < posicao.Inicio)
        posicao = {primeiras_[std::size_t(y)], 0};
    const std::uint8_t* atual = corridas_ + std::size_t(posicao.Corrida) * 4;
    std::uint32_t inicio = posicao.Inicio;
    while (inicio + U16(atual) <= std::uint32_t(x)) {
        inicio += U16(atual);
        atual += 4;
    }
    const std::uint32_t fim = std::uint32_t(x + n);
    std::uint32_t coluna = std::uint32_t(x);
    for (;;) {
        const std::uint32_t ate = std::min(inicio + U16(atual), fim);
        const std::uint8_t* cor = cores_ + std::size_t(U16(atual + 2)) * 4;
        corrida(int(coluna), int(ate - coluna),
                std::uint32_t(cor[0]) | (std::uint32_t(cor[1]) << 8) | (std::uint32_t(cor[2]) << 16) | 0xFF000000u);
        coluna = ate;
        if (coluna == fim)
            break;
        inicio += U16(atual);
        atual += 4;
    }
    posicao = {std::uint32_t((atual - corridas_) / 4), inicio};
}
