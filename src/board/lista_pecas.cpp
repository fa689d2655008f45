#include "board/lista_pecas.h"

#include "board/board_cursor.h"
#include "board/board_view.h"
#include "board/peca_acessivel.h"
#include "rules/free_tiles.h"

TListaPecas::~TListaPecas()
{
    for (QAccessible::Id id : ids_)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

TPecaAcessivel* TListaPecas::Peca(TSlotIndex s) const
{
    // An id of 0 marks a slot not yet asked for. Qt's registry owns the object once registered, so
    // only its id is kept and the destructor deletes through it.
    if (!ids_[s]) {
        auto* peca = new TPecaAcessivel(const_cast<TListaPecas*>(this), quadro_, s);
        ids_[s] = QAccessible::registerAccessibleInterface(peca);
    }
    return static_cast<TPecaAcessivel*>(QAccessible::accessibleInterface(ids_[s]));
}

int TListaPecas::ContaLivres()
{
    int livres = 0;
    for (int s = 0; s < SlotCount; ++s)
        livres += PecaLivre(TSlotIndex(s)) ? 1 : 0;
    return livres;
}

std::vector<TSlotIndex> TListaPecas::Visiveis()
{
    std::vector<TSlotIndex> visiveis;
    for (int s = 0; s < SlotCount; ++s)
        if (PecaVisivel(TSlotIndex(s)))
            visiveis.push_back(TSlotIndex(s));
    return visiveis;
}

QAccessibleInterface* TListaPecas::child(int i) const
{
    // i counts visible tiles, not slots: with slots 0, 2 and 5 visible, child 1 is slot 2.
    const auto visiveis = Visiveis();
    return i >= 0 && std::size_t(i) < visiveis.size() ? Peca(visiveis[std::size_t(i)]) : nullptr;
}

int TListaPecas::indexOfChild(const QAccessibleInterface* filho) const
{
    const auto visiveis = Visiveis();
    // The notices a reader is moved onto lie inside the list without being among its tiles
    // (aviso_acessivel.h): past the last one, as a reader drops an object with no place.
    if (filho && filho->role() == QAccessible::Client && filho->parent() == this)
        return int(visiveis.size());
    for (std::size_t i = 0; i < visiveis.size(); ++i)
        if (ids_[visiveis[i]] && QAccessible::accessibleInterface(ids_[visiveis[i]]) == filho)
            return int(i);
    return -1;
}

QAccessibleInterface* TListaPecas::childAt(int x, int y) const
{
    if (!quadro_)
        return nullptr;
    const QPoint ponto = quadro_->mapFromGlobal(QPoint(x, y));
    // The front-most tile, as a click would find it.
    for (int s = SlotCount - 1; s >= 0; --s)
        if (PecaVisivel(TSlotIndex(s)) && QRect(PosicaoPeca(TSlotIndex(s)), QSize(LarguraPeca, AlturaPeca)).contains(ponto))
            return Peca(TSlotIndex(s));
    return nullptr;
}

// The count of the tiles a listener can walk with Tab; how many items the list holds
// (free and held alike) tells a player nothing.
QString TListaPecas::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QStringLiteral("Peças");
    if (t == QAccessible::Description)
        return QStringLiteral("%1 livres").arg(ContaLivres());
    return {};
}

QRect TListaPecas::rect() const
{
    if (!quadro_)
        return {};
    // Starts null, which adds nothing to a union; with no visible tile it stays empty.
    QRect area;
    for (TSlotIndex s : Visiveis())
        area |= QRect(PosicaoPeca(s), QSize(LarguraPeca, AlturaPeca));
    // Accessibility rectangles are in screen coordinates.
    return area.translated(quadro_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TListaPecas::state() const
{
    QAccessible::State estado;
    estado.invisible = !quadro_ || !quadro_->isVisible() || GameState.Paused;
    return estado;
}
