#include "tileset/conjunto_pecas.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "resources/bitmap.h"
#include "resources/corridas.h"
#include "resources/dib.h"
#include "resources/resource_module.h"
#include "tileset/figuras_modulo.h"

namespace {

constexpr QRgb Preto = qRgb(0, 0, 0);

bool EhPreto(QRgb pixel)
{
    return (pixel & RGB_MASK) == (Preto & RGB_MASK);
}

// What a pixel of the tile shows: the face's pixel where it is not black, else the base's
// where it is not black, as bitmaps with black as their transparent colour draw each other;
// lime, and whatever neither covers, is see-through. Each picture's pixel is first turned
// into what it shows on its own, so the tile's pixel is one choice between the two.
constexpr QRgb SemFace = 1;   // no shown pixel is 1: they are opaque, or 0

QRgb Mostrado(QRgb pixel)
{
    const QRgb opaco = pixel | 0xFF000000u;
    return opaco == CorTransparente ? 0 : opaco;
}
QRgb MostradoDaFace(QRgb pixel)
{
    return EhPreto(pixel) ? SemFace : Mostrado(pixel);
}
QRgb MostradoDaBase(QRgb pixel)
{
    return EhPreto(pixel) ? 0 : Mostrado(pixel);
}

// Onto linha, each of the n pixels of a face's row as it shows (MostradoDaFace), four at a
// time where the processor has the instructions: every face passes here at start-up.
void SobrepoeFace(const QRgb* face, QRgb* linha, int n)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i cor = _mm_set1_epi32(int(RGB_MASK)), alfa = _mm_set1_epi32(int(0xFF000000u));
    const __m128i transparente = _mm_set1_epi32(int(CorTransparente));
    for (; x + 4 <= n; x += 4) {
        const __m128i pixel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(face + x));
        const __m128i preto = _mm_cmpeq_epi32(_mm_and_si128(pixel, cor), _mm_setzero_si128());
        const __m128i opaco = _mm_or_si128(pixel, alfa);
        const __m128i mostrado = _mm_andnot_si128(_mm_cmpeq_epi32(opaco, transparente), opaco);
        const __m128i embaixo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(linha + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(linha + x),
                         _mm_or_si128(_mm_and_si128(preto, embaixo), _mm_andnot_si128(preto, mostrado)));
    }
#endif
    for (; x < n; ++x)
        if (const QRgb mostrado = MostradoDaFace(face[x]); mostrado != SemFace)
            linha[x] = mostrado;
}

// Row y of the picture, each pixel as it shows (comoMostra: MostradoDaFace or
// MostradoDaBase). With a palette, each colour is turned once, into tabela. The picture's
// pixels are reached from its first row on, not row by row through the image.
template <QRgb (*ComoMostra)(QRgb)>
class TLinhasMostradas {
public:
    explicit TLinhasMostradas(const QImage& figura)
        : pixels_(figura.constBits()), passo_(figura.bytesPerLine()),
          comPaleta_(figura.format() == QImage::Format_Indexed8)
    {
        if (!comPaleta_)
            return;
        tabela_.fill(ComoMostra(Preto));   // an index past the palette is black
        const QList<QRgb> cores = figura.colorTable();
        for (qsizetype i = 0; i < cores.size() && i < qsizetype(tabela_.size()); ++i)
            tabela_[std::size_t(i)] = ComoMostra(cores[i]);
    }
    // Into linha, every pixel.
    void Le(int y, QRgb* linha, int largura) const
    {
        Percorre(y, largura, [linha](int x, QRgb mostrado) { linha[x] = mostrado; });
    }
    // Onto linha, only the pixels the picture shows (those that are not SemFace).
    void Sobrepoe(int y, QRgb* linha, int largura) const
    {
        if constexpr (ComoMostra == MostradoDaFace)
            if (!comPaleta_) {
                SobrepoeFace(reinterpret_cast<const QRgb*>(pixels_ + qsizetype(y) * passo_), linha, largura);
                return;
            }
        Percorre(y, largura, [linha](int x, QRgb mostrado) {
            if (mostrado != SemFace)
                linha[x] = mostrado;
        });
    }

private:
    template <class FPixel>
    void Percorre(int y, int largura, FPixel pixel) const
    {
        const uchar* inicio = pixels_ + qsizetype(y) * passo_;
        if (comPaleta_) {
            for (int x = 0; x < largura; ++x)
                pixel(x, tabela_[inicio[x]]);
        } else {
            const auto* cores = reinterpret_cast<const QRgb*>(inicio);
            for (int x = 0; x < largura; ++x)
                pixel(x, ComoMostra(cores[x]));
        }
    }

    const uchar* pixels_;
    qsizetype passo_;
    bool comPaleta_;
    std::array<QRgb, 256> tabela_{};
};

template <class FLinha>
QImage TresBytes(int largura, int altura, FLinha linha)
{
    QImage rgb(largura, altura, QImage::Format_RGB32);
    std::vector<QRgb> buffer(static_cast<std::size_t>(largura));
    for (int y = 0; y < altura; ++y)
        std::memcpy(rgb.scanLine(y), linha(y, buffer.data()), std::size_t(largura) * sizeof(QRgb));
    return rgb.convertToFormat(QImage::Format_RGB888);
}

// A largura x altura picture in the smallest format that holds its pixels exactly: a
// palette of at most 256 colours, in the order they first appear, else three bytes a
// pixel. linha(y, buffer) gives row y as 0xFFRRGGBB pixels: its own, or buffer filled.
template <class FLinha>
QImage Compacta(int largura, int altura, FLinha linha)
{
    constexpr int CoresDaPaleta = 256;
    // The palette is found in one pass, by open addressing in a table four times its size;
    // art has long runs of one colour, so most pixels are the one before.
    constexpr unsigned Vagas = 1024;
    std::array<QRgb, Vagas> cores;
    std::array<int, Vagas> indices;
    indices.fill(-1);
    QList<QRgb> paleta;
    std::vector<QRgb> buffer(static_cast<std::size_t>(largura));
    QImage compacta(largura, altura, QImage::Format_Indexed8);
    for (int y = 0; y < altura; ++y) {
        const QRgb* pixels = linha(y, buffer.data());
        uchar* para = compacta.scanLine(y);
        QRgb anterior = 0;
        int indiceAnterior = -1;
        for (int x = 0; x < largura; ++x) {
            const QRgb cor = pixels[x];
            if (cor != anterior || indiceAnterior < 0) {
                unsigned vaga = (cor * 2654435761u) >> 22;
                while (indices[vaga] >= 0 && cores[vaga] != cor)
                    vaga = (vaga + 1) & (Vagas - 1);
                if (indices[vaga] < 0) {
                    if (paleta.size() == CoresDaPaleta)
                        return TresBytes(largura, altura, linha);
                    cores[vaga] = cor;
                    indices[vaga] = int(paleta.size());
                    paleta.push_back(cor);
                }
                anterior = cor;
                indiceAnterior = indices[vaga];
            }
            para[x] = uchar(indiceAnterior);
        }
    }
    compacta.setColorTable(paleta);
    return compacta;
}

// The same picture in the smallest format that holds its pixels exactly.
QImage ImagemCompacta(const QImage& imagem)
{
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    QImage compacta = Compacta(rgb.width(), rgb.height(), [&rgb](int y, QRgb*) {
        return reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    });
    compacta.setDevicePixelRatio(imagem.devicePixelRatio());
    return compacta;
}

// The picture of largura x altura logical pixels at logical column x of a strip of
// density n read where it lies (a bitmap, or the runs of a denser one).
template <class TTira>
QImage RecorteNoLugar(const TTira& tira, int x, int largura, int altura, int n)
{
    QImage recorte = Compacta(largura * n, altura * n, [&](int y, QRgb* buffer) {
        tira.LeLinha(y, x * n, largura * n, buffer);
        return static_cast<const QRgb*>(buffer);
    });
    recorte.setDevicePixelRatio(n);
    return recorte;
}

// The plain tile of face k of a strip of runs, kept over sob as SobreABase keeps it, taken
// from the runs themselves: the face is never laid out as pixels, nor searched for what it
// shows, as its black runs are what it does not show. Null where SobreABase is.
std::shared_ptr<const TFiguraPeca> SobreABase(const std::shared_ptr<const TFiguraPeca>& sob, const TFiguraCorrida& tira,
                                              int k, int n)
{
    if (sob->Trechos.empty())
        return nullptr;
    auto figura = std::make_shared<TFiguraPeca>();
    figura->Sob = sob;
    const int x0 = PassoFaces * k * n, largura = LarguraFace * n, deslocamento = DeslocamentoFace * n - x0;
    figura->Proprios.reserve(std::size_t(largura) * std::size_t(AlturaFace * n));
    bool lima = false;
    for (int y = 0; y < AlturaFace * n; ++y) {
        int inicio = -1;   // of the run of shown pixels being followed
        tira.PercorreLinha(y, x0, largura, [&](int coluna, int comprimento, QRgb cor) {
            if (EhPreto(cor)) {
                if (inicio >= 0)
                    figura->Trechos.push_back(
                        {std::uint16_t(y), std::uint16_t(deslocamento + inicio), std::uint16_t(deslocamento + coluna)});
                inicio = -1;
                return;
            }
            lima = lima || cor == CorTransparente;
            if (inicio < 0)
                inicio = coluna;
            figura->Proprios.insert(figura->Proprios.end(), std::size_t(comprimento), cor);
        });
        if (inicio >= 0)
            figura->Trechos.push_back(
                {std::uint16_t(y), std::uint16_t(deslocamento + inicio), std::uint16_t(deslocamento + x0 + largura)});
    }
    if (lima)
        return nullptr;
    figura->Trechos.shrink_to_fit();
    figura->Proprios.shrink_to_fit();
    return figura;
}

// Both strips of density n read where they lie: the bases cut from one, and each face's
// rows, left to right, from the other into the picture given; a strip of runs gives its
// plain tiles straight from its runs.
template <class TTira, class FGuarda>
void CortaNoLugar(const TTira& tiraFaces, const TTira& tiraBases, int n, FGuarda guarda)
{
    guarda(
        tiraBases,
        [n](const TTira& tira, int x, int largura, int altura) { return RecorteNoLugar(tira, x, largura, altura, n); },
        n,
        [&tiraFaces, n](int k, QImage& face) {
            for (int y = 0; y < AlturaFace * n; ++y)
                tiraFaces.LeLinha(y, PassoFaces * k * n, LarguraFace * n, reinterpret_cast<std::uint32_t*>(face.scanLine(y)));
        },
        [&tiraFaces, n](int k, const std::shared_ptr<const TFiguraPeca>& sob) -> std::shared_ptr<const TFiguraPeca> {
            if constexpr (std::is_same_v<TTira, TFiguraCorrida>)
                return SobreABase(sob, tiraFaces, k, n);
            else
                return nullptr;
        });
}

// Bit i is set when (pixels[i] & mascara) == valor, for i < n <= 64; the others are clear.
// Four pixels a step where the processor has the instructions: every face passes here at
// start-up.
std::uint64_t BitsIguais(const QRgb* pixels, int n, QRgb mascara, QRgb valor)
{
    std::uint64_t bits = 0;
    int i = 0;
#ifdef __SSE2__
    const __m128i m = _mm_set1_epi32(int(mascara)), v = _mm_set1_epi32(int(valor));
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i iguais = _mm_cmpeq_epi32(_mm_and_si128(p, m), v);
        bits |= std::uint64_t(unsigned(_mm_movemask_ps(_mm_castsi128_ps(iguais)))) << i;
    }
#endif
    for (; i < n; ++i)
        bits |= std::uint64_t((pixels[i] & mascara) == valor) << i;
    return bits;
}

// Which of a face's pixels (0xFFRRGGBB) show, that is are not black: one bit a pixel, each
// row in whole 64-bit words of its own.
std::vector<std::uint64_t> PixelsQueMostra(const QImage& face)
{
    const int largura = face.width();
    std::vector<std::uint64_t> bits(std::size_t((largura + 63) / 64) * std::size_t(face.height()));
    std::uint64_t* palavra = bits.data();
    for (int y = 0; y < face.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(face.constScanLine(y));
        for (int inicio = 0; inicio < largura; inicio += 64, ++palavra) {
            const int n = std::min(64, largura - inicio);
            const std::uint64_t todos = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
            *palavra = ~BitsIguais(linha + inicio, n, RGB_MASK, Preto & RGB_MASK) & todos;
        }
    }
    return bits;
}

// From x on, before n, the first pixel of the face's row that is black when preto, or not
// black when not (n when there is none).
int FimDosPretos(const QRgb* linha, int x, int n, bool preto)
{
    return FimDosIguais(linha, x, n, RGB_MASK, Preto & RGB_MASK, preto);
}

// The plain tile of a face, kept over sob, the plain base's own tile (composed with a face
// that shows nothing): only the pixels the face shows, those that are not black, are the
// tile's own. Null when one of them is lime, which makes a hole in the tile that a picture
// laid over another cannot hold, or when sob has no runs.
std::shared_ptr<const TFiguraPeca> SobreABase(const std::shared_ptr<const TFiguraPeca>& sob, const QImage& face, int n)
{
    if (sob->Trechos.empty())
        return nullptr;
    auto figura = std::make_shared<TFiguraPeca>();
    figura->Sob = sob;
    const int largura = face.width(), deslocamento = DeslocamentoFace * n;
    for (int y = 0; y < face.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(face.constScanLine(y));
        for (int x = FimDosPretos(linha, 0, largura, true); x < largura;) {
            const int fim = FimDosPretos(linha, x + 1, largura, false);
            figura->Trechos.push_back({std::uint16_t(y), std::uint16_t(deslocamento + x), std::uint16_t(deslocamento + fim)});
            x = FimDosPretos(linha, fim, largura, true);
        }
    }
    std::size_t quantos = 0;
    for (const TTrecho& t : figura->Trechos)
        quantos += std::size_t(t.Fim - t.Inicio);
    figura->Proprios.resize(quantos);
    QRgb* proprio = figura->Proprios.data();
    QRgb lima = 0;   // any pixel that is lime once made opaque, which Mostrado turns into a hole
    for (const TTrecho& t : figura->Trechos) {
        const auto* linha = reinterpret_cast<const QRgb*>(face.constScanLine(t.Linha)) - deslocamento;
        for (int x = t.Inicio; x < t.Fim; ++x, ++proprio) {
            *proprio = linha[x] | 0xFF000000u;
            lima |= QRgb(*proprio == CorTransparente);
        }
    }
    if (lima != 0)
        return nullptr;
    figura->Trechos.shrink_to_fit();
    return figura;
}

bool Mostra(const std::vector<std::uint64_t>& bits, int largura, int x, int y)
{
    const std::size_t palavras = std::size_t((largura + 63) / 64);
    return (bits[std::size_t(y) * palavras + std::size_t(x / 64)] >> (x % 64) & 1) != 0;
}

// The bitmap's own pixels seen as an image, not copied: 0xFFRRGGBB, row by row.
QImage VistaDe(const TBitmap& bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap.Pixels.data()), bitmap.Width, bitmap.Height,
                  qsizetype(bitmap.Width) * qsizetype(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

} // namespace

QImage CompoePeca(const QImage& base, const QImage& face)
{
    const int n = std::max(1, int(std::lround(base.devicePixelRatio())));
    const int largura = LarguraPeca * n, altura = AlturaPeca * n;
    const int larguraFace = LarguraFace * n, alturaFace = AlturaFace * n, deslocamento = DeslocamentoFace * n;
    // Pictures of another size are cut or padded with black, which leaves them out. The
    // board's own pictures are kept with a palette (ImagemCompacta), read here row by row
    // through it rather than converted whole.
    const auto Exata = [](const QImage& figura, int l, int a) {
        const QImage fonte = figura.format() == QImage::Format_Indexed8 || figura.format() == QImage::Format_RGB32
                                 ? figura
                                 : figura.convertToFormat(QImage::Format_RGB32);
        return fonte.size() == QSize(l, a) ? fonte : fonte.copy(0, 0, l, a);
    };
    const QImage b = Exata(base, largura, altura);
    const QImage f = Exata(face, larguraFace, alturaFace);
    const TLinhasMostradas<MostradoDaBase> linhasBase(b);
    const TLinhasMostradas<MostradoDaFace> linhasFace(f);
    QImage composta(largura, altura, QImage::Format_ARGB32);
    auto* linha = reinterpret_cast<QRgb*>(composta.bits());
    const qsizetype passo = composta.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Left of the face and below it only the base can show.
    for (int y = 0; y < altura; ++y, linha += passo) {
        linhasBase.Le(y, linha, largura);
        if (y < alturaFace)
            linhasFace.Sobrepoe(y, linha + deslocamento, larguraFace);
    }
    composta.setDevicePixelRatio(n);
    return composta;
}

void TConjuntoPecas::Carrega(const TResourceModule& modulo, int n)
{
    // Every strip is read (and checked) whole before any picture is cut, so a strip that
    // fails leaves the pictures as they were. Strips are cut where they lie in the module,
    // each picture straight into its own format: the denser strips' runs, and the 1x
    // bitmaps of the depths the module's have; a bitmap of another depth is decoded.
    const auto guarda = [this](const auto& tira, auto recorte, int densidade, auto poeFace, auto daTira) {
        Guarda(tira, recorte, densidade, poeFace, daTira);
    };
    if (n > 1) {
        const std::optional<TFiguraCorrida> faces = CorridaDensa(modulo, "oriental", n);
        const std::optional<TFiguraCorrida> bases = CorridaDensa(modulo, "oriental2", n);
        if (faces && bases && faces->Width() >= LarguraTiraFaces * n && faces->Height() >= AlturaFace * n &&
            bases->Width() >= LarguraTiraBases * n && bases->Height() >= AlturaPeca * n) {
            CortaNoLugar(*faces, *bases, n, guarda);
            return;
        }
    }
    const std::optional<TDibNoLugar> facesNoLugar = modulo.BitmapNoLugar("oriental", LarguraTiraFaces, AlturaFace);
    const std::optional<TDibNoLugar> basesNoLugar = modulo.BitmapNoLugar("oriental2", LarguraTiraBases, AlturaPeca);
    if (facesNoLugar && basesNoLugar) {
        CortaNoLugar(*facesNoLugar, *basesNoLugar, 1, guarda);
        return;
    }
    const TBitmap tiraFaces = modulo.Bitmap("oriental", LarguraTiraFaces, AlturaFace);
    const TBitmap tiraBases = modulo.Bitmap("oriental2", LarguraTiraBases, AlturaPeca);
    Corta(VistaDe(tiraFaces), VistaDe(tiraBases), 1);
}

void TConjuntoPecas::Corta(const QImage& tiraFaces, const QImage& tiraBases, int n)
{
    if (tiraFaces.width() < LarguraTiraFaces * n || tiraFaces.height() < AlturaFace * n ||
        tiraBases.width() < LarguraTiraBases * n || tiraBases.height() < AlturaPeca * n)
        throw EResourceError("o módulo não tem as tiras da densidade " + std::to_string(n));
    const auto recorte = [n](const QImage& tira, int x, int largura, int altura) {
        QImage figura = tira.copy(x * n, 0, largura * n, altura * n);
        figura.setDevicePixelRatio(n);
        return ImagemCompacta(figura);
    };
    const QImage faces = tiraFaces.convertToFormat(QImage::Format_RGB32);
    Guarda(tiraBases, recorte, n, [&faces, n](int k, QImage& face) {
        const std::size_t bytes = std::size_t(LarguraFace * n) * sizeof(QRgb);
        for (int y = 0; y < AlturaFace * n; ++y)
            std::memcpy(face.scanLine(y), faces.constScanLine(y) + std::size_t(PassoFaces * k * n) * sizeof(QRgb), bytes);
    }, [](int, const std::shared_ptr<const TFiguraPeca>&) { return std::shared_ptr<const TFiguraPeca>(); });
}

template <class TTira, class FRecorte, class FPoeFace, class FDaTira>
void TConjuntoPecas::Guarda(const TTira& tiraBases, FRecorte recorte, int n, FPoeFace poeFace, FDaTira daTira)
{
    std::array<QImage, BasesPecas> bases;
    for (int b = 0; b < BasesPecas; ++b)
        bases[std::size_t(b)] = recorte(tiraBases, PassoBases * b, LarguraPeca, AlturaPeca);
    // Every face passes through one picture, so no face is left behind in memory, and its
    // plain tile is composed from it there.
    QImage face(LarguraFace * n, AlturaFace * n, QImage::Format_RGB32);
    face.setDevicePixelRatio(n);
    face.fill(Preto);
    const auto sob = std::make_shared<const TFiguraPeca>(FiguraDaPeca(CompoePeca(bases[ssNormal], face)));
    std::array<std::shared_ptr<const TFiguraPeca>, FaceCount> simples;
    std::array<std::vector<std::uint64_t>, FaceCount> mostradas;
    for (int k = 0; k < FaceCount; ++k) {
        simples[std::size_t(k)] = daTira(k, sob);
        if (simples[std::size_t(k)])
            continue;
        poeFace(k, face);
        // Which pixels a tile kept over the base shows are its runs; only a tile kept whole
        // needs them apart.
        simples[std::size_t(k)] = SobreABase(sob, face, n);
        if (!simples[std::size_t(k)]) {
            simples[std::size_t(k)] =
                std::make_shared<const TFiguraPeca>(FiguraDaPeca(CompoePeca(bases[ssNormal], face)));
            mostradas[std::size_t(k)] = PixelsQueMostra(face);
        }
    }
    bases_ = std::move(bases);
    simples_ = std::move(simples);
    mostradas_ = std::move(mostradas);
    marcadas_ = {};
    imagens_ = {};
}

QImage TConjuntoPecas::Face(int k) const
{
    const std::shared_ptr<const TFiguraPeca>& simples = simples_[std::size_t(k)];
    if (!simples)
        return {};
    const QImage& peca = simples->Sob ? simples->Sob->Pixels : simples->Pixels;
    const int n = std::max(1, int(std::lround(peca.devicePixelRatio())));
    const int largura = LarguraFace * n, altura = AlturaFace * n, deslocamento = DeslocamentoFace * n;
    if (simples->Sob) {
        // Black but for the runs, which hold the face's own pixels where it shows.
        QImage face(largura, altura, QImage::Format_RGB32);
        face.fill(Preto);
        const QRgb* proprio = simples->Proprios.data();
        for (const TTrecho& t : simples->Trechos) {
            std::memcpy(reinterpret_cast<QRgb*>(face.scanLine(t.Linha)) + (t.Inicio - deslocamento), proprio,
                        std::size_t(t.Fim - t.Inicio) * sizeof(QRgb));
            proprio += t.Fim - t.Inicio;
        }
        face.setDevicePixelRatio(n);
        return face;
    }
    const std::vector<std::uint64_t>& mostrada = mostradas_[std::size_t(k)];
    QImage face(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y) {
        const QRgb* daPeca = reinterpret_cast<const QRgb*>(peca.constScanLine(y)) + deslocamento;
        auto* linha = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            // The tile's pixel where the face shows is the face's own, or none for lime.
            const QRgb pixel = daPeca[x];
            linha[x] = !Mostra(mostrada, largura, x, y) ? Preto : qAlpha(pixel) == 0 ? CorTransparente : pixel;
        }
    }
    face.setDevicePixelRatio(n);
    return face;
}

std::shared_ptr<const TFiguraPeca> TConjuntoPecas::Figura(TSlotState base, TTileFace face)
{
    if (base == ssNormal)
        return simples_[face];
    std::weak_ptr<const TFiguraPeca>& guardada = marcadas_[std::size_t(base - 1) * FaceCount + face];
    std::shared_ptr<const TFiguraPeca> figura = guardada.lock();
    if (!figura && simples_[face]) {
        figura = std::make_shared<const TFiguraPeca>(FiguraDaPeca(CompoePeca(bases_[base], Face(face))));
        guardada = figura;
    }
    return figura;
}

const QImage& TConjuntoPecas::Imagem(TTileFace face)
{
    // Apart from the board's pictures: a document keeps images, where the board paints
    // pixmaps of the screen's own format. Composed only when a document first shows one,
    // so a player who never opens the help never waits for them.
    QImage& imagem = imagens_[face];
    if (imagem.isNull() && simples_[face])
        imagem = CompoePeca(bases_[ssNormal], Face(face));
    return imagem;
}
