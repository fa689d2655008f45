#include "board/board_view.h"

#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <array>

#include "app_art.h"
#include "resources/bitmap.h"
#include "resources/resource_module.h"
#include "rules/layout.h"
#include "rules/play.h"
#include "rules/tiles.h"
#include "board/board_keys.h"
#include "board/quadro.h"
#include "board/imagem_peca.h"

namespace {

// Each layer lifts a tile by the thickness of its side edge: right and up.
constexpr int EspessuraCamada = 6;
constexpr int MargemEsquerda = 4;
constexpr int MargemTopo = 58;

constexpr QRgb Preto = qRgb(0, 0, 0);

bool EhPreto(QRgb pixel)
{
    return (pixel & RGB_MASK) == (Preto & RGB_MASK);
}

// What a pixel of the tile shows: the face's pixel where it is not black, else the base's
// where it is not black, as bitmaps with black as their transparent colour draw each other;
// lime, and whatever neither covers, is see-through.
QRgb PixelPeca(QRgb base, QRgb face)
{
    const QRgb visivel = !EhPreto(face) ? face : !EhPreto(base) ? base : CorTransparente;
    const QRgb opaco = visivel | 0xFF000000u;
    return opaco == CorTransparente ? 0 : opaco;
}

} // namespace

QImage ImagemDeBitmap(const TBitmap& bitmap)
{
    QImage imagem(bitmap.Width, bitmap.Height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height; ++y)
        std::memcpy(imagem.scanLine(y), bitmap.Pixels.data() + std::size_t(y) * std::size_t(bitmap.Width),
                    std::size_t(bitmap.Width) * sizeof(std::uint32_t));
    return imagem;
}

QImage ImagemCompacta(const QImage& imagem)
{
    constexpr int CoresDaPaleta = 256;
    // The palette is found in one pass, by open addressing in a table four times its size;
    // art has long runs of one colour, so most pixels are the one before.
    constexpr unsigned Vagas = 1024;
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    std::array<QRgb, Vagas> cores;
    std::array<int, Vagas> indices;
    indices.fill(-1);
    QList<QRgb> paleta;
    QImage compacta(rgb.size(), QImage::Format_Indexed8);
    const int largura = rgb.width(), altura = rgb.height();
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* para = compacta.scanLine(y);
        QRgb anterior = 0;
        int indiceAnterior = -1;
        for (int x = 0; x < largura; ++x) {
            const QRgb cor = linha[x];
            if (cor != anterior || indiceAnterior < 0) {
                unsigned vaga = (cor * 2654435761u) >> 22;
                while (indices[vaga] >= 0 && cores[vaga] != cor)
                    vaga = (vaga + 1) & (Vagas - 1);
                if (indices[vaga] < 0) {
                    if (paleta.size() == CoresDaPaleta)
                        return rgb.convertToFormat(QImage::Format_RGB888);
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
    compacta.setDevicePixelRatio(imagem.devicePixelRatio());
    return compacta;
}

TResourceModule AbreModulo()
{
    // Only the program's own directory: a module of the same name elsewhere (the current
    // directory, a library path) is never picked up by accident.
    return TResourceModule::Abre(GameState.BasePath + ResourceModuleName);
}

std::string NomeNaDensidade(std::string_view nome, int n)
{
    std::string denso(nome);
    if (n > 1)
        denso += "_" + std::to_string(n) + "x";
    return denso;
}

QImage FiguraDensa(const TResourceModule& modulo, std::string_view nome, int n)
{
    // Far above the 3x face strip (5 166 x 150 pixels): a larger picture is not one of ours,
    // and its size is refused before anything is unpacked.
    constexpr quint32 LadoMaximo = 8192;
    constexpr quint32 BytesMaximos = 64u * 1024 * 1024;
    std::vector<std::uint8_t> dados;
    try {
        dados = modulo.RcData(NomeNaDensidade(nome, n));
    } catch (const EResourceError&) {
        return {};
    }
    if (dados.size() < 4 || qFromBigEndian<quint32>(dados.data()) > BytesMaximos)
        return {};
    const QByteArray crus = qUncompress(dados.data(), qsizetype(dados.size()));
    QImage figura = FiguraDeBytes(crus, LadoMaximo).convertToFormat(QImage::Format_RGB32);
    if (!figura.isNull())
        figura.setDevicePixelRatio(n);
    return figura;
}

QPoint PosicaoPeca(TSlotIndex s)
{
    const int camada = BoardLayout.Layer[s];
    const int x = int(std::lround(BoardLayout.X[s] * float(LarguraFace))) + EspessuraCamada * camada + MargemEsquerda;
    const int y = int(std::lround(BoardLayout.Y[s] * float(AlturaFace))) - EspessuraCamada * camada + MargemTopo;
    return {x, y};
}

TPartesPeca DividePeca(const QPixmap& figura)
{
    TPartesPeca partes;
    // The pixmap's own pixels, not a copy: premultiplied, an opaque one is the same four
    // bytes as the colour without alpha.
    const QImage propria = figura.toImage();
    if (propria.format() != QImage::Format_ARGB32_Premultiplied)
        return partes;
    // Which pixels are opaque, read once: a row at a time, from the alpha of each pixel.
    const int largura = propria.width(), altura = propria.height();
    std::vector<char> opacos(std::size_t(largura) * std::size_t(altura));
    for (int y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(propria.constScanLine(y));
        char* para = opacos.data() + std::size_t(y) * std::size_t(largura);
        for (int x = 0; x < largura; ++x)
            para[x] = qAlpha(linha[x]) == 255;
    }
    // The tiles of one base share their see-through pixels, so the cut of the last picture
    // is most often this one's too.
    struct TCorte {
        int Largura = 0;
        std::vector<char> Opacos;
        std::vector<std::pair<QRect, bool>> Retangulos;   // and whether each is copied
    };
    static TCorte ultimo;
    if (ultimo.Largura != largura || ultimo.Opacos != opacos) {
        ultimo = TCorte{largura, opacos, {}};
        const auto opaco = [&](int x, int y) { return opacos[std::size_t(y) * std::size_t(largura) + std::size_t(x)] != 0; };
        const auto linhaOpaca = [&](int y) {
            for (int x = 0; x < largura; ++x)
                if (!opaco(x, y))
                    return false;
            return true;
        };
        // Bands of rows: each run of wholly opaque rows is one copy; in a run of the
        // others, the columns opaque in every row of it are copied and the remaining
        // columns blended.
        for (int y0 = 0; y0 < altura;) {
            const bool cheia = linhaOpaca(y0);
            int y1 = y0 + 1;
            while (y1 < altura && linhaOpaca(y1) == cheia)
                ++y1;
            if (cheia) {
                ultimo.Retangulos.emplace_back(QRect(0, y0, largura, y1 - y0), true);
            } else {
                const auto colunaOpaca = [&](int x) {
                    for (int y = y0; y < y1; ++y)
                        if (!opaco(x, y))
                            return false;
                    return true;
                };
                for (int x0 = 0; x0 < largura;) {
                    const bool copia = colunaOpaca(x0);
                    int x1 = x0 + 1;
                    while (x1 < largura && colunaOpaca(x1) == copia)
                        ++x1;
                    ultimo.Retangulos.emplace_back(QRect(x0, y0, x1 - x0, y1 - y0), copia);
                    x0 = x1;
                }
            }
            y0 = y1;
        }
    }
    const qreal densidade = propria.devicePixelRatio();
    for (const auto& [r, copia] : ultimo.Retangulos) {
        const uchar* inicio = propria.constBits() + std::ptrdiff_t(r.top()) * propria.bytesPerLine() + r.left() * 4;
        TPartePeca parte{QPointF(r.topLeft()) / densidade,
                         QImage(inicio, r.width(), r.height(), propria.bytesPerLine(),
                                copia ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied)};
        parte.Pixels.setDevicePixelRatio(densidade);
        (copia ? partes.Opacas : partes.Bordas).push_back(std::move(parte));
    }
    return partes;
}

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
    std::vector<QRgb> linhaBase(static_cast<std::size_t>(largura)), linhaFace(static_cast<std::size_t>(largura));
    const auto Linha = [](const QImage& figura, int y, std::vector<QRgb>& copia) -> const QRgb* {
        if (figura.format() != QImage::Format_Indexed8)
            return reinterpret_cast<const QRgb*>(figura.constScanLine(y));
        const QList<QRgb> tabela = figura.colorTable();
        const QRgb* cores = tabela.constData();
        const int quantas = int(tabela.size());
        const uchar* indices = figura.constScanLine(y);
        const int l = std::min(figura.width(), int(copia.size()));
        for (int x = 0; x < l; ++x)
            copia[std::size_t(x)] = indices[x] < quantas ? cores[indices[x]] : Preto;
        return copia.data();
    };
    QImage composta(largura, altura, QImage::Format_ARGB32);
    // One pass over the tile: left of the face and below it only the base can show.
    for (int y = 0; y < altura; ++y) {
        auto* para = reinterpret_cast<QRgb*>(composta.scanLine(y));
        const QRgb* deBase = Linha(b, y, linhaBase);
        const int inicioFace = y < alturaFace ? deslocamento : largura;
        for (int x = 0; x < inicioFace; ++x)
            para[x] = PixelPeca(deBase[x], Preto);
        if (inicioFace == largura)
            continue;
        const QRgb* deFace = Linha(f, y, linhaFace) - deslocamento;
        for (int x = deslocamento; x < largura; ++x)
            para[x] = PixelPeca(deBase[x], deFace[x]);
    }
    composta.setDevicePixelRatio(n);
    return composta;
}
