#include "window/aplicacao.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include "app_art.h"
#include "dialogs/titulo.h"
#include "window/commands.h"
#include "window/fonts.h"
#include "window/help_viewer.h"
#include "window/toolkit_translation.h"

void PreparaAplicacao()
{
    static const QCoreApplication* preparada = nullptr;
    if (preparada != QCoreApplication::instance()) {
        preparada = QCoreApplication::instance();
        QApplication::setApplicationName(QString::fromLatin1(NomePrograma));
        // The installed menu entry, so that a desktop shows the window under its name and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("quenzo"));
        InstalaTraducaoDoToolkit();
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(FiguraApp(QStringLiteral(":/icons/app.argb")))));
    }
    // One look on every desktop, the one the window's fixed layout was measured with.
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstalaSubstitutosDeFontes();
    // The window's own font for everything, menus and dialogs included: one face fewer
    // to find and load at start-up than the desktop's default would cost.
    QApplication::setFont(FonteSubstituta(FonteJanela, AlturaFonteJanela));
    DefineTituloAplicacao(QString::fromLatin1(NomePrograma));
    DefineArquivoAjuda(QStringLiteral("quenzo.HLP"));
}
