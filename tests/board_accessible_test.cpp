// The board as a screen reader reads it: the visible tiles, each command's notice before
// the board's changes, the end of a game told before the prompt, both names of a season or
// flower pair, and a reader's press that returns before the click runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/board_keys.h"
#include "board/notices.h"
#include "board/lista_pecas.h"
#include "board/quadro_acessivel.h"
#include "board/tile_names.h"
#include "teclas_da_janela.h"
#include "ultimo_par.h"

namespace {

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

// A screen reader's press returns at once, as a click on the toolkit's own buttons does:
// the click runs after the call, so the name prompt of the last pair never holds it.
TEST_F(WindowKeysTest, AnAccessiblePressReturnsBeforeTheClickRuns)
{
    Abre();
    // Only the last pair is left on the board.
    const TSlotIndex par = DeixaSoOUltimoPar();
    ASSERT_NE(par, NoSlot);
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

// Every board key is answered in words, also when it changes nothing: a player who hears
// nothing cannot tell a lost key from a key that did nothing.
TEST_F(WindowKeysTest, EveryBoardKeyIsAnsweredEvenWhenNothingChanges)
{
    TTecladoTabuleiro& teclado = *janela->Teclado;
    std::vector<QString> ouvido;
    teclado.AoAvisar = [&](const QString& aviso) { ouvido.push_back(aviso); };
    auto ouve = [&](Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        ouvido.clear();
        Tecla(tecla, modificadores);
        QCoreApplication::processEvents();
        return ouvido;
    };
    using Ouvido = std::vector<QString>;

    // The first key of a deal a hint: the cursor is on the hinted tile, which the reader
    // has said already; Space shows the mark and says the tile again.
    janela->Dica1->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(teclado.MarcaVisivel());
    const TSlotIndex dica = teclado.Cursor();
    EXPECT_EQ(ouve(Qt::Key_Space), Ouvido{PecaFalada(dica)});
    EXPECT_TRUE(PecaFalada(dica).startsWith(NomePeca(GameState.Faces[dica]) + QStringLiteral(", dica, ")));
    EXPECT_EQ(GameState.Selected, NoSlot) << "the first Space only shows the mark";

    // A selection is told, once, whatever the reader stands on.
    Tecla(Qt::Key_Home);
    EXPECT_EQ(ouve(Qt::Key_Space), Ouvido{QString::fromUtf8(AvisoSelecionada)});
    EXPECT_EQ(ouve(Qt::Key_Space), Ouvido{QString::fromUtf8(AvisoSelecaoDesfeita)});

    // Home and End on the tile already there say it again; it is no edge.
    Abre();
    TTecladoTabuleiro& outro = *janela->Teclado;
    outro.AoAvisar = [&](const QString& aviso) { ouvido.push_back(aviso); };
    EXPECT_EQ(ouve(Qt::Key_Z, Qt::ControlModifier), Ouvido{QString::fromUtf8(AvisoNadaADesfazer)});
    ouve(Qt::Key_Home);
    const TSlotIndex primeira = outro.Cursor();
    EXPECT_EQ(ouve(Qt::Key_Home), Ouvido{PecaFalada(primeira)});
    ouve(Qt::Key_End);
    EXPECT_EQ(ouve(Qt::Key_End), Ouvido{PecaFalada(outro.Cursor())});
    EXPECT_NE(outro.Cursor(), primeira);

    // While paused every board key and every disabled command says so; S still tells the
    // state of the game.
    janela->Pausa1->trigger();
    ASSERT_TRUE(GameState.Paused);
    const Ouvido parado{QString::fromUtf8("Jogo parado")};
    for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Right, Qt::Key_Home, Qt::Key_C,
                          Qt::Key_F3, Qt::Key_F5})
        EXPECT_EQ(ouve(tecla), parado) << "key " << tecla;
    EXPECT_EQ(ouve(Qt::Key_Z, Qt::ControlModifier), parado);
    EXPECT_EQ(ouve(Qt::Key_S), Ouvido{FraseSituacao()});
    EXPECT_TRUE(FraseSituacao().endsWith(QString::fromUtf8(" peças, 0 segundos")));
}

// N goes through the free tiles that have a free partner, in the order of Tab, so that a
// listener does not walk past tiles that cannot be taken; with no pair left it says so.
TEST_F(WindowKeysTest, NGoesToTheNextFreeTileThatHasAFreePartner)
{
    TTecladoTabuleiro& teclado = *janela->Teclado;
    auto temPar = [](TSlotIndex s) {
        for (int t = 0; t < SlotCount; ++t)
            if (t != s && PecaLivre(TSlotIndex(t)) && Combinam(s, TSlotIndex(t), GameState.Faces))
                return true;
        return false;
    };
    std::vector<TSlotIndex> esperadas;
    for (int s = 0; s < SlotCount; ++s)
        if (PecaLivre(TSlotIndex(s)) && temPar(TSlotIndex(s)))
            esperadas.push_back(TSlotIndex(s));
    ASSERT_GE(esperadas.size(), 2u);
    Tecla(Qt::Key_Home);
    std::vector<TSlotIndex> visitadas;
    for (std::size_t k = 0; k < esperadas.size(); ++k) {
        Tecla(Qt::Key_N);
        visitadas.push_back(teclado.Cursor());
    }
    std::sort(visitadas.begin(), visitadas.end());
    EXPECT_EQ(visitadas, esperadas) << "each tile with a partner once, in one round";

    // Only tiles without a partner are left free: N stays and says so.
    std::vector<QString> ouvido;
    teclado.AoAvisar = [&](const QString& aviso) { ouvido.push_back(aviso); };
    for (int s = 0; s < SlotCount; ++s)
        if (PecaLivre(TSlotIndex(s)) && temPar(TSlotIndex(s)))
            for (int t = s + 1; t < SlotCount; ++t)
                if (PecaLivre(TSlotIndex(t)) && Combinam(TSlotIndex(s), TSlotIndex(t), GameState.Faces))
                    GameState.Faces[t] = GameState.Faces[t] == 0 ? 1 : 0;
    while (ContaJogadas(false, GameState.Faces) > 0) {
        for (int s = 0; s < SlotCount; ++s)
            if (PecaLivre(TSlotIndex(s)) && temPar(TSlotIndex(s)))
                GameState.States[s] = ssRemoved;
    }
    Tecla(Qt::Key_Home);
    const TSlotIndex antes = teclado.Cursor();
    ouvido.clear();
    Tecla(Qt::Key_N);
    EXPECT_EQ(teclado.Cursor(), antes);
    EXPECT_EQ(ouvido, std::vector<QString>{QString::fromUtf8(AvisoSemPar)});
}

// The notices Orca is moved onto: inside the list, with a place in it past the tiles (a
// reader drops an object with none), fillers whose names are the last notice, taking turns,
// the one in use saying it has the focus. The board lists its notification for any reader.
TEST_F(WindowKeysTest, TheNoticesAReaderIsMovedOntoTakeTurnsInsideTheListOfTiles)
{
    auto* quadro = dynamic_cast<TQuadroAcessivel*>(QAccessible::queryAccessibleInterface(janela->Quadro));
    ASSERT_NE(quadro, nullptr);
    Tecla(Qt::Key_F4);
    QAccessibleInterface* primeiro = quadro->ProximoEco();
    QAccessibleInterface* segundo = quadro->ProximoEco();
    ASSERT_NE(primeiro, segundo);
    EXPECT_EQ(quadro->ProximoEco(), primeiro) << "two notices in turn";
    for (QAccessibleInterface* eco : {primeiro, segundo}) {
        EXPECT_EQ(eco->role(), QAccessible::Client);
        EXPECT_EQ(eco->parent(), quadro->Lista());
        EXPECT_EQ(quadro->Lista()->indexOfChild(eco), quadro->Lista()->childCount());
        EXPECT_EQ(eco->text(QAccessible::Name), QStringLiteral("Jogo parado"));
    }
    EXPECT_TRUE(primeiro->state().focused);
    EXPECT_FALSE(segundo->state().focused);
    EXPECT_EQ(Aviso()->role(), QAccessible::Notification);
    EXPECT_EQ(Aviso()->parent(), quadro);
    EXPECT_EQ(Aviso()->text(QAccessible::Name), QStringLiteral("Jogo parado"));
}

// Up to four changed tiles reach the reader one by one, each with its state; more become
// one change of the whole list, or a reader would drop what comes after them.
TEST_F(WindowKeysTest, UpToFourChangedTilesAreToldEachOnItsOwn)
{
    std::vector<std::pair<QAccessible::Event, QAccessible::Role>> eventos;
    EnvioAcessivel() = [&](QAccessibleInterface* interface, QAccessible::Event tipo) {
        eventos.emplace_back(tipo, interface->role());
    };
    std::vector<TSlotIndex> livres;
    for (int s = 0; s < SlotCount; ++s)
        if (PecaLivre(TSlotIndex(s)))
            livres.push_back(TSlotIndex(s));
    ASSERT_GE(livres.size(), 5u);
    for (long quantas : {4, 5}) {
        eventos.clear();
        AcessivelPecasMudaram(*janela->Quadro, std::vector<TSlotIndex>(livres.begin(), livres.begin() + quantas));
        const auto deItens = std::count_if(eventos.begin(), eventos.end(), [](const auto& e) { return e.second == QAccessible::ListItem; });
        if (quantas == 4) {
            EXPECT_EQ(deItens, 4 * 3) << "shown, described and selected, each tile";
        } else {
            ASSERT_EQ(eventos.size(), 1u);
            EXPECT_EQ(eventos[0].first, QAccessible::ObjectCreated);
        }
    }
    EnvioAcessivel() = nullptr;
}

// A finished board says how the game ended once: a later click on one of its tiles says
// only what the click did.
TEST_F(WindowKeysTest, TheEndOfAGameIsToldOnceAndNotAtEveryLaterClick)
{
    // The last pair, and two free tiles that match nothing left.
    const TSlotIndex par = DeixaSoOUltimoPar();
    ASSERT_NE(par, NoSlot);
    // Each on a row of its own, so that none holds another.
    std::vector<TSlotIndex> soltas;
    auto longe = [&](int s, TSlotIndex outra) { return std::abs(BoardLayout.Y[s] - BoardLayout.Y[outra]) >= 1; };
    for (int s = 0; s < SlotCount && soltas.size() < 2; ++s)
        if (BoardLayout.Layer[s] == 0 && longe(s, par) && !Combinam(TSlotIndex(s), 143, GameState.Faces) &&
            (soltas.empty() || (longe(s, soltas[0]) && !Combinam(TSlotIndex(s), soltas[0], GameState.Faces))))
            soltas.push_back(TSlotIndex(s));
    ASSERT_EQ(soltas.size(), 2u);
    for (TSlotIndex s : soltas)
        MudaEstado(s, ssNormal);
    GameState.Remaining = 4;
    GameState.Moves = 70;
    ASSERT_TRUE(PecaLivre(soltas[0]) && PecaLivre(soltas[1]));
    Dialogos().PedeTexto = [](QWidget*, const QString&, const QString&) { return std::optional<QString>(QStringLiteral("Ana")); };
    Dialogos().Executa = [](QDialog&) { return int(QDialog::Accepted); };
    std::vector<QString> ouvido;
    janela->Teclado->AoAvisar = [&](const QString& aviso) { ouvido.push_back(aviso); };
    ClicaPeca(143);
    ClicaPeca(par);
    QCoreApplication::processEvents();
    ASSERT_FALSE(ouvido.empty());
    EXPECT_TRUE(ouvido.back().endsWith(QString::fromUtf8("Sem jogadas, restam 2 peças"))) << ouvido.back().toStdString();
    for (TSlotIndex s : {soltas[0], soltas[0], soltas[1]}) {
        ouvido.clear();
        ClicaPeca(s);
        QCoreApplication::processEvents();
        for (const QString& aviso : ouvido)
            EXPECT_FALSE(aviso.contains(QStringLiteral("Sem jogadas"))) << aviso.toStdString();
    }
}

} // namespace
