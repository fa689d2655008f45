/*
 * Gives screen readers a button interface to the tool bar's buttons. Qt asks the installed factory
 * about an object; it answers for a TBotaoBarra and returns null otherwise, leaving the object to
 * Qt's other factories. Name, state and press come from the live widget on each request.
 */
#include "window/tool_button_accessible.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "window/tool_button.h"

namespace {

QAccessibleInterface* Fabrica(const QString&, QObject* objeto)
{
    if (auto* botao = dynamic_cast<TBotaoBarra*>(objeto))
        return new TBotaoBarraAcessivel(botao);
    return nullptr;
}

// A caption's "&" marks its access key and is not read.
QString SemMarca(QString texto)
{
    // The index moves on after a removal, so the character behind the mark is kept: "A&&B" becomes
    // "A&B".
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] == QLatin1Char('&'))
            texto.remove(i, 1);
    return texto;
}

} // namespace

TBotaoBarraAcessivel::TBotaoBarraAcessivel(QToolButton* botao) : QAccessibleWidget(botao, QAccessible::Button) {}

QToolButton* TBotaoBarraAcessivel::Botao() const
{
    return static_cast<QToolButton*>(widget());
}

QString TBotaoBarraAcessivel::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins over the caption.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return SemMarca(Botao()->text());
    return QAccessibleWidget::text(t);
}

QAccessible::State TBotaoBarraAcessivel::state() const
{
    QAccessible::State estado = QAccessibleWidget::state();
    estado.pressed = Botao()->isDown();
    estado.checkable = Botao()->isCheckable();
    estado.checked = Botao()->isChecked();
    return estado;
}

QStringList TBotaoBarraAcessivel::actionNames() const
{
    return {pressAction()};
}

void TBotaoBarraAcessivel::doAction(const QString& acao)
{
    if (acao != pressAction() || !widget()->isEnabled())
        return;
    // The button may be destroyed or disabled before the queued click runs, hence the guarded
    // pointer and the second check.
    QTimer::singleShot(0, Botao(), [botao = QPointer<QToolButton>(Botao())] {
        if (botao && botao->isEnabled())
            botao->click();
    });
}

void InstalaBotaoBarraAcessivel()
{
    static const bool instalada = (QAccessible::installFactory(Fabrica), true);
    (void)instalada;
}
