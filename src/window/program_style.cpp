/*
 * Wraps Fusion in a proxy style that answers one icon request itself, and makes it the
 * application's style.
 */
#include "window/program_style.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QStyleFactory>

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

void InstalaEstiloPrograma()
{
    // A repeated call changes nothing; setStyle takes ownership of the new object.
    if (!dynamic_cast<TEstiloPrograma*>(QApplication::style()))
        QApplication::setStyle(new TEstiloPrograma);
}
