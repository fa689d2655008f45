#pragma once
// The board's tiles as a screen reader meets them: a list of the tiles the player can see,
// each an item named by its face and described by its state and place, whose action is
// the click; and the notice that announces what a command did.

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "rules/free_tiles.h"
#include "rules/game_state.h"
#include "rules/play.h"
#include "board/board_cursor.h"
#include "board/board_keys.h"
#include "board/board_view.h"
#include "board/tile_names.h"

// The keyboard of the board the tiles belong to: the window that makes it hands it over,
// and it is null again once that keyboard is destroyed.
void DefineTecladoAtual(TTecladoTabuleiro* teclado);
TTecladoTabuleiro* TecladoAtual();

class TListaPecas;

// One tile: a list item named by its face, described by its state and place. Its one
// action is the click.
class TPecaAcessivel : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TPecaAcessivel(TListaPecas* lista, TSlotIndex slot) : lista_(lista), slot_(slot) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return NomePeca(GameState.Faces[slot_]);
        if (t == QAccessible::Description)
            return DescricaoPeca(slot_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& acao) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    TSlotIndex Slot() const { return slot_; }

private:
    TListaPecas* lista_;
    TSlotIndex slot_;
};

// The tiles the player can see, in slot order, as one list inside the board.
class TListaPecas : public QAccessibleInterface {
public:
    explicit TListaPecas(QWidget* quadro) : quadro_(quadro) {}
    ~TListaPecas() override
    {
        for (QAccessible::Id id : ids_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    QWidget* Quadro() const { return quadro_; }

    TPecaAcessivel* Peca(TSlotIndex s) const
    {
        if (!ids_[s]) {
            auto* peca = new TPecaAcessivel(const_cast<TListaPecas*>(this), s);
            ids_[s] = QAccessible::registerAccessibleInterface(peca);
        }
        return static_cast<TPecaAcessivel*>(QAccessible::accessibleInterface(ids_[s]));
    }

    static int ContaLivres()
    {
        int livres = 0;
        for (int s = 0; s < SlotCount; ++s)
            livres += PecaLivre(TSlotIndex(s)) ? 1 : 0;
        return livres;
    }

    static std::vector<TSlotIndex> Visiveis()
    {
        std::vector<TSlotIndex> visiveis;
        for (int s = 0; s < SlotCount; ++s)
            if (PecaVisivel(TSlotIndex(s)))
                visiveis.push_back(TSlotIndex(s));
        return visiveis;
    }

    bool isValid() const override { return !quadro_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return quadro_ ? quadro_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(quadro_.data()); }
    QAccessibleInterface* child(int i) const override
    {
        const auto visiveis = Visiveis();
        return i >= 0 && std::size_t(i) < visiveis.size() ? Peca(visiveis[std::size_t(i)]) : nullptr;
    }
    int childCount() const override { return int(Visiveis().size()); }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        const auto visiveis = Visiveis();
        for (std::size_t i = 0; i < visiveis.size(); ++i)
            if (ids_[visiveis[i]] && QAccessible::accessibleInterface(ids_[visiveis[i]]) == filho)
                return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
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
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Peças");
        if (t == QAccessible::Description)
            return QStringLiteral("%1 livres").arg(ContaLivres());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!quadro_)
            return {};
        QRect area;
        for (TSlotIndex s : Visiveis())
            area |= QRect(PosicaoPeca(s), QSize(LarguraPeca, AlturaPeca));
        return area.translated(quadro_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override
    {
        QAccessible::State estado;
        estado.invisible = !quadro_ || !quadro_->isVisible() || GameState.Paused;
        return estado;
    }

private:
    QPointer<QWidget> quadro_;
    mutable std::array<QAccessible::Id, SlotCount> ids_{};
};

// The last notice of the board, as a notification that announces itself when it changes.
class TAvisoAcessivel : public QAccessibleInterface {
public:
    explicit TAvisoAcessivel(QWidget* quadro) : quadro_(quadro) {}
    bool isValid() const override { return !quadro_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return quadro_ ? quadro_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(quadro_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && TecladoAtual() ? TecladoAtual()->Aviso() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> quadro_;
};
