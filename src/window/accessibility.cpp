#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "rules/game_state.h"
#include "rules/play.h"
#include "window/board_cursor.h"
#include "window/board_keys.h"
#include "window/board_view.h"
#include "window/board_widget.h"
#include "window/commands.h"
#include "window/main_window.h"
#include "window/tile_names.h"

namespace {

// The window's keyboard, while the window exists.
TTecladoTabuleiro* TecladoAtual()
{
    return FTabuleiro ? FTabuleiro->Teclado : nullptr;
}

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
    void doAction(const QString& acao) override
    {
        // The same as a click on the tile, and like a click it cannot reach a tile under
        // the pause cover.
        if (acao == pressAction() && !GameState.Paused && PecaVisivel(slot_))
            PecaClick(slot_);
    }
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
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("Tabuleiro") : QString();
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

bool TPecaAcessivel::isValid() const
{
    return lista_->isValid();
}

QWindow* TPecaAcessivel::window() const
{
    return lista_->window();
}

QAccessibleInterface* TPecaAcessivel::parent() const
{
    return lista_;
}

QRect TPecaAcessivel::rect() const
{
    QWidget* quadro = lista_->Quadro();
    if (!quadro)
        return {};
    return QRect(quadro->mapToGlobal(PosicaoPeca(slot_)), QSize(LarguraPeca, AlturaPeca));
}

QAccessible::State TPecaAcessivel::state() const
{
    QAccessible::State estado;
    estado.focusable = true;
    estado.selectable = true;
    estado.selected = GameState.States[slot_] == ssSelected;
    estado.invisible = !PecaVisivel(slot_);
    QWidget* quadro = lista_->Quadro();
    estado.focused = quadro && quadro->hasFocus() && TecladoAtual() && TecladoAtual()->Cursor() == slot_;
    return estado;
}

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

// The board's client area: its own controls (tool bar area, status bar, pause cover), then
// the list of tiles and the notice. While the board has the focus, the tile under the
// keyboard cursor is the focused item.
class TQuadroAcessivel : public QAccessibleWidget {
public:
    explicit TQuadroAcessivel(QWidget* quadro) : QAccessibleWidget(quadro, QAccessible::Pane)
    {
        lista_ = QAccessible::registerAccessibleInterface(new TListaPecas(quadro));
        aviso_ = QAccessible::registerAccessibleInterface(new TAvisoAcessivel(quadro));
    }
    ~TQuadroAcessivel() override
    {
        QAccessible::deleteAccessibleInterface(lista_);
        QAccessible::deleteAccessibleInterface(aviso_);
    }

    TListaPecas* Lista() const { return static_cast<TListaPecas*>(QAccessible::accessibleInterface(lista_)); }
    QAccessibleInterface* Aviso() const { return QAccessible::accessibleInterface(aviso_); }

    int childCount() const override { return QAccessibleWidget::childCount() + 2; }
    QAccessibleInterface* child(int i) const override
    {
        const int proprios = QAccessibleWidget::childCount();
        if (i < proprios)
            return QAccessibleWidget::child(i);
        if (i == proprios)
            return Lista();
        return i == proprios + 1 ? Aviso() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        const int proprios = QAccessibleWidget::childCount();
        if (filho == Lista())
            return proprios;
        if (filho == Aviso())
            return proprios + 1;
        return QAccessibleWidget::indexOfChild(filho);
    }
    QAccessibleInterface* focusChild() const override
    {
        if (widget()->hasFocus() && TecladoAtual() && PecaVisivel(TecladoAtual()->Cursor()))
            return Lista()->Peca(TecladoAtual()->Cursor());
        return QAccessibleWidget::focusChild();
    }

private:
    QAccessible::Id lista_ = 0;
    QAccessible::Id aviso_ = 0;
};

// A value panel of the status bar, read as its label and its value: "Peças: 144".
class TPainelAcessivel : public QAccessibleWidget {
public:
    TPainelAcessivel(QLabel* valor, QLabel* rotulo) : QAccessibleWidget(valor, QAccessible::StaticText), rotulo_(rotulo) {}
    QString text(QAccessible::Text t) const override
    {
        const QString rotulo = rotulo_ ? rotulo_->text() : QString();
        const QString valor = static_cast<QLabel*>(widget())->text();
        switch (t) {
        case QAccessible::Name: return valor.isEmpty() ? rotulo : rotulo + QLatin1Char(' ') + valor;
        case QAccessible::Value: return valor;
        case QAccessible::Description: return rotulo;
        default: return QAccessibleWidget::text(t);
        }
    }

private:
    QPointer<QLabel> rotulo_;
};

QAccessibleInterface* Fabrica(const QString&, QObject* objeto)
{
    TFTabuleiro* janela = FTabuleiro;
    if (!janela || !objeto)
        return nullptr;
    if (objeto == janela->Quadro)
        return new TQuadroAcessivel(janela->Quadro);
    if (objeto == janela->StatusBar1)
        return new QAccessibleWidget(janela->StatusBar1, QAccessible::StatusBar, QStringLiteral("Barra de status"));
    for (int i = 1; i < PaineisStatus; i += 2)
        if (objeto == janela->Paineis[std::size_t(i)])
            return new TPainelAcessivel(janela->Paineis[std::size_t(i)], janela->Paineis[std::size_t(i - 1)]);
    return nullptr;
}

// An interface the toolkit made before ours existed is dropped, so that the next query
// makes ours.
void Refaz(QObject* objeto)
{
    if (!objeto)
        return;
    if (QAccessibleInterface* atual = QAccessible::queryAccessibleInterface(objeto))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(atual));
}

TQuadroAcessivel* QuadroAcessivel(TFTabuleiro& janela)
{
    return dynamic_cast<TQuadroAcessivel*>(QAccessible::queryAccessibleInterface(janela.Quadro));
}

void Envia(QAccessibleInterface* interface, QAccessible::Event tipo)
{
    if (!interface)
        return;
    QAccessibleEvent evento(interface, tipo);
    QAccessible::updateAccessibility(&evento);
}

} // namespace

void InstalaAcessibilidade(TFTabuleiro& janela)
{
    static bool instalada = false;
    if (!instalada) {
        QAccessible::installFactory(Fabrica);
        instalada = true;
    }
    Refaz(janela.Quadro);
    Refaz(janela.StatusBar1);
    for (int i = 1; i < PaineisStatus; i += 2)
        Refaz(janela.Paineis[std::size_t(i)]);
}

void AcessivelCursorMudou(TFTabuleiro& janela)
{
    if (!QAccessible::isActive() || !janela.Quadro->hasFocus())
        return;
    TQuadroAcessivel* quadro = QuadroAcessivel(janela);
    if (quadro && TecladoAtual() && PecaVisivel(TecladoAtual()->Cursor()))
        Envia(quadro->Lista()->Peca(TecladoAtual()->Cursor()), QAccessible::Focus);
}

void AcessivelEstadoMudou(TFTabuleiro& janela, TSlotIndex slot)
{
    if (!QAccessible::isActive())
        return;
    TQuadroAcessivel* quadro = QuadroAcessivel(janela);
    if (!quadro)
        return;
    TPecaAcessivel* peca = quadro->Lista()->Peca(slot);
    Envia(peca, GameState.States[slot] == ssRemoved ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    Envia(peca, QAccessible::DescriptionChanged);
    Envia(peca, QAccessible::Selection);
}

void AcessivelAvisou(TFTabuleiro& janela)
{
    if (!QAccessible::isActive())
        return;
    if (TQuadroAcessivel* quadro = QuadroAcessivel(janela)) {
        Envia(quadro->Aviso(), QAccessible::NameChanged);
        Envia(quadro->Aviso(), QAccessible::ObjectShow);
    }
}
