#include "window/aplicacao.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app_art.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "help/help_viewer.h"
#include "widgets/font_config.h"
#include "widgets/fonts.h"
#include "window/commands.h"
#include "window/program_style.h"
#include "window/toolkit_translation.h"

namespace {

// The window icon at every size the art has it, 64, 128 and 192 pixels: the desktop takes
// the size it shows, where one picture would be enlarged on a dense screen.
QIcon IconeJanela()
{
    QIcon icone;
    for (int densidade = 1; densidade <= 3; ++densidade) {
        QImage figura = FiguraApp(QStringLiteral(":/icons/app.argb"), densidade);
        if (densidade > 1 && figura.devicePixelRatio() != densidade)
            continue;   // no denser picture: the 1x one is there already
        figura.setDevicePixelRatio(1);
        icone.addPixmap(QPixmap::fromImage(figura));
    }
    return icone;
}

} // namespace

void PreparaAplicacao(std::function<void()> antesDoPrimeiroDialogo)
{
    static const QCoreApplication* preparada = nullptr;
    if (preparada != QCoreApplication::instance()) {
        preparada = QCoreApplication::instance();
        QApplication::setApplicationName(QString::fromLatin1(NomePrograma));
        // The installed menu entry, so that a desktop shows the window under its name and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("quenzo"));
        PreparoDosDialogos() = [antes = std::move(antesDoPrimeiroDialogo)] {
            if (antes)
                antes();
            PassaParaFontesDoSistema();
            InstalaTraducaoDoToolkit();
        };
        QApplication::setWindowIcon(IconeJanela());
    }
    // One look on every desktop, the one the window's fixed layout was measured with.
    InstalaEstiloPrograma();
    InstalaSubstitutosDeFontes();
    // The window's own font for everything, menus and dialogs included: one face fewer
    // to find and load at start-up than the desktop's default would cost.
    QApplication::setFont(FonteSubstituta(FonteJanela, AlturaFonteJanela));
    DefineTituloAplicacao(QString::fromLatin1(NomePrograma));
    DefineArquivoAjuda(QStringLiteral("quenzo.HLP"));
}
