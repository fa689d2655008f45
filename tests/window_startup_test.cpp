// The board window's start: with the program's files, without a usable module, with
// rankings that cannot be read or rewritten, from a folder the player may not write to;
// and the menu, tool bar and status bar it starts with.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "board/imagem_peca.h"
#include "dialogs/titulo.h"
#include "tileset/arte_antecipada.h"
#include "teste_da_janela.h"
#include "variavel_ambiente.h"
#include "window/control_bar.h"
#include "window/pause_cover.h"

namespace {

const QString TextoErroModulo = QStringLiteral(
    "Ocorreu um erro ao tentar carregar a biblioteca Vardelo.dll.\n"
    "Verifique se o programa está instalado corretamente!");
const QString TextoErroRankings = QStringLiteral(
    "Ocorreu um erro ao tentar carregar os rankings.\n"
    "Os rankings serão zerados!");
const QString Titulo = QStringLiteral("Quenzo  1.01  ");

// The art read ahead is the art the window reads itself: taken only for its own folder at
// 1x and once, and never when the module could not be read whole; read on another thread
// or, when none has begun it, by the window when it takes it.
TEST_F(WindowTest, TheArtReadAheadIsTheArtTheWindowReadsItself)
{
    CopiaModulo();
    Inicia();
    ASSERT_TRUE(janela->Iniciado());
    const QImage barra = janela->FiguraBarra(), fundo = janela->BmpFundo.toImage();
    std::array<QImage, FaceCount> pecas;   // each face's tile, as the deal shows every face
    for (int s = 0; s < SlotCount; ++s)
        pecas[GameState.Faces[std::size_t(s)]] = janela->ImgPecas[std::size_t(s)]->Figura();
    janela.reset();

    {
        TArteAntecipada outraPasta(Programa().toStdString() + "outra/"), semModulo("/nenhuma/pasta/");
        EXPECT_FALSE(outraPasta.Toma(Programa().toStdString(), 1));
        EXPECT_FALSE(semModulo.Toma("/nenhuma/pasta/", 1));
        TArteAntecipada densa(Programa().toStdString());
        EXPECT_FALSE(densa.Toma(Programa().toStdString(), 2));
        TArteAntecipada unica(Programa().toStdString());
        EXPECT_TRUE(unica.Toma(Programa().toStdString(), 1));
        EXPECT_FALSE(unica.Toma(Programa().toStdString(), 1)) << "taken once";
    }

    // Read on another thread, as the program reads it on its font thread, while the window
    // is being made.
    TArteAntecipada arte(Programa().toStdString());
    std::jthread leitura([&arte] { arte.Antecipa(); });
    Inicia(&arte);
    ASSERT_TRUE(janela->Iniciado());
    EXPECT_FALSE(arte.Toma(Programa().toStdString(), 1)) << "the window took it";
    EXPECT_EQ(janela->FiguraBarra(), barra);
    EXPECT_EQ(janela->BmpFundo.toImage(), fundo);
    for (int s = 0; s < SlotCount; ++s)
        EXPECT_EQ(janela->ImgPecas[std::size_t(s)]->Figura(), pecas[GameState.Faces[std::size_t(s)]]) << "slot " << s;
}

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
    EXPECT_EQ(QFileInfo(QString::fromStdString(GameState.BasePath)).canonicalFilePath(),
              QFileInfo(pasta.path()).canonicalFilePath());
    EXPECT_EQ(janela->Quadro->size(), QSize(617, 490));

    // The first start creates both ranking files, empty, beside the program.
    EXPECT_EQ(QFileInfo(Programa() + "Wrank.txt").size(), 0);
    EXPECT_EQ(QFileInfo(Programa() + "Lrank.txt").size(), 0);

    // The art is cut into the window's own pictures.
    EXPECT_EQ(janela->Pecas().Face(41).size(), QSize(40, 50));
    EXPECT_EQ(janela->Pecas().Base(2).size(), QSize(46, 56));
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
    EXPECT_EQ(PosicaoPeca(0), QPoint(484, 58));
    EXPECT_EQ(PosicaoPeca(143), QPoint(288, 209));

    EXPECT_EQ(Painel(0), "Possibilidades:");
    EXPECT_EQ(Painel(1), QString::number(ContaJogadas(false, GameState.Faces)));
    EXPECT_EQ(Painel(3), "0");
    EXPECT_EQ(Painel(5), "144");
    EXPECT_EQ(Painel(9), "");

    EXPECT_TRUE(janela->Contador->isActive());
    EXPECT_EQ(janela->Contador->interval(), 500);
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(janela->Panel1->isVisible());
    EXPECT_TRUE(janela->Desordenar1->isEnabled());
    EXPECT_TRUE(janela->Dica1->isEnabled());
    EXPECT_FALSE(janela->Desfazer1->isEnabled());
    EXPECT_FALSE(janela->BDesfazer->isEnabled());

    // The cursor that shows at points of the client area: the program's own, with their
    // hot spots, and the ordinary arrow over the tool bar's gaps and the status bar. The
    // pointer comes to the tool bar on its way to a button, and the cover shows.
    QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(janela->ToolBar1, &entra);
    janela->Pausa1->trigger();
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
    janela->Pausa1->trigger();
    EXPECT_EQ(janela->menuBar()->cursor().shape(), Qt::ArrowCursor);
    // The board, on a tile, on its background and on the board's edges.
    for (const QPoint p : {PosicaoPeca(143) + QPoint(20, 20), QPoint(2, 100), QPoint(612, 46), QPoint(300, 467)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        const QCursor cursor = CursorEm(p);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    }
}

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
        EXPECT_FALSE(janela->Contador->isActive());
        janela.reset();
    }
}

TEST_F(WindowTest, UnreadableRankingsAreResetAndTheGameStarts)
{
    CopiaModulo();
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

// A damaged file (a time the clock never counts, shown as -00:01) is kept aside before
// the reset cuts it, and the message says where it went.
TEST_F(WindowTest, DamagedRankingsAreKeptAsideBeforeTheReset)
{
    CopiaModulo();
    QByteArray vencedor(28, '\0');
    vencedor.replace(24, 4, QByteArray(4, '\xFF'));
    {
        QFile f(Programa() + "Wrank.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vencedor);
    }
    Inicia();
    EXPECT_TRUE(janela->Iniciado());
    ASSERT_EQ(mensagens.size(), 1u);
    const QString guardado = Programa() + "Wrank.txt.danificado";
    EXPECT_EQ(mensagens[0].Texto, TextoErroRankings + "\nO arquivo " + Programa() +
                                      "Wrank.txt estava danificado e foi guardado como " + guardado + ".");
    QFile f(guardado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vencedor);
    EXPECT_EQ(QFileInfo(Programa() + "Wrank.txt").size(), 0);
    EXPECT_EQ(RankingTables.WinnerCount, 0);
}

TEST_F(WindowTest, RankingsThatCannotBeRewrittenLeaveDefaultRankingsAndAPlayableGame)
{
    CopiaModulo();
    // A directory where the winners file belongs can be neither read nor written.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("Wrank.txt"));
    QFile perdedores(Programa() + "Lrank.txt");
    ASSERT_TRUE(perdedores.open(QIODevice::WriteOnly));
    TLoserEntry entrada;
    entrada.Nome.Length = 3;
    entrada.Pecas = 8;
    perdedores.write(reinterpret_cast<const char*>(&entrada), sizeof entrada);
    perdedores.close();

    Inicia();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].Texto, TextoErroRankings);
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
    const TVariavel home("HOME", QFile::encodeName(casa.path()).constData());
    CopiaModulo();
    CopiaAjuda();
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    struct TDevolvePermissoes {
        QString Pasta;
        ~TDevolvePermissoes() { QFile::setPermissions(Pasta, QFile::permissions(Pasta) | QFileDevice::WriteOwner); }
    } devolve{pasta.path()};

    Inicia();
    EXPECT_TRUE(mensagens.empty()) << mensagens[0].Texto.toStdString();
    ASSERT_TRUE(janela->Iniciado());
    const QString jogador = casa.path() + "/.local/share/quenzo/";
    EXPECT_EQ(QFileInfo(jogador + "Wrank.txt").size(), 0);
    RankingTables.WinnerCount = 1;
    Dialogos().Executa = [](QDialog& dialogo) {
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
    const TVariavel home("HOME", "/nonexistent");
    CopiaModulo();
    CopiaAjuda();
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
    EXPECT_EQ(GameState.Remaining, 142);

    mensagens.clear();
    bool fechou = false;
    Dialogos().Executa = [&fechou](QDialog& dialogo) {
        QTimer::singleShot(0, &dialogo, [&dialogo] { dialogo.accept(); });
        const int resultado = dialogo.exec();
        fechou = !dialogo.isVisible();
        return resultado;
    };
    janela->Ranking1->trigger();
    EXPECT_TRUE(fechou);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_FALSE(mensagens[0].Texto.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Programa() + "Wrank.txt"));
    EXPECT_FALSE(GameState.Paused);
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
        EXPECT_EQ(c.Botao->defaultAction(), c.Acao);
        EXPECT_EQ(c.Botao->text(), QString::fromUtf8(c.Legenda));
        EXPECT_EQ(c.Botao->geometry(), QRect(c.Esquerda, 0, 62, 36));
        EXPECT_EQ(c.Botao->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // The caption fits under the icon.
        QString legenda = c.Botao->text();
        legenda.remove(QLatin1Char('&'));
        EXPECT_LE(c.Botao->fontMetrics().horizontalAdvance(legenda), 62 - 4);
    }
    EXPECT_TRUE(janela->Pausa1->isCheckable());

    EXPECT_EQ(janela->StatusBar1->geometry(), QRect(0, 469, 617, 21));
    const int larguras[] = {100, 28, 80, 40, 70, 34, 60, 50, 70, 85};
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
        x += larguras[i];
    }
    EXPECT_TRUE(janela->Paineis[0]->font().bold());
    EXPECT_EQ(janela->Paineis[0]->font().pixelSize(), 11);
    // The longest family name fits its panel.
    EXPECT_LE(janela->Paineis[9]->fontMetrics().horizontalAdvance("Bamboo"), 85 - 4);
}

} // namespace
