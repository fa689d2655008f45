#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "rules/game_state.h"
#include "window/board_accessible.h"
#include "window/board_cursor.h"
#include "window/board_keys.h"
#include "window/board_widget.h"
#include "window/main_window.h"

namespace {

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
