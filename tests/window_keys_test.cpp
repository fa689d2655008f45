// Playing the board window by keys and reading it as a screen reader does, on the
// offscreen platform: the focus, the focus mark, the keys, the accessible tiles and the
// notices.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "arquivo_da_construcao.h"
#include "como_o_programa.h"
#include "contraste.h"
#include "dialogs/dialogs.h"
#include "rankings/ranking_tables.h"
#include "rules/free_tiles.h"
#include "rules/game_state.h"
#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/random.h"
#include "rules/tiles.h"
#include "board/board_cursor.h"
#include "board/board_accessible.h"
#include "board/board_keys.h"
#include "board/notices.h"
#include "board/board_view.h"
#include "board/quadro.h"
#include "widgets/fonts.h"
#include "help/help_viewer.h"
#include "window/main_window.h"
#include "board/tile_names.h"

namespace {

constexpr unsigned Semente = 20240611u;

// The focus mark of slot s: four pixels round the tile's whole rectangle.
QRect MarcaDe(TSlotIndex s)
{
    return QRect(PosicaoPeca(s), QSize(LarguraPeca, AlturaPeca)).adjusted(-4, -4, 4, 4);
}

class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        PreparaComoOPrograma();
        ASSERT_TRUE(QFile::copy(ArquivoDaConstrucao("QUENZO_VARDELO_DLL", QUENZO_VARDELO_DLL), pasta.path() + "/Vardelo.dll"));
        Dialogos().Mensagem = [](QWidget*, const QString&, const QString&) {};
        Abre();
    }

    void TearDown() override
    {
        janela.reset();
        Dialogos() = TDialogos{};
        UsaRandomSource({});
        Hooks = TWindowHooks{};
    }

    // A fresh window on the same deal every time.
    void Abre()
    {
        janela.reset();
        ZeraGameState();
        ZeraRankings();
        Hooks = TWindowHooks{};
        auto gerador = std::make_shared<std::mt19937>(Semente);
        UsaRandomSource({[] {}, [gerador](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*gerador); }});
        janela = std::make_unique<TFTabuleiro>(pasta.path() + "/");
        ASSERT_TRUE(janela->Iniciado());
        janela->Contador->blockSignals(true);
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // A key as the window system delivers it: to whatever has the focus.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        QTest::keyClick(janela->windowHandle(), tecla, modificadores);
    }
    void ClicaPeca(TSlotIndex s)
    {
        const QPoint ponto = janela->Quadro->mapTo(janela.get(), PosicaoPeca(s) + QPoint(LarguraPeca / 2, AlturaPeca / 2));
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, ponto);
    }
    // Tab until the cursor is on slot s (a free tile).
    void TabAte(TSlotIndex s)
    {
        for (int k = 0; k <= SlotCount && (janela->Teclado->Cursor() != s || !janela->Teclado->MarcaVisivel()); ++k)
            Tecla(Qt::Key_Tab);
        ASSERT_EQ(janela->Teclado->Cursor(), s);
    }

    // The first free matching pair in slot order, both on the bottom layer when asked.
    static std::pair<TSlotIndex, TSlotIndex> ParLivre(bool soNaBase = false)
    {
        for (int i = 0; i < SlotCount; ++i)
            for (int j = i + 1; j < SlotCount; ++j)
                if (PecaLivre(TSlotIndex(i)) && PecaLivre(TSlotIndex(j)) &&
                    Combinam(TSlotIndex(i), TSlotIndex(j), GameState.Faces) &&
                    (!soNaBase || (BoardLayout.Layer[i] == 0 && BoardLayout.Layer[j] == 0)))
                    return {TSlotIndex(i), TSlotIndex(j)};
        return {NoSlot, NoSlot};
    }

    // Every call of the rules into the window, in order, from now on.
    void GravaGanchos()
    {
        chamadas.clear();
        auto grava = [this](std::string chamada) { chamadas.push_back(std::move(chamada)); };
        auto embrulha = [&](auto& gancho, const char* nome) {
            auto original = gancho;
            gancho = [grava, original, nome](auto... argumentos) {
                std::string chamada = nome;
                ((chamada += " " + std::to_string(int(argumentos))), ...);
                grava(chamada);
                if (original)
                    original(argumentos...);
            };
        };
        embrulha(Hooks.MudaEstado, "MudaEstado");
        embrulha(Hooks.DesenhaPeca, "DesenhaPeca");
        embrulha(Hooks.HabilitaContador, "HabilitaContador");
        embrulha(Hooks.HabilitaDesfazer, "HabilitaDesfazer");
        auto semArgumentos = [&](std::function<void()>& gancho, const char* nome) {
            auto original = gancho;
            gancho = [grava, original, nome] {
                grava(nome);
                if (original)
                    original();
            };
        };
        semArgumentos(Hooks.MostrarStatus, "MostrarStatus");
        semArgumentos(Hooks.AlternaPausa, "AlternaPausa");
        semArgumentos(Hooks.VerificaFim, "VerificaFim");
    }

    // The board's own child of that role: the list of tiles, the notice.
    QAccessibleInterface* FilhoDoQuadro(QAccessible::Role papel) const
    {
        QAccessibleInterface* quadro = QAccessible::queryAccessibleInterface(janela->Quadro);
        for (int i = 0; quadro && i < quadro->childCount(); ++i)
            if (quadro->child(i)->role() == papel)
                return quadro->child(i);
        return nullptr;
    }
    QAccessibleInterface* Lista() const { return FilhoDoQuadro(QAccessible::List); }
    // A reader's action on a tile: the click, told as the keys tell it.
    void ImgPecasNoTeclado(TSlotIndex s)
    {
        QAccessibleInterface* lista = Lista();
        for (int i = 0; i < lista->childCount(); ++i)
            if (static_cast<TPecaAcessivel*>(lista->child(i))->Slot() == s)
                lista->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();   // the press runs after the call
    }
    QAccessibleInterface* Aviso() const { return FilhoDoQuadro(QAccessible::Notification); }

    QTemporaryDir pasta;
    std::unique_ptr<TFTabuleiro> janela;
    std::vector<std::string> chamadas;
};

TEST_F(WindowKeysTest, TheBoardHoldsTheFocusAndShowsTheMarkOnlyAfterABoardKey)
{
    TTecladoTabuleiro& teclado = *janela->Teclado;
    EXPECT_EQ(QApplication::focusWidget(), janela->Quadro);
    EXPECT_FALSE(teclado.MarcaVisivel());
    EXPECT_TRUE(teclado.RetanguloMarca().isEmpty());

    Tecla(Qt::Key_Home);
    EXPECT_TRUE(teclado.MarcaVisivel());
    EXPECT_EQ(teclado.Cursor(), 0);
    EXPECT_EQ(teclado.RetanguloMarca(), MarcaDe(0));
    Tecla(Qt::Key_Left);
    EXPECT_EQ(teclado.Cursor(), 1);

    // A click hides the mark and leaves the cursor on the clicked tile; Space under a
    // hidden mark only shows it again, and clicks nothing.
    ClicaPeca(11);
    ASSERT_EQ(GameState.Selected, 11);
    EXPECT_FALSE(teclado.MarcaVisivel());
    EXPECT_EQ(teclado.Cursor(), 11);
    Tecla(Qt::Key_Space);
    EXPECT_TRUE(teclado.MarcaVisivel());
    EXPECT_EQ(GameState.Selected, 11);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(GameState.Selected, NoSlot) << "Enter clicks the selected tile, which clears the selection";

    Tecla(Qt::Key_End);
    EXPECT_EQ(teclado.Cursor(), 143);
}

// The mark frames the tile from outside: nothing of the tile, its face least of all, is
// covered, at whatever density the screen has (the grab is in the screen's pixels).
TEST_F(WindowKeysTest, TheFocusMarkFramesTheTileFromOutsideAndAClickTakesItAway)
{
    const QImage antes = janela->Quadro->grab().toImage();
    Tecla(Qt::Key_End);
    const QImage comMarca = janela->Quadro->grab().toImage();
    const qreal razao = comMarca.devicePixelRatio();
    const QRect marca = janela->Teclado->RetanguloMarca();
    ASSERT_EQ(marca, MarcaDe(143));
    const QRect peca = janela->Teclado->RetanguloMarca().adjusted(4, 4, -4, -4);
    const QRect face(peca.topLeft() + QPoint(DeslocamentoFace, 0), QSize(LarguraFace, AlturaFace));
    int mudados = 0, naFace = 0;
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x)
            if (antes.pixel(x, y) != comMarca.pixel(x, y)) {
                const QPoint logico(int(x / razao), int(y / razao));
                ASSERT_TRUE(marca.contains(logico)) << "changed outside the mark at " << x << "," << y;
                EXPECT_FALSE(peca.contains(logico)) << "changed on the tile at " << x << "," << y;
                naFace += face.contains(logico);
                ++mudados;
            }
    EXPECT_EQ(naFace, 0);
    // a frame all round the tile
    EXPECT_GT(mudados, razao * razao * 2 * (LarguraPeca + AlturaPeca));

    // A click on the background between the tiles: the board looks as before any key
    QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, janela->Quadro->mapTo(janela.get(), QPoint(600, 80)));
    EXPECT_FALSE(janela->Teclado->MarcaVisivel());
    // (where the mark was: the pointer's moves change the tool buttons above the board)
    const QRect ondeEstava(marca.topLeft() * razao, marca.size() * razao);
    EXPECT_EQ(janela->Quadro->grab().toImage().copy(ondeEstava), antes.copy(ondeEstava));
}

// The mark of every tile fits between the tool bar area and the status bar, inside the
// board: none is drawn under them or cut by the window's edge.
TEST_F(WindowKeysTest, EveryTilesMarkFitsOnTheBoard)
{
    const QRect livre(0, AlturaBarraControle, LarguraCliente, TopoStatus - AlturaBarraControle);
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_TRUE(livre.contains(MarcaDe(TSlotIndex(s)))) << "slot " << s;
    }
}

// Whatever lies around the tile (a plain, selected or hinted tile, the board's green), one
// of the mark's colours stands out from it by 3 : 1 at least.
TEST_F(WindowKeysTest, TheFocusMarkStandsOutOnEveryTileColourAndOnTheBoard)
{
    const QImage antes = janela->Quadro->grab().toImage();
    Tecla(Qt::Key_End);
    const QImage comMarca = janela->Quadro->grab().toImage();
    std::set<QRgb> cores;
    for (int y = 0; y < antes.height(); ++y)
        for (int x = 0; x < antes.width(); ++x)
            if (antes.pixel(x, y) != comMarca.pixel(x, y))
                cores.insert(comMarca.pixel(x, y) | 0xFF000000u);
    ASSERT_FALSE(cores.empty());

    std::vector<std::pair<std::string, QRgb>> fundos;
    for (int b = 0; b < 3; ++b) {
        const QImage& base = janela->BmpBases[std::size_t(b)];
        const qreal r = base.devicePixelRatio();
        fundos.emplace_back("base " + std::to_string(b), base.pixel(int(26 * r), int(25 * r)));
    }
    const QImage feltro = janela->BmpFundo.toImage();
    for (int y = 0; y < feltro.height(); ++y)
        for (int x = 0; x < feltro.width(); ++x)
            fundos.emplace_back("board at " + std::to_string(x) + "," + std::to_string(y), feltro.pixel(x, y));
    for (const auto& [nome, fundo] : fundos) {
        double melhor = 0;
        for (const QRgb cor : cores)
            melhor = std::max(melhor, ContrasteEntre(cor, fundo));
        EXPECT_GE(melhor, 3.0) << nome;
    }
}

TEST_F(WindowKeysTest, SpaceOnAFreePairRemovesItThroughTheSameHooksAsTwoClicks)
{
    const auto [a, b] = ParLivre();
    ASSERT_NE(a, NoSlot);

    GravaGanchos();
    ClicaPeca(a);
    ClicaPeca(b);
    const std::vector<std::string> porCliques = chamadas;
    ASSERT_EQ(GameState.Moves, 1);

    Abre();
    ASSERT_EQ(ParLivre(), std::make_pair(a, b)) << "the same deal again";
    TabAte(a);
    GravaGanchos();
    Tecla(Qt::Key_Space);
    TabAte(b);   // moving the cursor calls no rules
    Tecla(Qt::Key_Space);
    EXPECT_EQ(chamadas, porCliques);
    EXPECT_EQ(GameState.States[a], ssRemoved);
    EXPECT_EQ(GameState.States[b], ssRemoved);
    EXPECT_EQ(GameState.Moves, 1);

    // The cursor keeps the place of the tile that left: on the tile beneath it when there
    // is one, with the mark over that tile, and the keys go on from there.
    TTecladoTabuleiro& teclado = *janela->Teclado;
    const TSlotIndex lugar = teclado.Cursor();
    ASSERT_GT(BoardLayout.Layer[b], 0) << "this deal's pair has its second tile on a higher layer";
    EXPECT_EQ(BoardLayout.X[lugar], BoardLayout.X[b]);
    EXPECT_EQ(BoardLayout.Y[lugar], BoardLayout.Y[b]);
    EXPECT_EQ(BoardLayout.Layer[lugar], BoardLayout.Layer[b] - 1);
    EXPECT_EQ(teclado.RetanguloMarca(), MarcaDe(lugar));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(teclado.Cursor(), MoveCursor(lugar, TMovimento::Proxima));
    EXPECT_FALSE(teclado.RetanguloMarca().isEmpty());
}

// A pair of the bottom layer leaves nothing beneath: the mark goes to the nearest tile
// instead of vanishing, and the keys go on from there.
TEST_F(WindowKeysTest, WhenNothingLayBeneathTheMarkGoesToTheNearestTile)
{
    const auto [a, b] = ParLivre(true);
    ASSERT_NE(a, NoSlot);
    TabAte(a);
    Tecla(Qt::Key_Space);
    TabAte(b);
    Tecla(Qt::Key_Space);
    ASSERT_EQ(GameState.States[b], ssRemoved);
    ASSERT_EQ(PecaNoLugar(b), NoSlot);

    TTecladoTabuleiro& teclado = *janela->Teclado;
    EXPECT_TRUE(teclado.MarcaVisivel());
    EXPECT_EQ(teclado.Cursor(), PecaMaisProxima(b));
    EXPECT_TRUE(PecaVisivel(teclado.Cursor()));
    EXPECT_EQ(teclado.RetanguloMarca(), MarcaDe(teclado.Cursor()));
    // nearer than any other visible tile
    const QPoint onde = PosicaoPeca(b);
    const auto distancia = [&](TSlotIndex s) {
        const QPoint d = PosicaoPeca(s) - onde;
        return d.x() * d.x() + d.y() * d.y();
    };
    for (int s = 0; s < SlotCount; ++s) {
        if (PecaVisivel(TSlotIndex(s))) {
            EXPECT_GE(distancia(TSlotIndex(s)), distancia(teclado.Cursor())) << "slot " << s;
        }
    }
}

TEST_F(WindowKeysTest, WhilePausedTheBoardKeysDoNothing)
{
    TTecladoTabuleiro& teclado = *janela->Teclado;
    Tecla(Qt::Key_Home);
    const TSlotIndex cursor = teclado.Cursor();
    janela->Pausa1->trigger();
    ASSERT_TRUE(GameState.Paused);
    for (Qt::Key tecla : {Qt::Key_Right, Qt::Key_Tab, Qt::Key_End, Qt::Key_Space, Qt::Key_Return})
        Tecla(tecla);
    EXPECT_EQ(teclado.Cursor(), cursor);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_EQ(QApplication::focusWidget(), janela->Quadro) << "Tab did not take the focus off the board";

    janela->Pausa1->trigger();
    Tecla(Qt::Key_Space);
    EXPECT_EQ(GameState.Selected, cursor);
}

TEST_F(WindowKeysTest, TheBoardReadsAsItsVisibleTilesAndAnnouncesAPairAndAHint)
{
    QAccessibleInterface* lista = Lista();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->text(QAccessible::Name), QString::fromUtf8("Peças"));
    EXPECT_EQ(lista->text(QAccessible::Description), "35 livres");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(janela->Quadro)->text(QAccessible::Name), "Tabuleiro");
    ASSERT_EQ(lista->childCount(), 88) << "the tops of the stacks and the four under the top tile";
    QAccessibleInterface* primeira = lista->child(0);
    EXPECT_EQ(primeira->role(), QAccessible::ListItem);
    EXPECT_EQ(primeira->text(QAccessible::Name), NomePeca(GameState.Faces[0]));
    EXPECT_EQ(primeira->text(QAccessible::Description), "L1 C13");
    EXPECT_EQ(primeira->rect().topLeft(), janela->Quadro->mapToGlobal(PosicaoPeca(0)));
    EXPECT_EQ(lista->child(87)->text(QAccessible::Description), "L4 e meia C7 e meia N5");

    // The item's action is the click, and the tile under the cursor is the focused item.
    primeira->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(GameState.Selected, 0);
    EXPECT_TRUE(primeira->state().selected);
    EXPECT_EQ(primeira->text(QAccessible::Description), "selecionada, L1 C13");
    Tecla(Qt::Key_Home);
    EXPECT_TRUE(primeira->state().focused);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(janela->Quadro)->focusChild(), primeira);
    primeira->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();

    const auto [a, b] = ParLivre(true);
    ASSERT_NE(a, NoSlot);
    const QString nomeA = NomePeca(GameState.Faces[a]);
    const QString nomeB = NomePeca(GameState.Faces[b]);
    TabAte(a);
    Tecla(Qt::Key_Space);
    TabAte(b);
    Tecla(Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Aviso()->text(QAccessible::Name), AvisoParRemovido(b, a));
    EXPECT_EQ(lista->childCount(), 86);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(janela->Paineis[5])->text(QAccessible::Name), QString::fromUtf8("Peças 142"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(janela->Paineis[3])->text(QAccessible::Value), "1");

    janela->Dica1->trigger();
    QCoreApplication::processEvents();
    std::vector<TSlotIndex> marcadas;
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.States[s] == ssHinted)
            marcadas.push_back(TSlotIndex(s));
    ASSERT_EQ(marcadas.size(), 2u);
    EXPECT_EQ(Aviso()->text(QAccessible::Name), AvisoDica(marcadas[0], marcadas[1]));
    EXPECT_TRUE(Aviso()->text(QAccessible::Name).startsWith(QStringLiteral("Dica, ") + NomePeca(GameState.Faces[marcadas[0]]) + " na "));
    EXPECT_EQ(janela->Teclado->Cursor(), marcadas[0]) << "the hint takes the cursor to its first tile";
}

TEST_F(WindowKeysTest, EveryCommandTellsItsOutcomeFirstAndTheBoardsChangesInOneGo)
{
    TTecladoTabuleiro& teclado = *janela->Teclado;
    std::vector<std::string> ouvido;
    teclado.AoAvisar = [&](const QString& aviso) { ouvido.push_back("aviso " + aviso.toStdString()); };
    teclado.AoMudarPecas = [&](const std::vector<TSlotIndex>& pecas) { ouvido.push_back("pecas " + std::to_string(pecas.size())); };
    teclado.AoMoverCursor = [&] { ouvido.push_back("foco"); };
    auto ouve = [&](auto&& acao) {
        ouvido.clear();
        acao();
        QCoreApplication::processEvents();
        return ouvido;
    };
    using Ouvido = std::vector<std::string>;
    auto pares = [] { return std::to_string(ContaJogadas(false, GameState.Faces)); };

    // A pair whose second tile lay on another: the cursor moves to that tile, after the notice.
    const auto [a, b] = ParLivre();
    TabAte(a);
    Tecla(Qt::Key_Space);
    TabAte(b);
    EXPECT_EQ(ouve([&] { Tecla(Qt::Key_Space); }), (Ouvido{"aviso " + AvisoParRemovido(b, a).toStdString(), "pecas 2", "foco"}));

    EXPECT_EQ(ouve([&] { Tecla(Qt::Key_Z, Qt::ControlModifier); }), (Ouvido{"aviso " + AvisoDesfeito(b, a).toStdString(), "pecas 2", "foco"}));
    EXPECT_EQ(ouve([&] { Tecla(Qt::Key_F4); }), Ouvido{"aviso Jogo parado"});
    EXPECT_EQ(ouve([&] { Tecla(Qt::Key_F4); }), Ouvido{"aviso Jogo retomado"});
    // Every tile of a shuffle or a new deal is one change for the reader; the face under the
    // cursor changed, so the cursor's tile is told again.
    const Ouvido desordenadas = ouve([&] { Tecla(Qt::Key_F3); });
    EXPECT_EQ(desordenadas, (Ouvido{"aviso Peças desordenadas, " + pares() + " pares possíveis", desordenadas.at(1), "foco"}));
    EXPECT_GT(std::stoi(desordenadas.at(1).substr(6)), 4);
    const Ouvido novo = ouve([&] { Tecla(Qt::Key_F2); });
    EXPECT_EQ(novo, (Ouvido{"aviso Novo jogo, " + pares() + " pares possíveis", "pecas 144", "foco"}));

    // A held tile, with a selection that the click drops.
    TabAte(a);
    Tecla(Qt::Key_Space);
    ASSERT_EQ(GameState.Selected, a);
    TSlotIndex presa = 0;
    while (PecaLivre(presa) || !PecaVisivel(presa))
        ++presa;
    EXPECT_EQ(ouve([&] { ImgPecasNoTeclado(presa); }).at(0), "aviso Peça presa, seleção desfeita");
    EXPECT_EQ(GameState.Selected, NoSlot);

    // C goes to a free match of the selected tile; S speaks the state of the game.
    const TSlotIndex c = ParLivre().first;
    TabAte(c);
    Tecla(Qt::Key_Space);
    ouve([&] { Tecla(Qt::Key_C); });
    EXPECT_NE(teclado.Cursor(), c);
    EXPECT_TRUE(PecaLivre(teclado.Cursor()) && Combinam(teclado.Cursor(), c, GameState.Faces));
    EXPECT_EQ(ouve([&] { Tecla(Qt::Key_S); }), Ouvido{"aviso " + FraseSituacao().toStdString()});
    Tecla(Qt::Key_Space);
    ASSERT_EQ(GameState.Moves, 1);

    // Up from the top row finds nothing: the cursor stays and the player hears so.
    Tecla(Qt::Key_Home);
    ASSERT_EQ(teclado.Cursor(), 0);
    EXPECT_EQ(ouve([&] { Tecla(Qt::Key_Up); }), Ouvido{"aviso Borda"});
}

TEST_F(WindowKeysTest, TheEndOfAGameIsToldBeforeThePromptAndOutOfTheRankingToo)
{
    // Only one pair left on the board, both tiles free.
    auto ultimoPar = [] {
        TSlotIndex b = 1;
        while (!Combinam(0, b, GameState.Faces))
            ++b;
        for (int s = 0; s < SlotCount; ++s)
            if (s != 0 && s != b)
                GameState.States[s] = ssRemoved;
        GameState.Moves = 71;
        GameState.Remaining = 2;
        return b;
    };
    QString ouvidoNoPedido;
    Dialogos().PedeTexto = [&](QWidget*, const QString&, const QString&) {
        ouvidoNoPedido = janela->Teclado->Aviso();
        return std::optional<QString>(QStringLiteral("Ana"));
    };
    Dialogos().Executa = [](QDialog&) { return int(QDialog::Accepted); };

    const TSlotIndex b = ultimoPar();
    janela->Teclado->CliqueDoMouse(0);
    PecaClick(0);
    PecaClick(b);
    EXPECT_TRUE(ouvidoNoPedido.endsWith(QString::fromUtf8(". Você venceu em 0 segundos"))) << ouvidoNoPedido.toStdString();

    janela->Novo1->trigger();
    janela->Dica1->trigger();   // out of the ranking from here on
    const TSlotIndex c = ultimoPar();
    PecaClick(0);
    PecaClick(c);
    EXPECT_TRUE(janela->Teclado->Aviso().endsWith(QString::fromUtf8("Você venceu fora do ranking")));
    janela->Dica1->trigger();
    EXPECT_EQ(janela->Teclado->Aviso(), "Sem par");
}

// Two seasons, or two flowers, make a pair of different faces: the notice names each.
TEST_F(WindowKeysTest, ThePairNoticeNamesBothTilesOfASeasonOrFlowerPair)
{
    for (const TTileFace primeira : {PrimeiraEstacao, PrimeiraFlor}) {
        SCOPED_TRACE(int(primeira));
        Abre();
        // Two free tiles of the deal take the family's first two faces.
        std::vector<TSlotIndex> livres;
        for (int s = 0; s < SlotCount && livres.size() < 2; ++s)
            if (PecaLivre(TSlotIndex(s)))
                livres.push_back(TSlotIndex(s));
        ASSERT_EQ(livres.size(), 2u);
        for (int k = 0; k < 2; ++k) {
            const TTileFace face = TTileFace(primeira + k);
            const auto onde = std::find(GameState.Faces.begin(), GameState.Faces.end(), face);
            ASSERT_NE(onde, GameState.Faces.end());
            std::swap(*onde, GameState.Faces[livres[std::size_t(k)]]);
        }
        const QString nomeA = NomePeca(GameState.Faces[livres[0]]);
        const QString nomeB = NomePeca(GameState.Faces[livres[1]]);
        ASSERT_NE(nomeA, nomeB);

        for (TSlotIndex s : livres) {
            QAccessibleInterface* lista = Lista();
            ASSERT_NE(lista, nullptr);
            for (int i = 0; i < lista->childCount(); ++i)
                if (lista->child(i)->text(QAccessible::Name) == NomePeca(GameState.Faces[s]) &&
                    lista->child(i)->rect().topLeft() == janela->Quadro->mapToGlobal(PosicaoPeca(s))) {
                    lista->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    QCoreApplication::processEvents();   // the press runs after the call
                    break;
                }
        }
        ASSERT_EQ(GameState.States[livres[0]], ssRemoved);
        ASSERT_EQ(GameState.States[livres[1]], ssRemoved);
        QCoreApplication::processEvents();
        EXPECT_EQ(Aviso()->text(QAccessible::Name).toStdString(),
                  QStringLiteral("Par removido, %1 e %2").arg(nomeB, nomeA).toStdString());
    }
}

// A menu opened with the mouse and closed with Esc gives the keys back to the board: the
// next arrow moves the cursor, and the next Esc closes the window.
TEST_F(WindowKeysTest, AfterEscClosesAMenuTheBoardHasTheKeysAgain)
{
    QMenuBar* barra = janela->menuBar();
    QAction* jogo = barra->actions().first();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(jogo).center());
    QMenu* menu = jogo->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    QCoreApplication::processEvents();
    // The offscreen platform leaves the closed menu the active window; a desktop gives
    // the activation back to the window the menu belongs to.
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == janela.get(); }));

    EXPECT_EQ(QApplication::focusWidget(), janela->Quadro);
    Tecla(Qt::Key_Home);
    EXPECT_TRUE(janela->Teclado->MarcaVisivel());
    EXPECT_EQ(janela->Teclado->Cursor(), 0);
    EXPECT_FALSE(menu->isVisible());
    Tecla(Qt::Key_Down);
    EXPECT_FALSE(menu->isVisible()) << "Down went to the menu bar and opened the menu again";
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
}

} // namespace

namespace {

TEST(HelpKeysTest, TheCommandsTopicListsEveryBoardKey)
{
    QFile arquivo(ArquivoDaConstrucao("QUENZO_HELP_FILE", QUENZO_HELP_FILE));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const auto topico = LeTopicoAjuda(QString::fromUtf8(arquivo.readAll()), 3000);
    ASSERT_TRUE(topico);
    for (const char* tecla : {"Setas", "Home", "End", "Tab", "Shift+Tab", "Espaço", "Enter", "- C:", "- S:"})
        EXPECT_TRUE(topico->Texto.contains(QString::fromUtf8(tecla))) << tecla;
}

// A screen reader's press returns at once, as a click on the toolkit's own buttons does:
// the click runs after the call, so the name prompt of the last pair never holds it.
TEST_F(WindowKeysTest, AnAccessiblePressReturnsBeforeTheClickRuns)
{
    Abre();
    TSlotIndex par = NoSlot;
    for (int s = 0; s < 143 && par == NoSlot; ++s)
        if (Combinam(143, TSlotIndex(s), GameState.Faces))
            par = TSlotIndex(s);
    ASSERT_NE(par, NoSlot);
    for (int s = 0; s < SlotCount; ++s)
        if (s != 143 && s != par)
            MudaEstado(TSlotIndex(s), ssRemoved);
    GameState.Moves = 71;
    GameState.Remaining = 2;
    int perguntas = 0;
    Dialogos().PedeTexto = [&](QWidget*, const QString&, const QString&) -> std::optional<QString> {
        ++perguntas;
        return QStringLiteral("Ana");
    };
    Dialogos().Executa = [](QDialog&) { return 0; };
    ClicaPeca(143);
    QAccessibleInterface* lista = Lista();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->childCount(), 2);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < lista->childCount(); ++i)
        if (!lista->child(i)->state().selected)
            item = lista->child(i);
    ASSERT_NE(item, nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(perguntas, 0) << "the prompt opened inside the accessible call";
    EXPECT_EQ(GameState.Remaining, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(GameState.Remaining, 0);
    EXPECT_EQ(perguntas, 1);
}

// Under a modal window (the ranking, the about window, a message) no command and no tile
// runs from the accessible tree, which reaches the board past the modal window; they run
// again once it has closed, on a game left as it was.
TEST_F(WindowKeysTest, NothingRunsFromTheTreeUnderAModalWindow)
{
    Abre();
    const auto faces = GameState.Faces;
    auto pressiona = [&](QObject* objeto) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(objeto);
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->actionInterface(), nullptr);
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    int abertas = 0;
    Dialogos().Executa = [&](QDialog& dialogo) {
        if (++abertas > 1)
            return 0;   // a window opened under the open one
        dialogo.setModal(true);
        dialogo.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), &dialogo);
        for (QToolButton* botao : {janela->BNovo, janela->BDesordenar, janela->BDica, janela->ToolButton1, janela->BSobre})
            pressiona(botao);
        janela->Novo1->trigger();
        Lista()->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300);   // a tool button's press is an animated click
        dialogo.hide();
        return 0;
    };
    janela->Ranking1->trigger();
    EXPECT_EQ(abertas, 1);
    QTest::qWait(300);
    EXPECT_EQ(GameState.Faces, faces) << "a new deal or a shuffle ran under the ranking window";
    EXPECT_FALSE(GameState.Paused);
    EXPECT_FALSE(GameState.Unranked);
    EXPECT_EQ(GameState.Selected, NoSlot);
    EXPECT_TRUE(janela->Contador->isActive());
    // With the window closed, the commands run again.
    janela->Novo1->trigger();
    EXPECT_NE(GameState.Faces, faces);
}

} // namespace
