// Quenzo, a Mahjong solitaire.

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "window/fonts.h"
#include "window/help_viewer.h"
#include "window/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenzo"));
    // One look on every desktop, the one the window's fixed layout was measured with.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
    InstalaSubstitutosDeFontes();

    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quenzo"));
    DefineArquivoAjuda(QStringLiteral("quenzo.HLP"));

    TFTabuleiro tabuleiro;
    if (!tabuleiro.Iniciado())
        return 1;
    tabuleiro.show();
    return app.exec();
}
