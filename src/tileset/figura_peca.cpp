#include "tileset/figura_peca.h"

#include <cstdint>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The first pixel from x on, before largura, whose alpha is not alfa (largura when there is
// none), four pixels a step where the processor has the instructions: every tile's rows
// pass here at start-up, and most of a row is one opaque run.
int FimDoTrecho(const QRgb* linha, int x, int largura, int alfa)
{
#ifdef __SSE2__
    const __m128i mascara = _mm_set1_epi32(int(0xFF000000u));
    const __m128i alvo = _mm_set1_epi32(int(std::uint32_t(alfa) << 24));
    for (; x + 4 <= largura; x += 4) {
        const __m128i alfas = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(linha + x)), mascara);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alfas, alvo)) != 0xFFFF)
            break;
    }
#endif
    while (x < largura && qAlpha(linha[x]) == alfa)
        ++x;
    return x;
}

} // namespace

TFiguraPeca FiguraDaPeca(QImage composta)
{
    TFiguraPeca figura;
    QImage argb = composta.format() == QImage::Format_ARGB32 ? std::move(composta)
                                                              : composta.convertToFormat(QImage::Format_ARGB32);
    // A composed tile's pixels are opaque, or see-through and black: the same four bytes
    // premultiplied, so the picture is taken as it is, not converted.
    bool comoEsta = true;
    const int largura = argb.width(), altura = argb.height();
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < largura;) {
            const int alfa = qAlpha(linha[x]);
            if (alfa != 0 && alfa != 255) {
                figura.Trechos.clear();
                figura.Pixels = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                return figura;
            }
            const int fim = FimDoTrecho(linha, x + 1, largura, alfa);
            if (alfa == 255)
                figura.Trechos.push_back({std::uint16_t(y), std::uint16_t(x), std::uint16_t(fim)});
            else
                for (int i = x; i < fim; ++i)
                    comoEsta = comoEsta && linha[i] == 0;
            x = fim;
        }
    }
    figura.Trechos.shrink_to_fit();
    if (comoEsta && argb.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied))
        figura.Pixels = std::move(argb);
    else
        figura.Pixels = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return figura;
}

QImage TFiguraPeca::Imagem() const
{
    if (!Sob)
        return Pixels;
    QImage imagem = Sob->Pixels.copy();
    const QRgb* proprio = Proprios.data();
    for (const TTrecho& t : Trechos) {
        std::memcpy(reinterpret_cast<QRgb*>(imagem.scanLine(t.Linha)) + t.Inicio, proprio,
                    std::size_t(t.Fim - t.Inicio) * sizeof(QRgb));
        proprio += t.Fim - t.Inicio;
    }
    return imagem;
}
