#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "board/board_keys.h"
#include "board/notices.h"
#include "board/quadro_acessivel.h"
#include "board/teclado_atual.h"
#include "board/tile_names.h"
#include "rules/game_state.h"
#include "window/commands.h"

namespace {

// What InstalaAcessibilidade was given, for the toolkit's factory, which is a plain
// function; each pointer is null once its widget is gone.
QPointer<QWidget> quadroInstalado;
QPointer<QWidget> barraInstalada;
std::vector<QPointer<QLabel>> paineisInstalados;

QLabel* Painel(int i)
{
    return i >= 0 && std::size_t(i) < paineisInstalados.size() ? paineisInstalados[std::size_t(i)].data() : nullptr;
}

// The status bar holds only its values: each already says its label, which a reader
// would otherwise speak twice. It has no name of its own beside its role.
class TBarraStatusAcessivel : public QAccessibleWidget {
public:
    explicit TBarraStatusAcessivel(QWidget* barra) : QAccessibleWidget(barra, QAccessible::StatusBar) {}
    int childCount() const override { return int(paineisInstalados.size() / 2); }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= childCount())
            return nullptr;
        QLabel* valor = Painel(2 * i + 1);
        return valor ? QAccessible::queryAccessibleInterface(valor) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == filho)
                return i;
        return -1;
    }
};

// A value panel of the status bar, read as one utterance of its label and its value, for
// the ear: "Peças 144", "Tempo 2 minutos e 5 segundos", "Família Bambus".
class TPainelAcessivel : public QAccessibleWidget {
public:
    TPainelAcessivel(QLabel* valor, QLabel* rotulo, int painel)
        : QAccessibleWidget(valor, QAccessible::StaticText), rotulo_(rotulo), painel_(painel)
    {
    }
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
        if (valor.isEmpty())
            return valor;
        if (painel_ == PainelTempo)
            return RelogioFalado();
        if (painel_ == PainelFamilia && GameState.Selected < SlotCount)
            return FamiliaFalada(GameState.Selected);
        return valor;
    }

    QPointer<QLabel> rotulo_;
    int painel_;
};

QAccessibleInterface* Fabrica(const QString&, QObject* objeto)
{
    if (!objeto)
        return nullptr;
    if (quadroInstalado && objeto == quadroInstalado)
        return new TQuadroAcessivel(quadroInstalado);
    if (barraInstalada && objeto == barraInstalada)
        return new TBarraStatusAcessivel(barraInstalada);
    for (int i = 1; std::size_t(i) < paineisInstalados.size(); i += 2)
        if (QLabel* valor = Painel(i); valor && objeto == valor)
            return new TPainelAcessivel(valor, Painel(i - 1), i);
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

// Back in the board window (at start, after a dialog), the reader stands on the cursor's
// tile. The toolkit first reports the board itself as focused; the tile follows at once.
class TAoAtivar : public QObject {
public:
    explicit TAoAtivar(QWidget& quadro) : QObject(quadro.window()), quadro_(&quadro)
    {
        quadro.window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == parent() && evento->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] {
                if (quadro_)
                    AcessivelCursorMudou(*quadro_);
            });
        return false;
    }

private:
    QPointer<QWidget> quadro_;
};

} // namespace

void InstalaAcessibilidade(QWidget& quadro, TTecladoTabuleiro& teclado, QWidget& barraStatus,
                           std::span<QLabel* const> paineis)
{
    static bool instalada = false;
    if (!instalada) {
        QAccessible::installFactory(Fabrica);
        instalada = true;
    }
    quadroInstalado = &quadro;
    barraInstalada = &barraStatus;
    paineisInstalados.assign(paineis.begin(), paineis.end());

    DefineTecladoAtual(&teclado);
    teclado.AoMoverCursor = [&quadro] { AcessivelCursorMudou(quadro); };
    teclado.AoAvisar = [&quadro](const QString&) { AcessivelAvisou(quadro); };
    teclado.AoMudarPecas = [&quadro](const std::vector<TSlotIndex>& mudadas) { AcessivelPecasMudaram(quadro, mudadas); };

    new TAoAtivar(quadro);
    Refaz(&quadro);
    Refaz(&barraStatus);
    for (int i = 1; std::size_t(i) < paineis.size(); i += 2)
        Refaz(paineis[std::size_t(i)]);
}

void RetiraAcessibilidade(QWidget& quadro)
{
    if (quadroInstalado != &quadro)
        return;
    quadroInstalado = nullptr;
    barraInstalada = nullptr;
    paineisInstalados.clear();
}
