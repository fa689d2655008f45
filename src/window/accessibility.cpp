#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "rules/game_state.h"
#include "board/board_accessible.h"
#include "board/board_cursor.h"
#include "board/board_keys.h"
#include "board/quadro.h"
#include "window/commands.h"
#include "window/main_window.h"
#include "board/notices.h"
#include "board/tile_names.h"

namespace {

// Up to this many changed tiles are told one by one.
constexpr std::size_t PecasUmaAUma = 4;

// The board's client area: its own controls (tool bar area, status bar, pause cover), then
// the list of tiles and the notice. While the board has the focus, the tile under the
// keyboard cursor is the focused item.
class TQuadroAcessivel : public QAccessibleWidget {
public:
    explicit TQuadroAcessivel(QWidget* quadro) : QAccessibleWidget(quadro, QAccessible::Pane, QStringLiteral("Tabuleiro"))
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

// The status bar holds only its five values: each already says its label, which a reader
// would otherwise speak twice. It has no name of its own beside its role.
class TBarraStatusAcessivel : public QAccessibleWidget {
public:
    explicit TBarraStatusAcessivel(TFTabuleiro& janela) : QAccessibleWidget(janela.StatusBar1, QAccessible::StatusBar), janela_(&janela) {}
    int childCount() const override { return PaineisStatus / 2; }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= childCount() || !janela_)
            return nullptr;
        return QAccessible::queryAccessibleInterface(janela_->Paineis[std::size_t(2 * i + 1)]);
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == filho)
                return i;
        return -1;
    }

private:
    QPointer<TFTabuleiro> janela_;
};

// A value panel of the status bar, read as one utterance of its label and its value, for
// the ear: "Peças 144", "Tempo 2 minutos e 5 segundos", "Família Bambus".
class TPainelAcessivel : public QAccessibleWidget {
public:
    TPainelAcessivel(QLabel* valor, QLabel* rotulo) : QAccessibleWidget(valor, QAccessible::StaticText), rotulo_(rotulo) {}
    QString text(QAccessible::Text t) const override
    {
        QString rotulo = rotulo_ ? rotulo_->text() : QString();
        if (rotulo.endsWith(QLatin1Char(':')))
            rotulo.chop(1);
        const QString valor = Falado();
        switch (t) {
        case QAccessible::Name: return valor.isEmpty() ? rotulo : rotulo + QLatin1Char(' ') + valor;
        case QAccessible::Value: return valor;
        default: return QAccessibleWidget::text(t);
        }
    }

private:
    QString Falado() const
    {
        const QString valor = static_cast<QLabel*>(widget())->text();
        if (valor.isEmpty() || !FTabuleiro)
            return valor;
        if (widget() == FTabuleiro->Paineis[PainelTempo])
            return RelogioFalado();
        if (widget() == FTabuleiro->Paineis[PainelFamilia] && GameState.Selected < SlotCount)
            return FamiliaFalada(GameState.Selected);
        return valor;
    }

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
        return new TBarraStatusAcessivel(*janela);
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

// Back in the board window (at start, after a dialog), the reader stands on the cursor's
// tile. The toolkit first reports the board itself as focused; the tile follows at once.
class TAoAtivar : public QObject {
public:
    explicit TAoAtivar(TFTabuleiro& janela) : QObject(&janela), janela_(janela) { janela.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &janela_ && evento->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] { AcessivelCursorMudou(janela_); });
        return false;
    }

private:
    TFTabuleiro& janela_;
};

} // namespace

void PreparaAcessibilidade()
{
    // The toolkit asks the session bus whether a screen reader runs only once, when the
    // accessibility bus appears, and never hears of one started later; asked to register
    // always, it joins whenever that bus exists, as the desktop's other programs do.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void InstalaAcessibilidade(TFTabuleiro& janela)
{
    static bool instalada = false;
    if (!instalada) {
        QAccessible::installFactory(Fabrica);
        instalada = true;
    }
    new TAoAtivar(janela);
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

void AcessivelPecasMudaram(TFTabuleiro& janela, const std::vector<TSlotIndex>& mudadas)
{
    if (!QAccessible::isActive())
        return;
    TQuadroAcessivel* quadro = QuadroAcessivel(janela);
    if (!quadro)
        return;
    // A pair, a selection, a hint: each tile on its own. A new deal or a shuffle changes
    // most of the board: one event for the whole list, or a reader would be flooded with
    // hundreds and drop what comes after them.
    // The toolkit's bridge passes no model reset on, so the one event is a change of the
    // list's children, which has a reader read the list afresh.
    if (mudadas.size() > PecasUmaAUma) {
        if (QAccessibleInterface* primeira = quadro->Lista()->child(0))
            Envia(primeira, QAccessible::ObjectCreated);
        return;
    }
    for (TSlotIndex slot : mudadas) {
        TPecaAcessivel* peca = quadro->Lista()->Peca(slot);
        Envia(peca, GameState.States[slot] == ssRemoved ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        Envia(peca, QAccessible::DescriptionChanged);
        Envia(peca, QAccessible::Selection);
    }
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
