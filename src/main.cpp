// Quenzo, a Mahjong solitaire.

#include <QApplication>
#include <QScreen>
#include <QThread>

#include "arquivos/pasta_programa.h"
#include "tileset/arte_antecipada.h"
#include "widgets/densidade.h"
#include "widgets/fonts.h"
#include "window/aplicacao.h"
#include "window/main_window.h"
#include "window/preparo_do_processo.h"

int main(int argc, char** argv)
{
    PreparaProcesso();
    // The toolkit takes the first thread that asks for its thread data for its main thread:
    // this one asks before any other starts.
    QThread::currentThread();
    // At the screen's density, known once the application object exists; the window says
    // which it wants. Read on the font thread once the font list is made, which is still
    // before the window gets to its pictures; the window reads it itself if it gets there
    // first.
    const std::optional<std::string> pasta = PastaDoPrograma();
    TArteAntecipada arte(pasta.value_or(std::string()));
    TPreparoFontes preparoFontes([&arte] { arte.Antecipa(); });
    // The menu bar always lies in the window: no desktop menu service is asked for.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The first dialog needs the whole font list, which the font thread may still be making.
    PreparaAplicacao([&preparoFontes] { preparoFontes.Espera(); });
    // The density the window will ask for: that of the screen it opens on.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        arte.DefineDensidade(DensidadePara(tela->devicePixelRatio()));
    preparoFontes.AplicacaoCriada();

    TFTabuleiro tabuleiro(QString(), &arte);
    preparoFontes.Espera();   // the window has measured its texts, so the list is done
    if (!tabuleiro.Iniciado())
        return 1;
    tabuleiro.show();
    return app.exec();
}
