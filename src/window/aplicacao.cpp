#include "window/aplicacao.h"

#include <QApplication>
#include <QIcon>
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
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(FiguraApp(QStringLiteral(":/icons/app.argb")))));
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
