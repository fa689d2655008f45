/*
 * Turns a composed tile into a premultiplied picture plus its opaque runs, and rebuilds a whole
 * picture for a tile stored over another. FiguraDaPeca walks each row from run to run, with
 * FimDosIguais finding where each stretch of equal alpha ends. Imagem goes the other way, reading
 * runs and pixels in step.
 */
#include "tileset/figura_peca.h"

#include <cstdint>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

int FimDosIguais(const QRgb* linha, int x, int n, QRgb mascara, QRgb valor, bool iguais)
{
#ifdef __SSE2__
    const __m128i m = _mm_set1_epi32(int(mascara)), v = _mm_set1_epi32(int(valor));
    const int todos = iguais ? 0xFFFF : 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i pixel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(linha + x));
        // The mask has four bits per pixel: seeking equals, all 16 must be set; seeking
        // differences, none. A mixed group stops here and the loop below finds the exact pixel.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixel, m), v)) != todos)
            break;
    }
#endif
    while (x < n && ((linha[x] & mascara) == valor) == iguais)
        ++x;
    return x;
}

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
                // One partly transparent pixel, say alpha 128, voids the runs already gathered.
                figura.Trechos.clear();
                figura.Pixels = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                return figura;
            }
            const int fim = FimDosIguais(linha, x + 1, largura, 0xFF000000u, QRgb(alfa) << 24, true);
            // Opaque pixels 5 to 9 of row 3 give {3, 5, 10}.
            if (alfa == 255)
                figura.Trechos.push_back({std::uint16_t(y), std::uint16_t(x), std::uint16_t(fim)});
            else
                for (int i = x; i < fim; ++i)
                    comoEsta = comoEsta && linha[i] == 0;
            x = fim;
        }
    }
    figura.Trechos.shrink_to_fit();
    // Only the format label changes; a see-through 0x00FFFFFF would not be valid premultiplied,
    // hence the conversion otherwise.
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
    // A deep copy, since other tiles may share Sob's picture.
    QImage imagem = Sob->Pixels.copy();
    const QRgb* proprio = Proprios.data();
    for (const TTrecho& t : Trechos) {
        std::memcpy(reinterpret_cast<QRgb*>(imagem.scanLine(t.Linha)) + t.Inicio, proprio,
                    std::size_t(t.Fim - t.Inicio) * sizeof(QRgb));
        // After a run [2, 5), the next one's pixels start at Proprios[3].
        proprio += t.Fim - t.Inicio;
    }
    return imagem;
}
