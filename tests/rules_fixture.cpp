/*
 * Puts the global game record, the window callbacks and the random source under a test's control.
 * Each test starts from the full board with canonical faces, and can then script the draws, log
 * the callbacks or empty slots directly before running the rules. The callbacks and draws are
 * lambdas that write into the fixture's members, so they must be replaced before the fixture is
 * destroyed. A separate checker judges whether a GameState reached by play is consistent.
 */
#include "rules_fixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/random.h"
#include "rules/tiles.h"

// A test may call this again to restart the board, but Calls, Asked, Reseeds and Pinned are not
// cleared here.
void RulesTest::SetUp()
{
    ZeraGameState();
    Hooks = TWindowHooks{};
    UsaRandomSource({});
    MontaLayout();
    PreencheFacesCanonicas();
    GameState.Selected = NoSlot;
    GameState.Remaining = SlotCount;
}

void RulesTest::TearDown()
{
    Hooks = TWindowHooks{};
    UsaRandomSource({});
    ZeraGameState();
}

// Values are handed out whatever n is asked for, so a test must pin numbers that fit the range.
// Leftover values raise no error: check Pinned.empty() to prove that all were drawn.
void RulesTest::PinDraws(std::vector<int> values)
{
    Pinned.assign(values.begin(), values.end());
    UsaRandomSource(TRandomSource{
        [this] { ++Reseeds; },
        [this](int n) {
            Asked.push_back(n);
            if (Pinned.empty())
                throw std::runtime_error("more draws than pinned");
            const int v = Pinned.front();
            Pinned.pop_front();
            return v;
        },
    });
}

void RulesTest::SeedDraws(unsigned seed, long limit)
{
    // Shared pointers let copies of the lambda advance one generator and one count. With a limit
    // of 3, three draws succeed and the fourth throws.
    auto generator = std::make_shared<std::mt19937>(seed);
    auto left = std::make_shared<long>(limit);
    UsaRandomSource(TRandomSource{
        [this] { ++Reseeds; },
        [generator, left](int n) {
            if ((*left)-- <= 0)
                throw std::runtime_error("draw limit reached");
            return std::uniform_int_distribution<int>(0, n - 1)(*generator);
        },
    });
}

void RulesTest::RecordHooks()
{
    Hooks.MudaEstado = [this](TSlotIndex s) { Calls.push_back("MudaEstado " + std::to_string(s)); };
    Hooks.DesenhaPeca = [this](TSlotIndex s) { Calls.push_back("DesenhaPeca " + std::to_string(s)); };
    Hooks.MostrarStatus = [this] { Calls.push_back("MostrarStatus"); };
    Hooks.AlternaPausa = [this] { Calls.push_back("AlternaPausa"); };
    Hooks.HabilitaContador = [this](bool b) { Calls.push_back("HabilitaContador " + std::to_string(b)); };
    Hooks.HabilitaDesfazer = [this](bool b) { Calls.push_back("HabilitaDesfazer " + std::to_string(b)); };
    Hooks.VerificaFim = [this] { Calls.push_back("VerificaFim"); };
}

// A call without an argument has no space, so find returns npos and substr keeps the whole text.
std::vector<std::string> RulesTest::CallsNamed(std::set<std::string> names) const
{
    std::vector<std::string> kept;
    for (const std::string& call : Calls)
        if (names.count(call.substr(0, call.find(' '))))
            kept.push_back(call);
    return kept;
}

int RulesTest::CountOf(const std::string& call) const
{
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
}

void RulesTest::Remove(std::initializer_list<int> slots)
{
    for (int s : slots)
        GameState.States[s] = ssRemoved;
}

// Pass an even number of slots: two left give Remaining 2 and Moves (144 - 2) / 2 = 71, while
// three would lose half a move to the division. Undo is not filled in, so such a board is not one
// for GameInvariantsHold.
void RulesTest::LeaveOnly(std::initializer_list<int> slots)
{
    GameState.States.fill(ssRemoved);
    for (int s : slots)
        GameState.States[s] = ssNormal;
    GameState.Remaining = static_cast<std::uint8_t>(slots.size());
    GameState.Moves = static_cast<std::uint8_t>((SlotCount - slots.size()) / 2);
}

std::vector<int> RulesTest::FreeSlots()
{
    std::vector<int> free;
    for (int s = 0; s < SlotCount; ++s)
        if (PecaLivre(static_cast<TSlotIndex>(s)))
            free.push_back(s);
    return free;
}

// Faces 28 to 30 and 36 to 38 are left out because 27 and 35 already stand for their groups, whose
// four faces differ but match one another.
std::vector<TTileFace> GroupFaces()
{
    std::vector<TTileFace> faces;
    for (int f = 0; f < FaceCount; ++f)
        if ((f < 28 || f > 30) && (f < 36 || f > 38))
            faces.push_back(static_cast<TTileFace>(f));
    return faces;
}

::testing::AssertionResult GameInvariantsHold()
{
    const TGameState& g = GameState;
    if (g.Remaining + 2 * g.Moves != SlotCount)
        return ::testing::AssertionFailure() << "Remaining " << int(g.Remaining) << " Moves " << int(g.Moves);

    // The set drops repeats, so ten moves must yield 20 distinct slots, and the next loop requires
    // these to be exactly the removed ones.
    std::set<int> undone;
    for (int k = 0; k < 2 * g.Moves; ++k)
        undone.insert(g.Undo[k]);
    if (undone.size() != 2u * g.Moves)
        return ::testing::AssertionFailure() << "undo history names a slot twice";
    for (int s = 0; s < SlotCount; ++s)
        if ((g.States[s] == ssRemoved) != (undone.count(s) == 1))
            return ::testing::AssertionFailure() << "slot " << s << " removed/undo mismatch";

    const auto selected = std::count(g.States.begin(), g.States.end(), ssSelected);
    const auto hinted = std::count(g.States.begin(), g.States.end(), ssHinted);
    if (g.Selected != NoSlot) {
        // The range test comes first so that States is not indexed beyond the board.
        if (g.Selected > NoSlot || g.States[g.Selected] != ssSelected || selected != 1 || hinted != 0)
            return ::testing::AssertionFailure() << "bad selection " << int(g.Selected);
        if (!(g.FamilyText == NomeFamilia(g.Selected)))
            return ::testing::AssertionFailure() << "FamilyText " << g.FamilyText.str();
    } else {
        if (selected != 0 || (hinted != 0 && hinted != 2))
            return ::testing::AssertionFailure() << selected << " selected, " << hinted << " hinted";
        if (!g.FamilyText.empty())
            return ::testing::AssertionFailure() << "FamilyText with no selection";
    }

    // Removed slots count too: the present face of a slot adds one and its canonical face takes
    // one away, so a board that only had faces exchanged ends with zero everywhere.
    std::map<int, int> faces;
    for (int s = 0; s < SlotCount; ++s) {
        ++faces[g.Faces[s]];
        --faces[FaceCanonica(static_cast<TSlotIndex>(s))];
    }
    for (auto [face, surplus] : faces)
        if (surplus != 0)
            return ::testing::AssertionFailure() << "face " << face << " off by " << surplus;
    return ::testing::AssertionSuccess();
}
