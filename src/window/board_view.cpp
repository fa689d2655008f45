#include "window/board_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "resources/bitmap.h"
#include "resources/resource_module.h"
#include "rules/layout.h"
#include "rules/play.h"
#include "rules/tiles.h"
#include "window/board_keys.h"
#include "window/board_widget.h"
#include "window/help_tiles.h"
#include "window/main_window.h"
#include "window/tile_control.h"

namespace {

// Each layer lifts a tile by the thickness of its side edge: right and up.
constexpr int EspessuraCamada = 6;
constexpr int MargemEsquerda = 4;
constexpr int MargemTopo = 58;

constexpr QRgb Preto = qRgb(0, 0, 0);

// The background is drawn in bands of at least this many rows.
constexpr int AlturaMinimaFaixa = 64;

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

TResourceModule AbreModulo()
{
    // Only the program's own directory: a module of the same name elsewhere (the current
    // directory, a library path) is never picked up by accident.
    return TResourceModule::Abre(GameState.BasePath + ResourceModuleName);
}

QImage Ladrilha(const QImage& peca, QSize area)
{
    const QImage origem = peca.convertToFormat(QImage::Format_RGB32);
    QImage destino(area, QImage::Format_RGB32);
    if (origem.isNull() || destino.isNull())
        return destino;
    const int largura = origem.width();
    for (int y = 0; y < destino.height(); ++y) {
        const uchar* linha = origem.constScanLine(y % origem.height());
        uchar* para = destino.scanLine(y);
        for (int x = 0; x < destino.width(); x += largura) {
            const int n = std::min(largura, destino.width() - x);
            std::memcpy(para + std::size_t(x) * 4, linha, std::size_t(n) * 4);
        }
    }
    return destino;
}

QPoint PosicaoPeca(TSlotIndex s)
{
    const int camada = BoardLayout.Layer[s];
    const int x = int(std::lround(BoardLayout.X[s] * float(LarguraFace))) + EspessuraCamada * camada + MargemEsquerda;
    const int y = int(std::lround(BoardLayout.Y[s] * float(AlturaFace))) - EspessuraCamada * camada + MargemTopo;
    return {x, y};
}

QImage CompoePeca(const QImage& base, const QImage& face)
{
    // Pictures of another size are cut or padded with black, which leaves them out.
    const auto Exata = [](const QImage& figura, int largura, int altura) {
        const QImage rgb = figura.convertToFormat(QImage::Format_RGB32);
        return rgb.size() == QSize(largura, altura) ? rgb : rgb.copy(0, 0, largura, altura);
    };
    const QImage b = Exata(base, LarguraPeca, AlturaPeca);
    const QImage f = Exata(face, LarguraFace, AlturaFace);
    QImage composta(LarguraPeca, AlturaPeca, QImage::Format_ARGB32);
    // One pass over the tile: left of the face and below it only the base can show.
    for (int y = 0; y < AlturaPeca; ++y) {
        auto* para = reinterpret_cast<QRgb*>(composta.scanLine(y));
        const auto* deBase = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        const int inicioFace = y < AlturaFace ? DeslocamentoFace : LarguraPeca;
        for (int x = 0; x < inicioFace; ++x)
            para[x] = PixelPeca(deBase[x], Preto);
        if (inicioFace == LarguraPeca)
            continue;
        const auto* deFace = reinterpret_cast<const QRgb*>(f.constScanLine(y)) - DeslocamentoFace;
        for (int x = DeslocamentoFace; x < LarguraPeca; ++x)
            para[x] = PixelPeca(deBase[x], deFace[x]);
    }
    return composta;
}

void TFTabuleiro::FormPaint(QPainter& painter)
{
    if (BmpFundo.isNull()) {
        painter.fillRect(rect(), QColor(CorJanela));
        return;
    }
    // Repeated from the corner over the window's outer size, which always covers the
    // client area whatever the picture's size; the rest is clipped away. A band of whole
    // repeats across that width is laid once and drawn down the window: the painter's own
    // tiling of an area this large is split across a pool of threads, which the first
    // paint would have to start.
    const QSize externo = frameGeometry().size().expandedTo(size());
    const int alturaFaixa = BmpFundo.height() * std::max(1, AlturaMinimaFaixa / BmpFundo.height());
    if (fundoLadrilhado_.width() != externo.width() || fundoLadrilhado_.height() != alturaFaixa)
        fundoLadrilhado_ = QPixmap::fromImage(Ladrilha(BmpFundo.toImage(), QSize(externo.width(), alturaFaixa)));
    for (int y = 0; y < externo.height(); y += alturaFaixa)
        painter.drawPixmap(0, y, fundoLadrilhado_);
}

void TFTabuleiro::CarregaImagens()
{
    {
        const TResourceModule modulo = AbreModulo();
        const TBitmap tiraFaces = modulo.Bitmap("oriental", LarguraTiraFaces, AlturaFace);
        const TBitmap tiraBases = modulo.Bitmap("oriental2", LarguraTiraBases, AlturaPeca);
        for (int k = 0; k < FaceCount; ++k)
            BmpFaces[std::size_t(k)] =
                ImagemDeBitmap(CortaRetangulo(tiraFaces, PassoFaces * k, 0, LarguraFace, AlturaFace));
        for (int b = 0; b < BasesPecas; ++b)
            BmpBases[std::size_t(b)] =
                ImagemDeBitmap(CortaRetangulo(tiraBases, PassoBases * b, 0, LarguraPeca, AlturaPeca));
    }   // strips and module released here
    DefinePecasAjuda(BmpFaces, BmpBases[ssNormal]);

    PreencheFacesCanonicas();

    // Created in slot order, which is the order the board paints them in: a later tile
    // over an earlier one, and the later one takes the click where they overlap, which is
    // the stacking the layout's order was made for.
    for (int s = 0; s < SlotCount; ++s)
        ImgPecas[std::size_t(s)] = &Quadro->CriaPeca(PosicaoPeca(TSlotIndex(s)));
}

void TFTabuleiro::AoDesenharPeca(TSlotIndex s)
{
    const TSlotState estado = GameState.States[s];
    const TTileFace face = GameState.Faces[s];
    if (estado >= BasesPecas || face >= FaceCount)
        return;   // a removed tile has no base; it is composed again when it comes back
    // A picture depends only on the base and the face, and the pictures never change after
    // start-up: each of the 126 combinations is composed once, the first time a tile
    // needs it, and shared by every tile that shows it.
    QPixmap& figura = figurasCompostas_[std::size_t(estado) * FaceCount + face];
    if (figura.isNull())
        figura = QPixmap::fromImage(CompoePeca(BmpBases[estado], BmpFaces[face]));
    ImgPecas[s]->DefineFigura(figura);
}

void TFTabuleiro::AoMudarEstado(TSlotIndex s)
{
    // The rules have stored the new state already.
    TImagemPeca* peca = ImgPecas[s];
    if (GameState.States[s] == ssRemoved) {
        peca->Esconde();
        return;
    }
    peca->Mostra();
    AoDesenharPeca(s);
}

void TFTabuleiro::ImgPecasClick(TImagemPeca* sender)
{
    if (!sender || sender->Slot() >= SlotCount || ImgPecas[sender->Slot()] != sender)
        return;
    Teclado->CliqueDoMouse(sender->Slot());
    PecaClick(sender->Slot());
}
