// The keyboard cursor's moves, the tiles' spoken names and the spoken notices, on the full
// board and on a board with some tiles taken.

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <set>
#include <vector>

#include "board/board_cursor.h"
#include "board/notices.h"
#include "board/tile_names.h"
#include "rules/free_tiles.h"
#include "rules/game_state.h"
#include "rules/layout.h"
#include "rules/tiles.h"

namespace {

// Checks the keyboard cursor's moves, the tile names and the spoken notices by calling the rule
// functions directly, with no window. The functions under test read the global GameState, so a
// test sets up a board by writing states, faces and counters there and then compares the returned
// slot or sentence. The cursor itself is not stored: each move takes a starting slot and returns
// the next one, which a test feeds back when it wants to walk. The fixture rebuilds the full board
// before each of its tests, while tests outside it set up what they need themselves.
class BoardCursorTest : public ::testing::Test {
protected:
    // GameState is global and outlives a test, so without this reset the tiles removed or faces
    // rewritten by one test would still be so in the next.
    void SetUp() override
    {
        ZeraGameState();
        MontaLayout();
        PreencheFacesCanonicas();
    }
    // Marks the tiles as taken and nothing more: Remaining and the move count stay as they were,
    // so a test that needs those counters must set them itself.
    static void Remove(std::initializer_list<int> pecas)
    {
        for (int s : pecas)
            GameState.States[s] = ssRemoved;
    }
};

// One arrow press on the full board. Para equal to De means that no tile lies that way and the
// cursor must stay, as for slot 11 with Esquerda. Porque is printed when the case fails.
struct TMoveCase {
    int De;
    TMovimento Movimento;
    int Para;
    const char* Porque;
};

using M = TMovimento;

TEST_F(BoardCursorTest, ArrowsGoToTheNearestVisibleTileAsDrawn)
{
    // The cases do not follow on from one another, since each gives its own start, so rows can be
    // added or moved freely. The slot numbers depend on the layout and the tie rules: 56 with
    // Direita has rows 3 and 4 equally near, and the upper one, 43, is expected.
    const TMoveCase casos[] = {
        {11, M::Direita, 10, "along row 0"},
        {11, M::Esquerda, 11, "left end of row 0: nothing further left"},
        {11, M::Acima, 11, "top row"},
        {11, M::Abaixo, 43, "straight down the column to row 3, not aside to row 2"},
        {0, M::Direita, 0, "right end of row 0: the half-row tiles lie three rows down"},
        {3, M::Direita, 2, "along row 0, not onto the layer-1 tile whose corner is nearer"},
        {3, M::Abaixo, 87, "the layer-1 tile, not the row-1 tile it covers"},
        {87, M::Acima, 3, "from layer 1 back to the row-0 tile in its column"},
        {87, M::Direita, 12, "off layer 1 onto the end of row 1"},
        {87, M::Esquerda, 88, "along layer 1"},
        {87, M::Abaixo, 93, "down layer 1"},
        {41, M::Direita, 104, "from row 3 onto the layer-1 tile covering the rest of it"},
        {56, M::Acima, 43, "half-row tile at the left: up to row 3"},
        {56, M::Abaixo, 55, "half-row tile at the left: down to row 4"},
        {56, M::Direita, 43, "both rows beside it tie: the upper one"},
        {56, M::Esquerda, 56, "left edge of the board"},
        {30, M::Esquerda, 31, "half-row tile at the right end"},
        {30, M::Direita, 30, "right edge of the board"},
        {30, M::Acima, 30, "nothing above the rightmost column"},
        {31, M::Direita, 30, "between the half-row tiles"},
        {31, M::Esquerda, 32, "into rows 3 and 4: the upper one"},
        {123, M::Acima, 88, "from layer 2 to the layer-1 row above it"},
        {143, M::Acima, 139, "top tile: the layer-3 tile showing above it on the right"},
        {143, M::Abaixo, 141, "top tile: down and right"},
        {143, M::Esquerda, 140, "top tile: left"},
        {143, M::Direita, 139, "top tile: right"},
        {139, M::Abaixo, 143, "onto the top tile that half covers it"},
        {139, M::Esquerda, 140, "along layer 3, past the top tile's corner"},
    };
    for (const TMoveCase& caso : casos)
        EXPECT_EQ(MoveCursor(TSlotIndex(caso.De), caso.Movimento), caso.Para)
            << "from " << caso.De << " (" << caso.Porque << ")";
}

TEST_F(BoardCursorTest, ArrowsSkipTakenTilesAndFindTheTileBeneath)
{
    // On the full board the same two moves give 10 and 87, so removing exactly those two tiles
    // shows what the cursor finds next.
    Remove({10, 87});
    EXPECT_EQ(MoveCursor(11, M::Direita), 9) << "a gap in the row is stepped over";
    EXPECT_EQ(MoveCursor(3, M::Abaixo), 13) << "the row-1 tile that the taken layer-1 tile covered";
}

TEST_F(BoardCursorTest, EveryVisibleTileCanBeReachedWithTheArrows)
{
    // A flood fill from slot 0, which is visible on the full board. The queue is used as a stack,
    // and the order does not matter because only the final set is compared.
    std::set<int> vistos{0};
    std::vector<int> fila{0};
    while (!fila.empty()) {
        const int de = fila.back();
        fila.pop_back();
        for (M m : {M::Esquerda, M::Direita, M::Acima, M::Abaixo}) {
            const int para = MoveCursor(TSlotIndex(de), m);
            // A slot is queued the first time it is seen. Moves that stay in place or return to a
            // known tile add nothing, and that is what ends the loop.
            if (vistos.insert(para).second)
                fila.push_back(para);
        }
    }
    std::set<int> visiveis;
    for (int s = 0; s < SlotCount; ++s)
        if (PecaVisivel(TSlotIndex(s)))
            visiveis.insert(s);
    // 51 of layer 0, 20 of layer 1, 12 of layer 2, the 4 of layer 3 and the top tile.
    EXPECT_EQ(visiveis.size(), 88u);
    // Equality checks both directions: no visible tile is out of reach, and no arrow ever lands on
    // a covered one.
    EXPECT_EQ(vistos, visiveis);
}

TEST_F(BoardCursorTest, HomeEndAndTabGoThroughTheFreeTilesInSlotOrder)
{
    // Collected in rising slot order, which is the order that the Tab walks below must follow.
    std::vector<int> livres;
    for (int s = 0; s < SlotCount; ++s)
        if (PecaLivre(TSlotIndex(s)))
            livres.push_back(s);
    // Has to stop the test on failure, as front() below needs a list that is not empty.
    ASSERT_EQ(livres.size(), 35u);

    EXPECT_EQ(MoveCursor(77, M::Primeira), livres.front());
    EXPECT_EQ(MoveCursor(77, M::Ultima), 143);
    std::vector<int> porTab, porShiftTab;
    // Starting from NoSlot also checks that a cursor not yet placed can go to the first free tile.
    TSlotIndex cursor = MoveCursor(NoSlot, M::Primeira);
    TSlotIndex volta = cursor;
    // Tab records the slot before moving, Shift+Tab after moving. Going back from the first tile
    // wraps to the last, so inserting each slot at the front rebuilds the rising order: with three
    // tiles 0, 11 and 30, the steps 30, 11, 0 become 0, 11, 30.
    for (std::size_t k = 0; k < livres.size(); ++k) {
        porTab.push_back(cursor);
        cursor = MoveCursor(cursor, M::Proxima);
        volta = MoveCursor(volta, M::Anterior);
        porShiftTab.insert(porShiftTab.begin(), volta);
    }
    EXPECT_EQ(porTab, livres);
    EXPECT_EQ(cursor, livres.front()) << "Tab goes round from the last free tile to the first";
    EXPECT_EQ(porShiftTab, livres) << "Shift+Tab walks the same tiles backwards";
    EXPECT_EQ(MoveCursor(31, M::Proxima), 56) << "from a held tile, the next free one";
    EXPECT_EQ(MoveCursor(31, M::Anterior), 30);
}

TEST_F(BoardCursorTest, WithNoFreeTileTheKeysLeaveTheCursorWhereItIs)
{
    // Slot 5 is removed as well, so the cursor stands on a taken tile and must still come back
    // unchanged instead of becoming NoSlot.
    for (int s = 0; s < SlotCount; ++s)
        GameState.States[s] = ssRemoved;
    for (M m : {M::Primeira, M::Ultima, M::Proxima, M::Anterior, M::Direita})
        EXPECT_EQ(MoveCursor(5, m), 5);
    EXPECT_EQ(PecaNoLugar(5), NoSlot);
}

TEST_F(BoardCursorTest, ATakenTileLeavesTheCursorOnTheTileItLayOn)
{
    Remove({143, 139});
    // A taken tile gives way to one beneath it in exactly the same column and row; one that is
    // still there, like 140 below, answers with itself.
    EXPECT_EQ(PecaNoLugar(139), 128) << "the layer-2 tile at the same column and row";
    EXPECT_EQ(PecaNoLugar(143), NoSlot) << "the top tile lay on four tiles, on none exactly";
    EXPECT_EQ(PecaNoLugar(140), 140);
}

TEST(TileNamesTest, EachFaceHasItsOwnPortugueseName)
{
    // Takes the first and last face of each family, where an offset that is wrong by one would
    // show. Numbered suits count from 1, so face 11 is the third bamboo: 11 - 9 + 1 = 3.
    const std::pair<int, const char*> casos[] = {
        {0, "Círculo 1"}, {8, "Círculo 9"}, {9, "Bambu 1"}, {11, "Bambu 3"}, {17, "Bambu 9"},
        {18, "Caractere 1"}, {26, "Caractere 9"}, {27, "Estação primavera"}, {30, "Estação inverno"},
        {31, "Vento leste"}, {34, "Vento norte"}, {35, "Flor ameixeira"}, {38, "Flor bambu"},
        {39, "Dragão vermelho"}, {41, "Dragão branco"},
    };
    for (const auto& [face, nome] : casos)
        EXPECT_EQ(NomePeca(TTileFace(face)), QString::fromUtf8(nome)) << "face " << face;
    std::set<QString> nomes;
    for (int f = 0; f < FaceCount; ++f) {
        nomes.insert(NomePeca(TTileFace(f)));
        // A reader speaks these aloud as words ("dois pontos", "abre parêntesis").
        for (const char* pontuacao : {":", "(", ")", "-"})
            EXPECT_FALSE(NomePeca(TTileFace(f)).contains(QLatin1String(pontuacao))) << "face " << f;
    }
    // A set drops repeats, so two faces sharing a name would make it smaller than FaceCount.
    EXPECT_EQ(nomes.size(), std::size_t(FaceCount));
}

TEST_F(BoardCursorTest, ATileIsDescribedByItsStateAndPlace)
{
    GameState.States[11] = ssSelected;
    GameState.States[75] = ssHinted;
    // A free tile with no mark gets no state word. Rows and layers are spoken from 1, so layer 3
    // is N4, and the bottom layer is left out. A tile placed between two rows or columns adds "e
    // meia".
    const std::pair<int, const char*> casos[] = {
        {0, "L1 C13"},
        {11, "selecionada, L1 C2"},
        {75, "dica, L8 C13"},
        {31, "presa, L4 e meia C14"},
        {139, "presa, L4 C8 N4"},
        {143, "L4 e meia C7 e meia N5"},
    };
    for (const auto& [slot, texto] : casos)
        EXPECT_EQ(DescricaoPeca(TSlotIndex(slot)), QString::fromUtf8(texto)) << "slot " << slot;
}

TEST_F(BoardCursorTest, CGoesRoundTheFreeTilesThatMatchAndSkipsHeldOnes)
{
    // Slot 0, 11 and 75 are free, 31 is held; a season matches any season.
    GameState.Faces.fill(20);
    // All other tiles carry face 20, so these four seasons are the possible partners. The second
    // argument is the tile to match, the first is where the search goes on from: from 11 it passes
    // the held 31 and reaches 75.
    for (int s : {0, 31})
        GameState.Faces[s] = 27;
    GameState.Faces[11] = 29;
    GameState.Faces[75] = 30;
    EXPECT_EQ(ParSeguinte(0, 0), 11);
    EXPECT_EQ(ParSeguinte(11, 0), 75);
    EXPECT_EQ(ParSeguinte(75, 0), 11) << "round past the end, past the tile itself";
    EXPECT_EQ(ParSeguinte(NoSlot, 0), 11) << "a cursor not yet placed starts from the tile";
    Remove({11, 75});
    EXPECT_EQ(ParSeguinte(0, 0), NoSlot) << "only a held season is left";
    EXPECT_EQ(ParSeguinte(0, NoSlot), NoSlot);
}

TEST(NoticesTest, TimesAreSpokenInWordsAndTheEndSaysWonOrLost)
{
    // A part that is zero is dropped, unless the whole time is zero, and minutes never turn into
    // hours: 3659 = 60 * 60 + 59.
    const std::pair<int, const char*> tempos[] = {
        {0, "0 segundos"}, {1, "1 segundo"}, {59, "59 segundos"}, {60, "1 minuto"},
        {243, "4 minutos e 3 segundos"}, {3659, "60 minutos e 59 segundos"},
    };
    for (const auto& [segundos, texto] : tempos)
        EXPECT_EQ(TempoFalado(segundos), QString::fromUtf8(texto)) << segundos;

    // This test does not use the fixture, so it must clear what earlier tests left in GameState.
    ZeraGameState();
    GameState.Remaining = 0;
    GameState.Minutes = 4;
    GameState.Seconds = 3;
    EXPECT_EQ(AvisoFim(), QString::fromUtf8("Você venceu em 4 minutos e 3 segundos"));
    GameState.Unranked = true;
    EXPECT_EQ(AvisoFim(), QString::fromUtf8("Você venceu fora do ranking"));
    // Unranked is still true here: the ranking is mentioned for a win, but a loss gives just the
    // tiles left.
    GameState.Remaining = 62;
    EXPECT_EQ(AvisoFim(), QString::fromUtf8("Sem jogadas, restam 62 peças"));
    GameState.Remaining = 2;
    EXPECT_EQ(RelogioFalado(), QString::fromUtf8("fora do ranking"));
}

TEST_F(BoardCursorTest, TheStatusSentenceSaysPairsTilesAndTime)
{
    GameState.Remaining = 144;
    GameState.Minutes = 2;
    GameState.Seconds = 5;
    // The number of pairs is counted from the board, so the check is on the sentence and does not
    // depend on how many pairs the canonical faces happen to offer.
    const int pares = ContaJogadas(false, GameState.Faces);
    EXPECT_EQ(FraseSituacao(), QStringLiteral("%1 pares, 144 peças, 2 minutos e 5 segundos").arg(pares));
    // Finds a second tile with slot 0's exact face, since an identical pair is named once. The
    // scan ends only because such a tile exists, so the faces must still be the canonical ones at
    // this point.
    TSlotIndex mesmaFace = 1;
    while (GameState.Faces[mesmaFace] != GameState.Faces[0])
        ++mesmaFace;
    EXPECT_EQ(AvisoParRemovido(0, mesmaFace), QStringLiteral("Par removido, ") + NomePeca(GameState.Faces[0]));
    // Two different seasons match, so the notice must name both, in the order of the arguments.
    // The hint adds each tile's place, as the player has to find them.
    GameState.Faces[143] = PrimeiraEstacao;
    GameState.Faces[0] = PrimeiraEstacao + 1;
    EXPECT_EQ(AvisoDica(143, 0), QString::fromUtf8("Dica, Estação primavera na L4 e meia C7 e meia N5 e Estação verão na L1 C13"));
    // A removed and an undone pair of two seasons or two flowers name both tiles.
    GameState.Faces[11] = PrimeiraFlor + 2;
    GameState.Faces[75] = PrimeiraFlor + 3;
    const std::pair<QString, const char*> paresDeFamilia[] = {
        {AvisoParRemovido(143, 0), "Par removido, Estação primavera e Estação verão"},
        {AvisoDesfeito(143, 0), "Desfeito, Estação primavera e Estação verão"},
        {AvisoParRemovido(11, 75), "Par removido, Flor crisântemo e Flor bambu"},
        {AvisoDesfeito(11, 75), "Desfeito, Flor crisântemo e Flor bambu"},
    };
    for (const auto& [aviso, esperado] : paresDeFamilia)
        EXPECT_EQ(aviso, QString::fromUtf8(esperado));
    // Runs after the faces were changed, so the notices checked include the longer ones that name
    // two tiles and, for the hint, their places.
    for (const QString& aviso : {FraseSituacao(), AvisoNovoJogo(), AvisoDesordenadas(), AvisoDica(0, 143),
                                 AvisoParRemovido(0, 11), AvisoDesfeito(0, 11), AvisoPresa(true)})
        for (const char* pontuacao : {":", "(", ")", "-"})
            EXPECT_FALSE(aviso.contains(QLatin1String(pontuacao))) << aviso.toStdString();
}

} // namespace
