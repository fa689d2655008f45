/*
 * Checks a picture stored as runs of one colour and then expands pieces of its rows into 32-bit
 * pixels. Le walks the header, the tables and the runs in full before it hands out a figure, and
 * keeps pointers into the caller's bytes instead of copying the runs. LeLinha leans on that walk:
 * it goes through PercorreLinha, which has no bounds checks, and fills the output one run at a
 * time.
 */
#include "resources/corridas.h"

#include <algorithm>
#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t Cabecalho = 16;
// A run names its colour with 16 bits, so a larger table could never be addressed.
constexpr std::uint32_t CoresMaximas = 65536;

// n pixels of one colour, four at a time where the processor has the instructions: the
// denser strips' runs are a few pixels long, and every face passes here at start-up.
void Preenche(std::uint32_t* para, std::uint32_t n, std::uint32_t cor)
{
    std::uint32_t i = 0;
#ifdef __SSE2__
    const __m128i quatro = _mm_set1_epi32(int(cor));
    // Unaligned stores, since a run may start at any column. A run of 7 takes one store here and
    // leaves three pixels to the loop below.
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(para + i), quatro);
#endif
    for (; i < n; ++i)
        para[i] = cor;
}

} // namespace

TFiguraCorrida TFiguraCorrida::Le(TByteView bytes, std::uint32_t ladoMaximo)
{
    bytes.Exige(0, Cabecalho, "cabeçalho das corridas");
    if (std::memcmp(bytes.Data(), MarcaCorridas, sizeof MarcaCorridas) != 0)
        throw EResourceError("não é uma figura de corridas");
    const std::uint32_t largura = bytes.U32(4, "largura"), altura = bytes.U32(8, "altura");
    const std::uint32_t cores = bytes.U32(12, "cores");
    if (largura == 0 || altura == 0 || largura > ladoMaximo || altura > ladoMaximo)
        throw EResourceError("figura de corridas de " + std::to_string(largura) + " x " + std::to_string(altura) +
                             " pixels");
    if (cores == 0 || cores > CoresMaximas)
        throw EResourceError("figura de corridas com " + std::to_string(cores) + " cores");
    // Sums in 64 bits, so huge counts cannot wrap. With 2 colours and 3 rows the row table starts
    // at byte 24 and the runs at byte 36.
    const std::uint64_t tabela = Cabecalho + std::uint64_t(cores) * 4;
    const std::uint64_t inicioCorridas = tabela + std::uint64_t(altura) * 4;
    bytes.Exige(0, inicioCorridas, "cores e linhas das corridas");
    if ((bytes.Size() - inicioCorridas) % 4 != 0)
        throw EResourceError("corridas cortadas");
    const std::uint64_t total = (bytes.Size() - inicioCorridas) / 4;

    TFiguraCorrida figura;
    figura.largura_ = int(largura);
    figura.altura_ = int(altura);
    figura.cores_ = bytes.Data() + Cabecalho;
    figura.corridas_ = bytes.Data() + inicioCorridas;
    figura.primeiras_.resize(altura);
    // Every run is checked here, once, so that reading a row needs no check at all.
    std::uint64_t esperada = 0;
    for (std::uint32_t y = 0; y < altura; ++y) {
        const std::uint32_t primeira = bytes.U32(tabela + std::uint64_t(y) * 4, "linhas das corridas");
        // Each row must start at the run right after the previous row's last, and the first at run
        // 0, so no run is shared or skipped.
        if (primeira != esperada)
            throw EResourceError("linha " + std::to_string(y) + " das corridas fora do lugar");
        std::uint64_t coberto = 0;
        std::uint64_t r = primeira;
        for (; coberto < largura; ++r) {
            if (r >= total)
                throw EResourceError("corridas cortadas na linha " + std::to_string(y));
            const std::uint8_t* corrida = figura.corridas_ + r * 4;
            const std::uint32_t comprimento = U16(corrida);
            if (comprimento == 0 || U16(corrida + 2) >= cores)
                throw EResourceError("corrida inválida na linha " + std::to_string(y));
            coberto += comprimento;
        }
        // At width 10, runs of 4 and 6 pass, while 4 and 7 reach 11 and are refused. PercorreLinha
        // needs this exact cover to stop inside the row.
        if (coberto != largura)
            throw EResourceError("a linha " + std::to_string(y) + " das corridas passa da largura");
        figura.primeiras_[y] = primeira;
        esperada = r;
    }
    if (esperada != total)
        throw EResourceError("corridas depois da última linha");
    figura.posicoes_.resize(altura);
    for (std::uint32_t y = 0; y < altura; ++y)
        figura.posicoes_[y] = {figura.primeiras_[y], 0};
    return figura;
}

void TFiguraCorrida::LeLinha(int y, int x, int n, std::uint32_t* para) const
{
    // Pieces arrive left to right without gaps, so moving the local pointer on by each length is
    // enough and the column is ignored.
    PercorreLinha(y, x, n, [&para](int, int comprimento, std::uint32_t cor) {
        Preenche(para, std::uint32_t(comprimento), cor);
        para += comprimento;
    });
}
