#pragma once
// The tile set: the bases cut from the resource module's strips at one density, and the
// tiles composed from them and the faces. The 42 on the plain base, which every game
// shows, are composed as the faces are cut, and kept; a selected or hinted one, which at
// most a few slots show at a time, is composed when a slot first shows it and kept while
// one does. A plain tile is kept as the plain base's one tile and the pixels its face
// shows over it, a sixth of the tile's; the faces themselves are not kept, as the plain
// tiles hold them (and which of a face's pixels show, for a tile kept whole). The board and
// the help show the tiles of one set, so the help always shows the tiles the player sees.

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "rules/game_state.h"
#include "tileset/figura_peca.h"
#include "tileset/tile_strips.h"

class TResourceModule;

// The module's strips hold one picture for each face the rules know.
static_assert(FacesNaTira == FaceCount);

// Colour that the composed tile shows as see-through.
inline constexpr QRgb CorTransparente = qRgb(0, 255, 0);

// The tile's picture: base, then face at its offset, black left out of both, lime and
// anything not covered see-through. At the base's density (its device pixel ratio), which
// the face must share; the picture has that density too.
QImage CompoePeca(const QImage& base, const QImage& face);

class TConjuntoPecas {
public:
    // Cuts the pictures from the module's strips of density n, or from its 1x strips when
    // it lacks the denser ones or has them too small: a module without them is still a
    // module, its 1x pictures enlarged on the screen. Throws EResourceError when the 1x
    // strips cannot be read either; the pictures are then left as they were.
    void Carrega(const TResourceModule& modulo, int n);
    // Cuts the pictures from two strips of density n, n times the 1x strips' size each way.
    // Throws EResourceError, the pictures left as they were, when a strip is too small to
    // hold them all.
    void Corta(const QImage& tiraFaces, const QImage& tiraBases, int n);

    // Kept with a palette where their colours allow: they are only read from.
    const std::array<QImage, BasesPecas>& Bases() const { return bases_; }
    const QImage& Base(int b) const { return bases_[std::size_t(b)]; }
    // Face k as its plain tile shows it: its own colours where it shows, lime where it is
    // see-through, black where the base shows through it. A face of the strips composes
    // every tile as this one does; null before the pictures are cut.
    QImage Face(int k) const;

    // The tile of that base (a state other than ssRemoved) and face, for the board; a
    // tile that holds it keeps it as it is when the pictures are cut again.
    std::shared_ptr<const TFiguraPeca> Figura(TSlotState base, TTileFace face);
    // The tile of that face on the plain base as an image, for a document that shows it;
    // null before the pictures are cut.
    const QImage& Imagem(TTileFace face);

private:
    // Cuts the bases with recorte(strip, x, width, height), at 1x sizes and columns, and
    // composes the plain tiles of the faces that poeFace(k, face) lays, one at a time, into
    // a picture of the faces' size at density n, where daTira(k, plain base's tile) gives
    // none straight from the strip; forgets the tiles composed before.
    template <class TTira, class FRecorte, class FPoeFace, class FDaTira>
    void Guarda(const TTira& tiraBases, FRecorte recorte, int n, FPoeFace poeFace, FDaTira daTira);

    std::array<QImage, BasesPecas> bases_;
    std::array<std::shared_ptr<const TFiguraPeca>, FaceCount> simples_;
    // Which of each face's pixels show (see PixelsQueMostra), for a plain tile kept whole;
    // empty for one kept over the base, whose runs are those pixels.
    std::array<std::vector<std::uint64_t>, FaceCount> mostradas_;
    std::array<std::weak_ptr<const TFiguraPeca>, (BasesPecas - 1) * FaceCount> marcadas_;
    std::array<QImage, FaceCount> imagens_;
};
