#include "window/program_style.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

TEstiloPrograma::TEstiloPrograma() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

QIcon TEstiloPrograma::standardIcon(StandardPixmap icone, const QStyleOption* opcao, const QWidget* widget) const
{
    // A null widget fails the cast, so such a request still gets Fusion's picture.
    if (icone == SP_ToolBarHorizontalExtensionButton && qobject_cast<const QMenuBar*>(widget))
        return QIcon();
    return QProxyStyle::standardIcon(icone, opcao, widget);
}

void TEstiloPrograma::drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* painter,
                                  const QWidget* widget) const
{
    // Fusion lights a menu bar's title only while its menu is open, so after a lone Alt the
    // keys are on a title that shows nothing. The bar holds the focus only then, as a
    // pointer passing over it never gives it the focus: the title is lit as an open one.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao);
    if (elemento == CE_MenuBarItem && item && (item->state & State_Selected) && !(item->state & State_Sunken) &&
        widget && widget->hasFocus()) {
        QStyleOptionMenuItem aceso = *item;
        aceso.state |= State_Sunken;
        QProxyStyle::drawControl(elemento, &aceso, painter, widget);
        return;
    }
    QProxyStyle::drawControl(elemento, opcao, painter, widget);
}

void InstalaEstiloPrograma()
{
    // A repeated call changes nothing; setStyle takes ownership of the new object.
    if (!dynamic_cast<TEstiloPrograma*>(QApplication::style()))
        QApplication::setStyle(new TEstiloPrograma);
}
