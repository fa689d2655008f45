// The board window on the offscreen platform: start-up, the board, the commands, the
// clock and the pause, the help.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "arquivo_da_construcao.h"
#include "como_o_programa.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rankings/ranking_tables.h"
#include "rules/clock.h"
#include "rules/free_tiles.h"
#include "rules/game_state.h"
#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/random.h"
#include "rules/tiles.h"
#include "variavel_ambiente.h"
#include "board/board_view.h"
#include "board/quadro.h"
#include "window/commands.h"
#include "window/control_bar.h"
#include "widgets/fonts.h"
#include "help/help_viewer.h"
#include "window/main_window.h"
#include "window/pause_cover.h"
#include "board/imagem_peca.h"

namespace {

// One message the window asked to show. The stub set in SetUp stores title and text here in the
// order shown, so a test can check how many messages came and what they said without a box
// opening.
struct TMensagem {
    QString Titulo;
    QString Texto;
};

const QString TextoErroModulo = QStringLiteral(
    "Ocorreu um erro ao tentar carregar a biblioteca Vardelo.dll.\n"
    "Verifique se o programa está instalado corretamente!");
const QString TextoErroRankings = QStringLiteral(
    "Ocorreu um erro ao tentar carregar os rankings.\n"
    "Os rankings serão zerados!");
// Compared for equality with window and message titles, so the double space in the middle and the
// two at the end count.
const QString Titulo = QStringLiteral("Quenzo  1.01  ");

// The fixture plays the part of the installed program: a temporary folder stands for the program
// folder, and SetUp puts the process-wide state (game, rankings, hooks, dialogs, random source)
// back to a known start. A test copies files in, builds the window with Inicia or IniciaJogo,
// drives it with clicks, actions and hand-made ticks, then reads panels, GameState and the
// recorded messages.
class WindowTest : public ::testing::Test {
protected:
    // The state reset here is global and outlives a test, so whatever the test before left behind
    // must go before a window is built. If the temporary folder cannot be made, the fatal
    // assertion keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ZeraGameState();
        ZeraRankings();
        Hooks = TWindowHooks{};
        PreparaComoOPrograma();
        // A fixed generator: the same deal in every run.
        auto gerador = std::make_shared<std::mt19937>(20240611u);
        // The first function does nothing, so calling it leaves the sequence alone. The second
        // returns 0 to n - 1, both included: n = 4 gives 0 to 3, and n must be at least 1. The
        // shared pointer keeps the generator alive after SetUp returns and makes copies of the
        // lambda draw from one sequence.
        UsaRandomSource({[] {}, [gerador](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*gerador); }});
        // The message is recorded before aoMostrarMensagem runs, and both happen while the program
        // is still inside its call. That lets a test change the disk between a failure being told
        // and the program's next step.
        Dialogos().Mensagem = [this](QWidget*, const QString& titulo, const QString& texto) {
            mensagens.push_back({titulo, texto});
            if (aoMostrarMensagem)
                aoMostrarMensagem();
        };
    }

    // The window goes first, while the stubs it may still call exist. The dialog stubs capture
    // this fixture or a test's locals, so they must not stay in the global table once the test is
    // over.
    void TearDown() override
    {
        janela.reset();
        Dialogos() = TDialogos{};
        UsaRandomSource({});
        Hooks = TWindowHooks{};
    }

    // Ends in a slash, so a file name can be appended directly.
    QString Programa() const { return pasta.path() + QLatin1Char('/'); }

    void CopiaModulo()
    {
        // QFile::copy does not overwrite, so the folder must not hold a Vardelo.dll yet. A test
        // that starts a game several times empties the folder before each start.
        ASSERT_TRUE(QFile::copy(ArquivoDaConstrucao("QUENZO_VARDELO_DLL", QUENZO_VARDELO_DLL), Programa() + "Vardelo.dll"));
    }
    void CopiaAjuda()
    {
        ASSERT_TRUE(QFile::copy(ArquivoDaConstrucao("QUENZO_HELP_FILE", QUENZO_HELP_FILE), Programa() + "quenzo.HLP"));
    }

    // The assignment builds the new window before it destroys an old one. Tests that start more
    // than once therefore reset janela first, so that two windows never share the global game
    // state.
    void Inicia()
    {
        janela = std::make_unique<TFTabuleiro>(Programa());
        // The tests drive the clock tick by tick. A real tick, which a slow run (under the
        // memory checker) can let in whenever events are handled, would be one too many.
        if (janela->Contador)
            janela->Contador->blockSignals(true);
    }

    // A game running with the program's files in place, the window shown.
    void IniciaJogo()
    {
        // The files come before the window because start-up looks for the module while the window
        // is being built. The help file is not needed to start; a missing one is told when a topic
        // is opened.
        CopiaModulo();
        CopiaAjuda();
        Inicia();
        ASSERT_TRUE(janela->Iniciado());
        janela->show();
        // The click helper needs the native window handle and the screen comparison needs painted
        // content, so no test goes on before the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    // A click as the window system delivers it, to whatever lies at that point of the
    // client area.
    void Clica(QPoint ondeNoQuadro)
    {
        // Board coordinates are turned into window coordinates, as the board need not start at the
        // window's corner. Sending the click to the window handle instead of a widget leaves the
        // choice of receiver to Qt, so a cover lying over the board really takes it.
        const QPoint ondeNaJanela = janela->Quadro->mapTo(janela.get(), ondeNoQuadro);
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, ondeNaJanela);
    }
    // Aims at the middle of the face, not of the tile. With a 46 x 56 tile the offset is (26, 25),
    // and the 40 x 50 face starts 6 pixels from the left, so its centre is 6 + 20 = 26 across and
    // 25 down. Slot 143 at (288, 209) is clicked at (314, 234).
    void ClicaPeca(TSlotIndex s) { Clica(PosicaoPeca(s) + QPoint(LarguraPeca / 2 + 3, AlturaPeca / 2 - 3)); }

    // Even panels hold captions and odd ones values: 1 the possible moves, 3 the moves made, 5 the
    // tiles left, 7 the time, 9 the family of the selected tile.
    QString Painel(int i) const { return janela->Paineis[std::size_t(i)]->text(); }

    // A free pair on the board, slot order.
    std::pair<TSlotIndex, TSlotIndex> ParLivre() const
    {
        // Tries the pairs with i < j in rising order and returns the first whose tiles are both
        // free and match. As the deal is pinned, a test gets the same pair in each run.
        for (int i = 0; i < SlotCount; ++i)
            for (int j = i + 1; j < SlotCount; ++j)
                if (PecaLivre(TSlotIndex(i)) && PecaLivre(TSlotIndex(j)) && Combinam(TSlotIndex(i), TSlotIndex(j), GameState.Faces))
                    return {TSlotIndex(i), TSlotIndex(j)};
        // No free pair. Callers assert against NoSlot before they use the result as board
        // positions.
        return {NoSlot, NoSlot};
    }

    // Calls the tick handler directly, with no waiting. A tick stands for half a second: the first
    // shows 00:00 and the third 00:01.
    void Tiques(int n)
    {
        for (int i = 0; i < n; ++i)
            janela->ContadorTimer();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TFTabuleiro> janela;
    std::vector<TMensagem> mensagens;
    // Empty unless a test sets it; runs inside the message stub, after the message is recorded.
    std::function<void()> aoMostrarMensagem;
};

TEST_F(WindowTest, StartUpWithTheModuleDealsARunningGame)
{
    CopiaModulo();
    CopiaAjuda();
    Inicia();
    ASSERT_TRUE(janela->Iniciado());
    EXPECT_EQ(Painel(7), "");   // until the first tick
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(janela->windowTitle(), Titulo);
    // Both sides are made canonical, so a trailing slash or a symbolic link on the way to the
    // temporary folder does not make equal folders look different.
    EXPECT_EQ(QFileInfo(QString::fromStdString(GameState.BasePath)).canonicalFilePath(),
              QFileInfo(pasta.path()).canonicalFilePath());
    // The height is the sum of the three strips: 44 for the control bar, 425 for the board and 21
    // for the status bar make 490.
    EXPECT_EQ(janela->Quadro->size(), QSize(617, 490));

    // The first start creates both ranking files, empty, beside the program.
    EXPECT_EQ(QFileInfo(Programa() + "Wrank.txt").size(), 0);
    EXPECT_EQ(QFileInfo(Programa() + "Lrank.txt").size(), 0);

    // The art is cut into the window's own pictures.
    EXPECT_EQ(janela->BmpFaces[41].size(), QSize(40, 50));
    // The bases are indexed by slot state, 0 for a plain tile and 1 for a selected one; index 2 is
    // the last of them, as 41 is the last of the 42 faces.
    EXPECT_EQ(janela->BmpBases[2].size(), QSize(46, 56));
    EXPECT_FALSE(janela->BmpFundo.isNull());
    EXPECT_FALSE(janela->FiguraBarra().isNull());

    for (int s = 0; s < SlotCount; ++s) {
        const TImagemPeca* peca = janela->ImgPecas[std::size_t(s)];
        ASSERT_NE(peca, nullptr);
        EXPECT_TRUE(peca->Visivel()) << s;
        EXPECT_EQ(peca->Slot(), s);
        EXPECT_EQ(peca->Retangulo(), QRect(PosicaoPeca(TSlotIndex(s)), QSize(46, 56))) << s;
        EXPECT_FALSE(peca->Figura().isNull()) << s;
    }
    // The loop above takes its expected places from PosicaoPeca itself. These two literal points
    // tie the layout to real pixels, so a shift of the whole board would show.
    EXPECT_EQ(PosicaoPeca(0), QPoint(484, 58));
    EXPECT_EQ(PosicaoPeca(143), QPoint(288, 209));

    EXPECT_EQ(Painel(0), "Possibilidades:");
    // The number depends on the deal, so the panel is compared with the rules' own count and not
    // with a literal.
    EXPECT_EQ(Painel(1), QString::number(ContaJogadas(false, GameState.Faces)));
    EXPECT_EQ(Painel(3), "0");
    EXPECT_EQ(Painel(5), "144");
    EXPECT_EQ(Painel(9), "");

    EXPECT_TRUE(janela->Contador->isActive());
    // Two ticks to a second; the tick counts in the other tests rest on this interval.
    EXPECT_EQ(janela->Contador->interval(), 500);
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(janela->Panel1->isVisible());
    EXPECT_TRUE(janela->Desordenar1->isEnabled());
    EXPECT_TRUE(janela->Dica1->isEnabled());
    EXPECT_FALSE(janela->Desfazer1->isEnabled());
    EXPECT_FALSE(janela->BDesfazer->isEnabled());

    // The cursor that shows at points of the client area: the program's own, with their
    // hot spots, and the ordinary arrow over the tool bar's gaps and the status bar.
    janela->Pausa1->trigger();
    // The hot spot is compared for bitmap cursors alone, so the arrow rows leave it empty. The
    // divider point is x = 13 + 62 + 3 = 78: the tool bar starts at 13, its first button ends
    // before 75 and the second starts at 13 + 72 = 85, so 78 falls between them.
    const struct {
        QPoint Ponto;
        Qt::CursorShape Forma;
        QPoint PontoQuente;
    } cursores[] = {
        {{30, 20}, Qt::BitmapCursor, {5, 0}},             // BNovo
        {{500, 20}, Qt::BitmapCursor, {5, 0}},            // BSair
        {{13 + 62 + 3, 20}, Qt::ArrowCursor, {}},         // the divider after BNovo
        {{600, 20}, Qt::ArrowCursor, {}},                 // right of the tool bar
        {{5, 1}, Qt::ArrowCursor, {}},                    // above the tool bar
        {{50, 480}, Qt::ArrowCursor, {}},                 // a status panel
        {{300, 470}, Qt::ArrowCursor, {}},
        {{300, 300}, Qt::BitmapCursor, {10, 15}},          // the pause cover
    };
    const auto CursorEm = [this](QPoint p) {
        QWidget* alvo = janela->Quadro->childAt(p);
        // childAt gives null where no child lies; the board's own cursor then counts.
        return (alvo ? alvo : janela->Quadro)->cursor();
    };
    for (const auto& c : cursores) {
        SCOPED_TRACE(testing::Message() << c.Ponto.x() << "," << c.Ponto.y());
        const QCursor cursor = CursorEm(c.Ponto);
        EXPECT_EQ(cursor.shape(), c.Forma);
        if (c.Forma == Qt::BitmapCursor) {
            EXPECT_EQ(cursor.hotSpot(), c.PontoQuente);
        }
    }
    // The pause is lifted first, since childAt would otherwise find the cover at these points and
    // not the board.
    janela->Pausa1->trigger();
    // The board, on a tile, on its background and on the board's edges.
    for (const QPoint p : {PosicaoPeca(143) + QPoint(20, 20), QPoint(2, 100), QPoint(612, 46), QPoint(300, 467)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        const QCursor cursor = CursorEm(p);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    }
}

// Start-up must end in exactly one message and a window that reports itself not started, whether
// the module is absent or present with unusable content. Both rounds share one fixture, so each
// rebuilds the folder and the global state by hand.
TEST_F(WindowTest, StartUpWithoutAUsableModuleEndsWithTheMessage)
{
    struct TCaso {
        const char* Nome;
        QByteArray Conteudo;   // empty: no file at all
    };
    const TCaso casos[] = {
        {"missing", {}},
        {"not a module", QByteArray("MZ this is not a resource module")},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Emptied and made again under the same path, because the ranking files written in the
        // round before must not help this one.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        mensagens.clear();
        ZeraGameState();
        DefineTituloAplicacao(QString::fromLatin1(NomePrograma));
        if (!caso.Conteudo.isEmpty()) {
            QFile arquivo(Programa() + "Vardelo.dll");
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(caso.Conteudo);
        }
        Inicia();
        EXPECT_FALSE(janela->Iniciado());
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].Titulo, Titulo);
        EXPECT_EQ(mensagens[0].Texto, TextoErroModulo);
        // The rankings were loaded before the module was looked for.
        EXPECT_TRUE(QFileInfo::exists(Programa() + "Wrank.txt"));
        // The timer object exists even when the start failed; it is just not running.
        EXPECT_FALSE(janela->Contador->isActive());
        janela.reset();
    }
}

// The order under test is: the read fails, the message is shown, then the empty files are written.
// The obstacle is taken away from inside the message, so the read has already failed but the write
// succeeds and no second message comes.
TEST_F(WindowTest, UnreadableRankingsAreResetAndTheGameStarts)
{
    CopiaModulo();
    // A directory under the file's name makes opening it as a file fail whatever the user's
    // rights, so this works for the superuser too.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("Wrank.txt"));
    // Answering the message makes the files writable again, so the reset goes through.
    aoMostrarMensagem = [this] { QDir(Programa() + "Wrank.txt").removeRecursively(); };
    Inicia();
    EXPECT_TRUE(janela->Iniciado());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].Titulo, Titulo);
    EXPECT_EQ(mensagens[0].Texto, TextoErroRankings);
    EXPECT_EQ(QFileInfo(Programa() + "Wrank.txt").size(), 0);
    EXPECT_EQ(QFileInfo(Programa() + "Lrank.txt").size(), 0);
    EXPECT_EQ(RankingTables.WinnerCount, 0);
}

TEST_F(WindowTest, RankingsThatCannotBeRewrittenLeaveDefaultRankingsAndAPlayableGame)
{
    CopiaModulo();
    // A directory where the winners file belongs can be neither read nor written.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("Wrank.txt"));
    QFile perdedores(Programa() + "Lrank.txt");
    ASSERT_TRUE(perdedores.open(QIODevice::WriteOnly));
    // A losers file holding one raw record. The test expects LoserCount to be 0 afterwards, so a
    // failure on the winners file must throw away the losers as well.
    TLoserEntry entrada;
    entrada.Nome.Length = 3;
    entrada.Pecas = 8;
    perdedores.write(reinterpret_cast<const char*>(&entrada), sizeof entrada);
    // Closing writes the buffered record to disk before the window reads the file.
    perdedores.close();

    Inicia();
    // One message for the failed read and one for the failed rewrite, in that order.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].Texto, TextoErroRankings);
    // Only the start of the text is compared, and the full text is printed on failure.
    EXPECT_TRUE(mensagens[1].Texto.startsWith("Ocorreu um erro ao tentar gravar os rankings.")) << mensagens[1].Texto.toStdString();
    EXPECT_EQ(mensagens[1].Titulo, Titulo);
    EXPECT_TRUE(janela->Iniciado());
    EXPECT_EQ(RankingTables.WinnerCount, 0);
    EXPECT_EQ(RankingTables.LoserCount, 0);
    EXPECT_EQ(GameState.Remaining, 144);
    EXPECT_TRUE(janela->Contador->isActive());
}

// A program directory nobody may write to: the recovery cannot rewrite the rankings, the
// game still starts and can be played, and closing the ranking window tells that the save
// failed and closes all the same.
// Installed where the player may not write, the game keeps its rankings in the player's
// data folder: no message at start, and the ranking window's closing writes them there.
TEST_F(WindowTest, AReadOnlyProgramDirectoryKeepsTheRankingsInThePlayersDataFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "directory permissions do not stop the superuser; the suite runs this again unprivileged";
    QTemporaryDir casa;
    const TVariavel dados("XDG_DATA_HOME", nullptr);
    // Without XDG_DATA_HOME the data folder falls back to .local/share under HOME. HOME points at
    // a throwaway folder, so the rankings of whoever runs the tests are not touched.
    const TVariavel home("HOME", QFile::encodeName(casa.path()).constData());
    CopiaModulo();
    CopiaAjuda();
    // Must follow the copies, which need write permission. The execute bit on a directory allows
    // opening files inside it, so the module can still be loaded while no file can be created.
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Gives write permission back when the test ends, also when an ASSERT returns early. Without
    // it the temporary folder could not delete its own contents.
    struct TDevolvePermissoes {
        QString Pasta;
        ~TDevolvePermissoes() { QFile::setPermissions(Pasta, QFile::permissions(Pasta) | QFileDevice::WriteOwner); }
    } devolve{pasta.path()};

    Inicia();
    // The text after << is evaluated only when the check fails, and then there is a first message
    // to read.
    EXPECT_TRUE(mensagens.empty()) << mensagens[0].Texto.toStdString();
    ASSERT_TRUE(janela->Iniciado());
    const QString jogador = casa.path() + "/.local/share/quenzo/";
    EXPECT_EQ(QFileInfo(jogador + "Wrank.txt").size(), 0);
    // Set straight in the global table, as only the number of records matters here: one winner
    // makes a file of 28 bytes.
    RankingTables.WinnerCount = 1;
    Dialogos().Executa = [](QDialog& dialogo) {
        // Queued, so it fires once exec() below runs its event loop; accepting before exec() would
        // not close the dialog. The dialog is the timer's context, so the call is dropped if the
        // dialog is gone.
        QTimer::singleShot(0, &dialogo, [&dialogo] { dialogo.accept(); });
        return dialogo.exec();
    };
    janela->Ranking1->trigger();
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(QFileInfo(jogador + "Wrank.txt").size(), 28);
    EXPECT_EQ(QFileInfo(jogador + "Lrank.txt").size(), 0);
    EXPECT_FALSE(QFileInfo::exists(Programa() + "Wrank.txt"));
}

// With no data folder either (no home to make it in), the game is still played, and the
// failures are told.
TEST_F(WindowTest, AReadOnlyProgramDirectoryWithoutADataFolderLeavesAPlayableGameAndFailsSavesVisibly)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "directory permissions do not stop the superuser; the suite runs this again unprivileged";
    const TVariavel dados("XDG_DATA_HOME", nullptr);
    // A home that does not exist and that an ordinary user cannot create at the root, so the
    // fallback folder fails too.
    const TVariavel home("HOME", "/nonexistent");
    CopiaModulo();
    CopiaAjuda();
    // Read and enter for all, write for nobody.
    const QFileDevice::Permissions soLeitura = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), soLeitura));
    struct TDevolvePermissoes {
        QString Pasta;
        ~TDevolvePermissoes() { QFile::setPermissions(Pasta, QFile::permissions(Pasta) | QFileDevice::WriteOwner); }
    } devolve{pasta.path()};

    Inicia();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].Texto, TextoErroRankings);
    EXPECT_TRUE(mensagens[1].Texto.startsWith("Ocorreu um erro ao tentar gravar os rankings.")) << mensagens[1].Texto.toStdString();
    ASSERT_TRUE(janela->Iniciado());
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));

    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot);
    ClicaPeca(a);
    ClicaPeca(b);
    // 144 tiles less the pair just clicked: the failed ranking files do not touch the game itself.
    EXPECT_EQ(GameState.Remaining, 142);

    mensagens.clear();
    bool fechou = false;
    Dialogos().Executa = [&fechou](QDialog& dialogo) {
        QTimer::singleShot(0, &dialogo, [&dialogo] { dialogo.accept(); });
        const int resultado = dialogo.exec();
        // Read after exec() returns, so it tells that the ranking window closed although its save
        // failed.
        fechou = !dialogo.isVisible();
        return resultado;
    };
    janela->Ranking1->trigger();
    EXPECT_TRUE(fechou);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_FALSE(mensagens[0].Texto.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Programa() + "Wrank.txt"));
    // Opening the ranking window pauses the game; a failed save must not leave it paused.
    EXPECT_FALSE(GameState.Paused);
}

TEST_F(WindowTest, AClickOnAFreeTileSelectsItAndShowsItsFamily)
{
    IniciaJogo();
    // The top tile is always free.
    ClicaPeca(143);
    EXPECT_EQ(GameState.Selected, 143);
    EXPECT_EQ(GameState.States[143], ssSelected);
    EXPECT_EQ(Painel(9), QString::fromStdString(NomeFamilia(143)));
    EXPECT_FALSE(Painel(9).isEmpty());
    // Drawn on the selected base, composed when the state changed.
    EXPECT_EQ(janela->ImgPecas[143]->Figura().toImage().convertToFormat(QImage::Format_ARGB32),
              CompoePeca(janela->BmpBases[1], janela->BmpFaces[GameState.Faces[143]]));

    // A tile under the top one is not free: the selection goes.
    EXPECT_FALSE(PecaLivre(139));
    // Calls the handler directly, so the covered tile gets the click whatever lies over it on the
    // screen.
    janela->ImgPecasClick(janela->ImgPecas[139]);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_EQ(Painel(9), "");
    EXPECT_EQ(janela->ImgPecas[143]->Figura().toImage().convertToFormat(QImage::Format_ARGB32),
              CompoePeca(janela->BmpBases[0], janela->BmpFaces[GameState.Faces[143]]));
}

// Hit testing goes by the tile's rectangle and its place in front, not by whether the pixel is
// opaque. Otherwise a click on a transparent corner would fall through to a tile of the layer
// below.
TEST_F(WindowTest, AClickGoesToTheFrontMostTileEvenOnItsSeeThroughCorner)
{
    IniciaJogo();
    // Each corner of the top tile's rectangle lies over a tile of layer 3.
    const QPoint canto = PosicaoPeca(143);
    // The last pixel is at width - 1 and height - 1: for the tile at (288, 209) the far corner is
    // (333, 264), and (334, 265) would already lie outside.
    const QPoint cantos[] = {canto, canto + QPoint(LarguraPeca - 1, 0), canto + QPoint(0, AlturaPeca - 1),
                             canto + QPoint(LarguraPeca - 1, AlturaPeca - 1)};
    for (const QPoint& p : cantos)
        EXPECT_EQ(janela->Quadro->PecaEm(p), janela->ImgPecas[143]) << p.x() << "," << p.y();
    Clica(canto + QPoint(1, 1));
    EXPECT_EQ(GameState.Selected, 143);
}

TEST_F(WindowTest, AMatchingPairLeavesTheBoardAndUndoBringsItBack)
{
    IniciaJogo();
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot) << "the pinned deal offers no free pair";
    ClicaPeca(a);
    ClicaPeca(b);
    EXPECT_EQ(GameState.States[a], ssRemoved);
    EXPECT_EQ(GameState.States[b], ssRemoved);
    EXPECT_FALSE(janela->ImgPecas[a]->Visivel());
    EXPECT_FALSE(janela->ImgPecas[b]->Visivel());
    EXPECT_EQ(Painel(3), "1");
    EXPECT_EQ(Painel(5), "142");
    EXPECT_EQ(Painel(9), "");
    EXPECT_TRUE(janela->Desfazer1->isEnabled());
    EXPECT_TRUE(janela->BDesfazer->isEnabled());

    janela->Desfazer1->trigger();
    EXPECT_TRUE(janela->ImgPecas[a]->Visivel());
    EXPECT_TRUE(janela->ImgPecas[b]->Visivel());
    // The first tile was drawn as selected when the second was clicked, so undo has to bring it
    // back on the plain base and not just show its last picture.
    EXPECT_EQ(janela->ImgPecas[a]->Figura().toImage().convertToFormat(QImage::Format_ARGB32),
              CompoePeca(janela->BmpBases[0], janela->BmpFaces[GameState.Faces[a]]));
    EXPECT_EQ(Painel(3), "0");
    EXPECT_EQ(Painel(5), "144");
    EXPECT_FALSE(janela->Desfazer1->isEnabled());
    EXPECT_FALSE(janela->BDesfazer->isEnabled());
}

// Each of the three commands makes the game unranked: the panel turns to dashes, the timer stops
// and the counted time stays as it was. A fresh window is built for each, because the effect lasts
// for the rest of a game.
TEST_F(WindowTest, HintShuffleAndUndoStopTheClockForGood)
{
    const char* comandos[] = {"Dica1", "Desordenar1", "Desfazer1"};
    for (const char* nome : comandos) {
        SCOPED_TRACE(nome);
        mensagens.clear();
        // The old window goes before its folder is emptied and before the next one is built on the
        // same global state.
        janela.reset();
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        ZeraGameState();
        DefineTituloAplicacao(QString::fromLatin1(NomePrograma));
        IniciaJogo();
        Tiques(3);
        EXPECT_EQ(Painel(7), "00:01");
        QAction* acao = janela->Dica1;
        if (std::string(nome) == "Desordenar1") {
            acao = janela->Desordenar1;
        } else if (std::string(nome) == "Desfazer1") {
            // Undo is disabled until a pair has left the board, so this round removes one first.
            const auto [a, b] = ParLivre();
            ASSERT_NE(a, NoSlot);
            ClicaPeca(a);
            ClicaPeca(b);
            acao = janela->Desfazer1;
        }
        ASSERT_TRUE(acao->isEnabled());
        acao->trigger();
        EXPECT_EQ(Painel(7), "--:--");
        EXPECT_FALSE(janela->Contador->isActive());
        EXPECT_TRUE(GameState.Unranked);
        // Only the display turns to dashes; the second reached by the three ticks is kept.
        EXPECT_EQ(GameState.Seconds, 1);

        // Pausing and resuming never restarts a stopped clock.
        janela->Pausa1->trigger();
        // The action is a toggle: the first trigger pauses, this one resumes.
        janela->Pausa1->trigger();
        EXPECT_FALSE(janela->Contador->isActive());
        EXPECT_EQ(Painel(7), "--:--");
    }
}

TEST_F(WindowTest, PauseCoversTheBoardAndFreezesTheGame)
{
    IniciaJogo();
    Tiques(14);   // 00:07
    janela->Pausa1->trigger();
    EXPECT_TRUE(GameState.Paused);
    EXPECT_TRUE(janela->Pausa1->isChecked());
    EXPECT_TRUE(janela->BPausa->isChecked());
    EXPECT_TRUE(janela->Panel1->isVisible());
    // The cover runs from y = 44 to 44 + 425 = 469, where the status bar begins, so it hides the
    // whole board and leaves the tool bar within reach.
    EXPECT_EQ(janela->Panel1->geometry(), QRect(0, 44, 617, 425));
    EXPECT_EQ(janela->Panel1->text(), QString::fromUtf8("Jogo paralizado"));
    EXPECT_FALSE(janela->Contador->isActive());
    for (QAction* acao : {janela->Desordenar1, janela->Dica1, janela->Desfazer1})
        EXPECT_FALSE(acao->isEnabled()) << acao->text().toStdString();
    for (QToolButton* botao : {janela->BDesordenar, janela->BDica, janela->BDesfazer})
        EXPECT_FALSE(botao->isEnabled());
    // A new game may be started from the pause, unlike the three commands that act on the covered
    // tiles.
    EXPECT_TRUE(janela->Novo1->isEnabled());

    // The cover takes the click; no tile beneath it can be reached.
    EXPECT_EQ(janela->Quadro->childAt(PosicaoPeca(143) + QPoint(20, 20)), janela->Panel1);
    ClicaPeca(143);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_EQ(GameState.States[143], ssNormal);

    // The keyboard reaches the disabled commands no more than the mouse.
    QApplication::setActiveWindow(janela.get());
    // Shortcuts of a window work only while it is active, so without this wait the key presses
    // below could be lost and the F5 check would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QTest::keyClick(janela.get(), Qt::Key_F5);
    // F5 is the hint, which marks a game unranked; the flag staying false shows that the disabled
    // command did not run.
    EXPECT_FALSE(GameState.Unranked);

    QTest::keyClick(janela.get(), Qt::Key_F4);
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(janela->Panel1->isVisible());
    EXPECT_TRUE(janela->Contador->isActive());
    EXPECT_TRUE(janela->Desordenar1->isEnabled());
    EXPECT_TRUE(janela->Dica1->isEnabled());
    EXPECT_FALSE(janela->Desfazer1->isEnabled());   // nothing to undo yet
    EXPECT_EQ(Painel(7), "00:07");
    Tiques(2);
    EXPECT_EQ(Painel(7), "00:08");
}

// The old game is left with a removed pair, a clock stopped for good by the hint, and a pause. A
// new game has to clear all three, which shows that stopping the clock binds only the game it
// happened in.
TEST_F(WindowTest, NewGameWhilePausedStartsARunningGame)
{
    IniciaJogo();
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot);
    ClicaPeca(a);
    ClicaPeca(b);
    janela->Dica1->trigger();   // unranked
    janela->Pausa1->trigger();
    ASSERT_TRUE(GameState.Paused);

    janela->Novo1->trigger();
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(GameState.Unranked);
    EXPECT_FALSE(janela->Pausa1->isChecked());
    EXPECT_FALSE(janela->Panel1->isVisible());
    EXPECT_TRUE(janela->Contador->isActive());
    EXPECT_TRUE(janela->ImgPecas[a]->Visivel());
    EXPECT_EQ(Painel(3), "0");
    EXPECT_EQ(Painel(5), "144");
    // Empty and not 00:00, as after start-up; the first tick writes the time.
    EXPECT_EQ(Painel(7), "");
    EXPECT_FALSE(janela->Desfazer1->isEnabled());
    EXPECT_TRUE(janela->Dica1->isEnabled());
    Tiques(1);
    EXPECT_EQ(Painel(7), "00:00");
}

TEST_F(WindowTest, EscClosesTheWindowAtOnce)
{
    IniciaJogo();
    janela->Pausa1->trigger();   // also while paused
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    // Closing hides the window; the fixture still owns the object, so it can be asked.
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(WindowTest, TheClockShowsMinutesAndSecondsAndHoldsAt6059)
{
    IniciaJogo();
    struct TCaso {
        int Segundos;
        const char* Texto;
    };
    // The times must rise, since the loop below only adds the ticks still lacking. From 60 minutes
    // on nothing is carried into hours: 3600 seconds show as 60:00.
    const TCaso casos[] = {
        {0, "00:00"}, {9, "00:09"}, {10, "00:10"}, {59, "00:59"}, {60, "01:00"},
        {600, "10:00"}, {3599, "59:59"}, {3600, "60:00"}, {3659, "60:59"},
    };
    int tiques = 0;
    // Only the time panel is written by a tick.
    janela->Paineis[PainelPossibilidades]->setText("sentinela");
    for (const TCaso& caso : casos) {
        // The first tick shows 00:00; the second of s seconds comes with tick 2s + 1.
        const int alvo = 2 * caso.Segundos + 1;
        Tiques(alvo - tiques);
        tiques = alvo;
        EXPECT_EQ(Painel(PainelTempo), caso.Texto) << caso.Segundos;
        EXPECT_EQ(GameState.TimeText.str(), caso.Texto);
    }
    EXPECT_EQ(Painel(PainelPossibilidades), "sentinela");

    // Past 60:59 the clock stands still and the game keeps its ranking.
    Tiques(1000);
    EXPECT_EQ(Painel(PainelTempo), "60:59");
    EXPECT_EQ(GameState.Minutes, 60);
    EXPECT_EQ(GameState.Seconds, 59);
    EXPECT_FALSE(GameState.Unranked);
}

TEST_F(WindowTest, RankingAndAboutPauseTheGameWhileOpenAndLeaveItRunning)
{
    IniciaJogo();
    std::vector<std::string> abertas;
    bool pausadoDentro = false;
    // Nothing is opened. The stub notes the dialog's class and, at the moment it would be showing,
    // whether the game is paused, the cover is up and the timer stopped; then it returns at once
    // as if the dialog had been dismissed.
    Dialogos().Executa = [&](QDialog& dialogo) {
        abertas.push_back(dialogo.metaObject()->className());
        pausadoDentro = GameState.Paused && !janela->Panel1->isHidden() && !janela->Contador->isActive();
        return 0;
    };
    struct TCaso {
        QAction* Acao;
        const char* Janela;
    };
    const TCaso casos[] = {{janela->Ranking1, "TFRanking"}, {janela->Sobre1, "TFSobre"}};
    for (const TCaso& caso : casos) {
        // A pause made before the window opened is not restored: both rounds end with a running
        // game. That also lets the next round start from a running game without any reset.
        for (bool pausadoAntes : {false, true}) {
            SCOPED_TRACE(std::string(caso.Janela) + (pausadoAntes ? " paused before" : " running before"));
            if (pausadoAntes)
                janela->Pausa1->trigger();
            abertas.clear();
            pausadoDentro = false;
            caso.Acao->trigger();
            ASSERT_EQ(abertas.size(), 1u);
            EXPECT_EQ(abertas[0], caso.Janela);
            EXPECT_TRUE(pausadoDentro);
            EXPECT_FALSE(GameState.Paused);
            EXPECT_FALSE(janela->Panel1->isVisible());
            EXPECT_TRUE(janela->Contador->isActive());
        }
    }
}

TEST_F(WindowTest, ClearingTheBoardEntersTheWinnerIntoTheRanking)
{
    IniciaJogo();
    TSlotIndex par = NoSlot;
    // Looks for a partner of the top tile. The bound of 143 leaves out the tile itself, and the
    // loop stops at the first match.
    for (int s = 0; s < 143 && par == NoSlot; ++s)
        if (Combinam(143, TSlotIndex(s), GameState.Faces))
            par = TSlotIndex(s);
    ASSERT_NE(par, NoSlot);
    // Only the last pair is left on the board.
    for (int s = 0; s < SlotCount; ++s)
        if (s != 143 && s != par)
            MudaEstado(TSlotIndex(s), ssRemoved);
    // The states were changed directly, past the code that counts moves, so the counters are set
    // to fit: 142 removed tiles are 71 pairs, and 2 tiles remain.
    GameState.Moves = 71;
    GameState.Remaining = 2;
    // 167 ticks, the one that shows second 83. They come before the last move, because the time
    // reached then is what enters the ranking, in seconds: 60 + 23 = 83.
    Tiques(2 * 83 + 1);   // 01:23

    std::vector<QString> perguntas;
    std::vector<std::string> abertas;
    // Answers the question for the winner's name without opening a window, and keeps the title to
    // show that it was asked once.
    Dialogos().PedeTexto = [&](QWidget*, const QString& titulo, const QString&) -> std::optional<QString> {
        perguntas.push_back(titulo);
        return QStringLiteral("Ana");
    };
    Dialogos().Executa = [&](QDialog& dialogo) {
        abertas.push_back(dialogo.metaObject()->className());
        return 0;
    };
    ClicaPeca(143);
    Clica(PosicaoPeca(par) + QPoint(LarguraPeca / 2 + 3, AlturaPeca / 2 - 3));
    EXPECT_EQ(GameState.Remaining, 0);
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0], QStringLiteral("Novo recorde!!"));
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0], "TFRanking");
    ASSERT_EQ(RankingTables.WinnerCount, 1);
    // The name is a character array with its length beside it, so the string is built from the
    // length and not from a terminating zero.
    EXPECT_EQ(std::string(RankingTables.Winners[0].Nome.Chars, RankingTables.Winners[0].Nome.Length), "Ana");
    EXPECT_EQ(RankingTables.Winners[0].Tempo, 83);
    EXPECT_EQ(Painel(PainelTempo), "--:--");
    EXPECT_EQ(Painel(PainelPossibilidades), "0");
    EXPECT_FALSE(janela->Contador->isActive());
}

// Works on two small made-up pictures, with no window or module. A 40 x 50 face lands on a 46 x 56
// base 6 pixels from the left and at the top, so it covers x 6 to 45 and y 0 to 49.
TEST_F(WindowTest, ComposingATileLeavesOutBlackAndShowsLimeAsSeeThrough)
{
    QImage base(LarguraPeca, AlturaPeca, QImage::Format_RGB32);
    base.fill(qRgb(200, 180, 150));
    base.setPixel(0, 55, qRgb(0, 0, 0));         // black base: the board shows
    base.setPixel(1, 55, qRgb(0, 255, 0));       // lime: see-through as well
    QImage face(LarguraFace, AlturaFace, QImage::Format_RGB32);
    face.fill(qRgb(10, 20, 30));
    face.setPixel(0, 0, qRgb(0, 0, 0));          // black face: the base shows

    const QImage peca = CompoePeca(base, face);
    // A value of 0 has alpha 0 too, so the pixel is fully transparent and not opaque black.
    EXPECT_EQ(peca.pixel(0, 55), 0u);
    EXPECT_EQ(peca.pixel(1, 55), 0u);
    // The face's black pixel (0, 0) lands here and lets the base through; its neighbour at (7, 0)
    // is drawn.
    EXPECT_EQ(peca.pixel(6, 0), qRgb(200, 180, 150));
    EXPECT_EQ(peca.pixel(7, 0), qRgb(10, 20, 30));
    // The last pixel of the face, 6 + 39 across and 49 down. The two checks that follow lie just
    // outside it, one column to the left and one row below, where the base must remain.
    EXPECT_EQ(peca.pixel(45, 49), qRgb(10, 20, 30));
    EXPECT_EQ(peca.pixel(5, 0), qRgb(200, 180, 150));
    EXPECT_EQ(peca.pixel(45, 50), qRgb(200, 180, 150));
}

// The board as it must look, from the art alone: the background repeated from the
// corner, then every tile on the board in slot order, composed from its state and face.
QImage QuadroEsperado(const TFTabuleiro& janela)
{
    QImage quadro(LarguraCliente, AlturaCliente, QImage::Format_RGB32);
    QPainter painter(&quadro);
    painter.drawImage(0, 0, Ladrilha(janela.BmpFundo.toImage(), quadro.size()));
    // Slot order matters: where tiles overlap, the later one covers the earlier. Removed slots are
    // skipped, as their state has no base picture.
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.States[s] != ssRemoved)
            painter.drawImage(PosicaoPeca(TSlotIndex(s)),
                              CompoePeca(janela.BmpBases[GameState.States[s]], janela.BmpFaces[GameState.Faces[s]]));
    return quadro;
}

// Pixels of the board area (between the tool bar area and the status bar) that differ.
int PixelsDiferentes(const QImage& visto, const QImage& esperado)
{
    // The colours are compared without the alpha byte, since a screen grab and a drawn image may
    // fill it differently. Zero means the same picture.
    int diferentes = 0;
    for (int y = AlturaBarraControle; y < TopoStatus; ++y)
        for (int x = 0; x < LarguraCliente; ++x)
            diferentes += (visto.pixel(x, y) & RGB_MASK) != (esperado.pixel(x, y) & RGB_MASK);
    return diferentes;
}

TEST_F(WindowTest, TheBoardShowsTheTilesInSlotOrderAndRepaintsWhatChanges)
{
    IniciaJogo();
    // What the window system has on screen, made of the board's partial repaints, and a
    // whole repaint of the board.
    const auto NaTela = [this] {
        // Lets pending paint events run, so the grab shows what the partial repaints left on the
        // screen.
        QApplication::processEvents();
        const QPoint origem = janela->Quadro->mapTo(janela.get(), QPoint(0, 0));
        return janela->screen()->grabWindow(janela->winId()).toImage().copy(QRect(origem, janela->Quadro->size()));
    };
    // Checks the same expected picture twice. The screen grab finds areas that changed but were
    // not repainted; the board's own grab, a full repaint, finds tiles drawn wrongly. A stale area
    // would pass the second check alone.
    const auto Confere = [&](const char* quando) {
        SCOPED_TRACE(quando);
        const QImage esperado = QuadroEsperado(*janela);
        EXPECT_EQ(PixelsDiferentes(NaTela(), esperado), 0);
        EXPECT_EQ(PixelsDiferentes(janela->Quadro->grab().toImage(), esperado), 0);
    };
    Confere("after start-up");
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot);
    ClicaPeca(143);
    Confere("a tile selected");
    ClicaPeca(a);
    ClicaPeca(b);
    Confere("a pair removed");
    janela->Dica1->trigger();
    Confere("a hint");
    janela->Desfazer1->trigger();
    Confere("the pair undone");
    janela->Desordenar1->trigger();
    Confere("a shuffle");
    janela->Pausa1->trigger();
    janela->Novo1->trigger();
    Confere("a new game from the pause");
}

TEST_F(WindowTest, TheBackgroundIsRepeatedFromTheCornerUnderTheBoard)
{
    // Each of the six pixels gets its own colour, red 0, 40 or 80 by column and green 0 or 100 by
    // row, so a shift by a single pixel shows.
    QImage peca(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            peca.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
    // 7 x 5 is no multiple of 3 x 2, so the cut pieces at the right and bottom edges are checked
    // too: pixel (6, 4) must equal the piece's (0, 0).
    const QImage ladrilhos = Ladrilha(peca, QSize(7, 5));
    ASSERT_EQ(ladrilhos.size(), QSize(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(ladrilhos.pixel(x, y), peca.pixel(x % 3, y % 2)) << x << "," << y;

    // On the board, wherever no tile, tool bar or status bar lies.
    IniciaJogo();
    const QImage quadro = janela->Quadro->grab().toImage();
    const QImage fundo = janela->BmpFundo.toImage();
    for (const QPoint ponto : {QPoint(1, 60), QPoint(2, 230), QPoint(3, 460), QPoint(600, 100), QPoint(612, 460)}) {
        // Guards the points themselves: if the layout moved a tile over one of them, the
        // comparison below would read the tile and not the background.
        for (const TImagemPeca* tile : janela->ImgPecas)
            ASSERT_FALSE(tile->Retangulo().contains(ponto)) << ponto.x() << "," << ponto.y();
        EXPECT_EQ(quadro.pixel(ponto), fundo.pixel(ponto.x() % fundo.width(), ponto.y() % fundo.height()))
            << ponto.x() << "," << ponto.y();
    }
}

TEST_F(WindowTest, MenuToolBarAndStatusBarAreLaidOutAsDesigned)
{
    IniciaJogo();
    struct TComando {
        QAction* Acao;
        QToolButton* Botao;
        const char* Texto;
        QKeySequence Atalho;
        int Esquerda;
        const char* Legenda;
    };
    // The left edges follow from buttons 62 wide with gaps between groups: Pausa starts at 62 + 10
    // = 72, Desordenar at 72 + 62 + 10 = 144, and Desfazer joins on at 144 + 62 = 206. The gap
    // after Ranking is 8, not 10: 340 + 62 + 8 = 410.
    const TComando comandos[] = {
        {janela->Novo1, janela->BNovo, "&Novo", QKeySequence(Qt::Key_F2), 0, "Novo jogo"},
        {janela->Pausa1, janela->BPausa, "&Pausa", QKeySequence(Qt::Key_F4), 72, "Pausa"},
        {janela->Desordenar1, janela->BDesordenar, "&Desordenar", QKeySequence(Qt::Key_F3), 144, "Desordenar"},
        {janela->Desfazer1, janela->BDesfazer, "Desfa&zer", QKeySequence(Qt::CTRL | Qt::Key_Z), 206, "Desfazer"},
        {janela->Dica1, janela->BDica, "D&ica", QKeySequence(Qt::Key_F5), 268, "Dica"},
        {janela->Ranking1, janela->ToolButton1, "&Ranking", QKeySequence(Qt::Key_F6), 340, "&Ranking"},
        {janela->Sobre1, janela->BSobre, "&Sobre", QKeySequence(Qt::Key_F1), 410, "Sobre"},
        {janela->Sair1, janela->BSair, "&Sair", QKeySequence(Qt::Key_Escape), 482, "Sair"},
    };
    const QPoint origemBarra = janela->ToolBar1->mapTo(janela->ControlBar1, QPoint(0, 0));
    EXPECT_EQ(origemBarra, QPoint(13, 2));
    EXPECT_EQ(janela->ControlBar1->geometry(), QRect(0, 0, 617, 44));
    for (const TComando& c : comandos) {
        SCOPED_TRACE(c.Legenda);
        EXPECT_EQ(c.Acao->text(), QString::fromUtf8(c.Texto));
        EXPECT_EQ(c.Acao->shortcut(), c.Atalho);
        // The shared action keeps menu entry and button in step when it is enabled, disabled or
        // checked. The caption is separate and may differ, as with "&Novo" and "Novo jogo".
        EXPECT_EQ(c.Botao->defaultAction(), c.Acao);
        EXPECT_EQ(c.Botao->text(), QString::fromUtf8(c.Legenda));
        EXPECT_EQ(c.Botao->geometry(), QRect(c.Esquerda, 0, 62, 36));
        EXPECT_EQ(c.Botao->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // The caption fits under the icon.
        QString legenda = c.Botao->text();
        // The mark for the underlined letter is not drawn, so it must not count in the width.
        legenda.remove(QLatin1Char('&'));
        EXPECT_LE(c.Botao->fontMetrics().horizontalAdvance(legenda), 62 - 4);
    }
    EXPECT_TRUE(janela->Pausa1->isCheckable());

    EXPECT_EQ(janela->StatusBar1->geometry(), QRect(0, 469, 617, 21));
    // The ten widths add up to 617, the full width of the client area.
    const int larguras[] = {100, 28, 80, 40, 70, 34, 60, 50, 70, 85};
    // Null stands for a value panel, whose text changes with the game and is not checked here.
    const char* rotulos[] = {"Possibilidades:", nullptr, "Jogadas:", nullptr, "Peças:", nullptr, "Tempo:", nullptr, "Família:", nullptr};
    int x = 0;
    for (int i = 0; i < PaineisStatus; ++i) {
        SCOPED_TRACE(i);
        const QLabel* painel = janela->Paineis[std::size_t(i)];
        EXPECT_EQ(painel->geometry(), QRect(x, 0, larguras[i], 21));
        EXPECT_EQ(painel->frameShadow() == QFrame::Sunken, i % 2 == 1);
        if (rotulos[i]) {
            EXPECT_EQ(painel->text(), QString::fromUtf8(rotulos[i]));
            EXPECT_LE(painel->fontMetrics().horizontalAdvance(painel->text()), larguras[i] - 4);
        }
        // Each panel starts where the one before ended: the third at 100 + 28 = 128.
        x += larguras[i];
    }
    EXPECT_TRUE(janela->Paineis[0]->font().bold());
    EXPECT_EQ(janela->Paineis[0]->font().pixelSize(), 11);
    // The longest family name fits its panel.
    EXPECT_LE(janela->Paineis[9]->fontMetrics().horizontalAdvance("Bamboo"), 85 - 4);
}

TEST_F(WindowTest, HelpOpensItsTopicsAndClosesWithTheWindow)
{
    IniciaJogo();
    const struct {
        QAction* Acao;
        const char* Titulo;
    } topicos[] = {
        {janela->Contedo1, "Introdução"},
        {janela->Regrasdojogo1, "Regras do jogo"},
        {janela->Comandos1, "Comandos"},
        {janela->Problemas1, "Problemas"},
    };
    for (const auto& topico : topicos) {
        topico.Acao->trigger();
        auto* ajuda = qobject_cast<QTextBrowser*>(JanelaAjuda());
        ASSERT_NE(ajuda, nullptr) << topico.Titulo;
        EXPECT_TRUE(ajuda->isVisible());
        EXPECT_EQ(ajuda->windowTitle(), QStringLiteral("Ajuda - ") + QString::fromUtf8(topico.Titulo));
        EXPECT_TRUE(ajuda->toPlainText().startsWith(QString::fromUtf8(topico.Titulo)));
        // Long enough to show that the topic's body was loaded and not just its heading.
        EXPECT_GT(ajuda->toPlainText().size(), 200);
    }
    EXPECT_TRUE(mensagens.empty());
    // The last topic, "Problemas", names the folder the rankings are kept in.
    EXPECT_TRUE(qobject_cast<QTextBrowser*>(JanelaAjuda())->toPlainText().contains("os rankings estão na pasta " + Programa()));
    // The game goes on while the help is open.
    EXPECT_TRUE(janela->Contador->isActive());

    // The help is a window of its own, so it has to be taken down together with the board window,
    // or it would outlive it.
    janela.reset();
    EXPECT_EQ(JanelaAjuda(), nullptr);
}

// The rules show every face, family by family, as the board draws it on the plain base:
// the pictures come from the module the board loaded, not from the help file.
TEST_F(WindowTest, TheRulesShowTheFortyTwoFacesAsTheBoardDrawsThem)
{
    IniciaJogo();
    janela->Regrasdojogo1->trigger();
    auto* ajuda = qobject_cast<QTextBrowser*>(JanelaAjuda());
    ASSERT_NE(ajuda, nullptr);
    // Walks the document block by block and fragment by fragment, collecting the names of the
    // pictures in reading order. The position in this list is then used as the face number, so
    // order is checked along with content.
    std::vector<QString> figuras;
    for (QTextBlock bloco = ajuda->document()->begin(); bloco.isValid(); bloco = bloco.next())
        for (auto it = bloco.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                figuras.push_back(it.fragment().charFormat().toImageFormat().name());
    ASSERT_EQ(figuras.size(), std::size_t(FaceCount));
    for (int k = 0; k < FaceCount; ++k) {
        // A picture in the text carries only its name; the image itself comes from the document's
        // resources under that name.
        const QImage mostrada = ajuda->document()->resource(QTextDocument::ImageResource, QUrl(figuras[std::size_t(k)])).value<QImage>();
        EXPECT_EQ(mostrada, CompoePeca(janela->BmpBases[ssNormal], janela->BmpFaces[std::size_t(k)])) << "face " << k;
    }
    // Each family by its Portuguese name and the English one of the status bar.
    const QString texto = ajuda->toPlainText();
    for (const char* familia : {"Círculos (Dot)", "Bambus (Bamboo)", "Caracteres (Crack)", "Estações (Season)",
             "Ventos (Wind)", "Flores (Flower)", "Dragões (Dragon)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(familia))) << familia;
    // The marker of a picture row in the help text must be replaced by pictures, never shown as
    // written.
    EXPECT_FALSE(texto.contains(QStringLiteral("%peças")));
}

// Whatever stands under the help file's name, the player gets the help-missing message at
// once and the game goes on: nothing is read from a device or waited for on a FIFO, and a
// huge file is refused by its size.
TEST_F(WindowTest, AHelpFileThatIsMissingOrNotOurHelpIsToldNotFatal)
{
    // The help file is left out on purpose; each case below plants its own thing under that name.
    CopiaModulo();
    Inicia();
    ASSERT_TRUE(janela->Iniciado());
    const QString ajuda = Programa() + "quenzo.HLP";
    const QByteArray caminho = QFile::encodeName(ajuda);
    const struct {
        const char* caso;
        std::function<void()> planta;
    } casos[] = {
        {"missing", [] {}},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", ajuda)); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(caminho.constData(), 0644), 0); }},
        {"a 10 MB file", [&] {
             QFile f(ajuda);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(10 * 1024 * 1024));
         }},
        {"a directory", [&] { ASSERT_TRUE(QDir().mkdir(ajuda)); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // One call takes away a file, a FIFO or a link (not its target), the next an empty
        // directory. The one that does not apply simply fails, so the name is free for the next
        // case.
        QFile::remove(ajuda);
        QDir().rmdir(ajuda);
        c.planta();
        mensagens.clear();
        janela->Regrasdojogo1->trigger();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(mensagens[0].Texto.startsWith("Não foi possível abrir o arquivo de ajuda")) << mensagens[0].Texto.toStdString();
        EXPECT_TRUE(mensagens[0].Texto.contains("quenzo.HLP"));
        EXPECT_EQ(JanelaAjuda(), nullptr);
        EXPECT_TRUE(janela->Contador->isActive());
    }
}

TEST_F(WindowTest, HelpTopicsAreReadByNumberAndShownAsPlainText)
{
    // Text before the first @ line belongs to no topic. A line such as "@1000 Um" opens topic 1000
    // titled Um, which runs to the next @ line.
    const QString conteudo = QString::fromUtf8(
        "comentário\n@1000 Um\nlinha <b>um</b>\n\n- item\n@2000 Dois\noutro\n");
    const auto um = LeTopicoAjuda(conteudo, 1000);
    ASSERT_TRUE(um);
    EXPECT_EQ(um->Titulo, "Um");
    // The blank line inside the text is kept, while the line end after the last line is dropped.
    EXPECT_EQ(um->Texto, "linha <b>um</b>\n\n- item");
    EXPECT_FALSE(LeTopicoAjuda(conteudo, 3000));
    // The whole content is passed along with the topic, as the links to other topics come from it:
    // topic 1000 never mentions 2000, yet a link to it is expected.
    const QString html = TopicoEmHtml(*um, conteudo);
    EXPECT_TRUE(html.contains("&lt;b&gt;")) << html.toStdString();
    EXPECT_TRUE(html.contains("<li>item</li>"));
    EXPECT_TRUE(html.contains("href=\"#2000\""));
    // A row of tiles that names no face shows nothing; a line that only looks like one is text.
    const TTopicoAjuda pecas{1, QStringLiteral("P"), QString::fromUtf8("%peças 50-60\n%peças um")};
    const QString semFiguras = TopicoEmHtml(pecas, {});
    EXPECT_FALSE(semFiguras.contains("<img")) << semFiguras.toStdString();
    EXPECT_FALSE(semFiguras.contains("50-60")) << semFiguras.toStdString();
    EXPECT_TRUE(semFiguras.contains(QString::fromUtf8("%peças um"))) << semFiguras.toStdString();

    QFile arquivo(ArquivoDaConstrucao("QUENZO_HELP_FILE", QUENZO_HELP_FILE));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString ajuda = QString::fromUtf8(arquivo.readAll());
    // Checks the real help file for these four topic numbers, so that an edit to it cannot drop
    // one unnoticed.
    for (int contexto : {1000, 2000, 3000, 4000})
        EXPECT_TRUE(LeTopicoAjuda(ajuda, contexto)) << contexto;
}

} // namespace
