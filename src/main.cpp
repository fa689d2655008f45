// Quenzo, a Mahjong solitaire.

#include <QApplication>
#include <QThread>
#include <malloc.h>

#include "arquivos/pasta_programa.h"
#include "tileset/arte_antecipada.h"
#include "widgets/fonts.h"
#include "window/accessibility.h"
#include "window/aplicacao.h"
#include "window/main_window.h"

int main(int argc, char** argv)
{
    // A fixed threshold: large blocks, such as the denser strips unpacked from the module
    // at start-up, are mapped apart and go back to the system when freed. Left to itself,
    // the allocator raises its threshold after the first such block is freed and takes the
    // next ones from the heap, whose pages it then keeps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The toolkit takes the first thread that asks for its thread data for its main thread:
    // this one asks before any other starts.
    QThread::currentThread();
    // At 1x, which is what the screen most often asks for; the window says which it wants.
    // Read on the font thread once the font list is made, which is still before the window
    // gets to its pictures; the window reads it itself if it gets there first.
    const std::optional<std::string> pasta = PastaDoPrograma();
    TArteAntecipada arte(pasta.value_or(std::string()));
    TPreparoFontes preparoFontes([&arte] { arte.Antecipa(); });
    PreparaAcessibilidade();
    // The windows take a mouse and keys, no touch, pen or fine scrolling, and the core
    // protocol's events carry all of it. Left on, the toolkit's XInput 2 set-up asks the X
    // server for every input device and registers each before the window can be mapped.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_XI2"))
        qputenv("QT_XCB_NO_XI2", "1");
    // The menu bar always lies in the window: no desktop menu service is asked for.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The first dialog needs the whole font list, which the font thread may still be making.
    PreparaAplicacao([&preparoFontes] { preparoFontes.Espera(); });
    preparoFontes.AplicacaoCriada();

    TFTabuleiro tabuleiro(QString(), &arte);
    preparoFontes.Espera();   // the window has measured its texts, so the list is done
    if (!tabuleiro.Iniciado())
        return 1;
    tabuleiro.show();
    return app.exec();
}
