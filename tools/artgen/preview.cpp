// A picture of the whole tile set as the board shows it: every face on the plain base,
// then a few on the selected and the hint bases, over the background. Tiles are composed
// the board's way (black in base and face is see-through) and drawn right to left, top to
// bottom, so each tile covers the side edges of its neighbours to the right and above.

#include "art.h"

#include <QPainter>

namespace {

constexpr int Columns = 14;
constexpr int Margin = 12;
constexpr int TileStepX = LarguraFace;
constexpr int TileStepY = AlturaFace;

void PintaSemPreto(QImage& target, const QImage& source, QRect from, QPoint at)
{
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            const QRgb c = source.pixel(from.x() + x, from.y() + y);
            if ((c & 0xFFFFFF) != 0)
                target.setPixel(at.x() + x, at.y() + y, c);
        }
}

QImage CompoePeca(const QImage& faces, const QImage& bases, int face, int base)
{
    QImage tile(LarguraPeca, AlturaPeca, QImage::Format_RGB32);
    tile.fill(QColor(0, 255, 0));
    PintaSemPreto(tile, bases, QRect(LarguraPeca * base, 0, LarguraPeca, AlturaPeca), {0, 0});
    PintaSemPreto(tile, faces, QRect(PassoFaces * face, 0, LarguraFace, AlturaFace), {DeslocamentoFace, 0});
    return tile;
}

void PintaPeca(QImage& board, const QImage& tile, QPoint at)
{
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb c = tile.pixel(x, y);
            if ((c & 0xFFFFFF) != 0x00FF00)
                board.setPixel(at.x() + x, at.y() + y, c);
        }
}

} // namespace

QImage Previa(const QImage& faces, const QImage& bases, const QImage& fundo)
{
    const int rows = FacesNaTira / Columns + 1;
    QImage board(2 * Margin + Columns * TileStepX + DeslocamentoFace, 2 * Margin + rows * TileStepY + DeslocamentoFace,
        QImage::Format_RGB32);
    {
        QPainter p(&board);
        for (int x = 0; x < board.width(); x += fundo.width())
            for (int y = 0; y < board.height(); y += fundo.height())
                p.drawImage(x, y, fundo);
    }
    struct Peca { int face, base, col, row; };
    std::vector<Peca> pecas;
    for (int k = 0; k < FacesNaTira; ++k)
        pecas.push_back({k, 0, k % Columns, k / Columns});
    // one face of each family on the selected base, then the same on the hint base
    const int sample[] = {4, 9, 21, 27, 31, 35, 39};
    for (int i = 0; i < 7; ++i) {
        pecas.push_back({sample[i], 1, i, rows - 1});
        pecas.push_back({sample[i], 2, 7 + i, rows - 1});
    }
    for (int row = 0; row < rows; ++row)
        for (int col = Columns - 1; col >= 0; --col)
            for (const Peca& t : pecas)
                if (t.row == row && t.col == col)
                    PintaPeca(board, CompoePeca(faces, bases, t.face, t.base),
                        {Margin + col * TileStepX, Margin + row * TileStepY});
    return board;
}
