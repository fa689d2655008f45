// Quenzo, a Mahjong solitaire.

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
#include "window/main_window.h"
#include "window/toolkit_translation.h"

int main(int argc, char** argv)
{
    TPreparoFontes preparoFontes;
    // The menu bar always lies in the window: no desktop menu service is asked for.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(NomePrograma));
    // The installed menu entry, so that a desktop shows the window under its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quenzo"));
    InstalaTraducaoDoToolkit();
    // One look on every desktop, the one the window's fixed layout was measured with.
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(FiguraApp(QStringLiteral(":/icons/app.argb")))));
    InstalaSubstitutosDeFontes();
    // The window's own font for everything, menus and dialogs included: one face fewer
    // to find and load at start-up than the desktop's default would cost.
    QApplication::setFont(FonteSubstituta(FonteJanela, AlturaFonteJanela));

    preparoFontes.AplicacaoCriada();

    DefineTituloAplicacao(QString::fromLatin1(NomePrograma));
    DefineArquivoAjuda(QStringLiteral("quenzo.HLP"));

    TFTabuleiro tabuleiro;
    preparoFontes.Espera();   // the window has measured its texts, so the list is done
    if (!tabuleiro.Iniciado())
        return 1;
    tabuleiro.show();
    return app.exec();
}
