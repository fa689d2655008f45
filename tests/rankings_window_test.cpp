// The end of a game and the ranking window, with every blocking dialog answered by the
// test: which results earn a place, where they enter, what the player is asked and told,
// what the window shows, and that closing it saves the files every time.

#include <gtest/gtest.h>
#include <QAccessible>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rankings/end_of_game.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_tables.h"
#include "rankings/ranking_window.h"
#include "rules/game_state.h"
#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/play.h"

namespace {

const QString PromptCaption = QStringLiteral("Novo recorde!!");
const QString PromptText = QStringLiteral("Digite seu nome para ser lembrado pela humanidade");
const QString WonMessage =
    QStringLiteral("Parabéns, você venceu, mas não conseguiu entrar no ranking!\nTente novamente!!");
const QString LostMessage = QStringLiteral("Cara, você é muito ruim... Já perdeu...");
const QString Title = QStringLiteral("Quenzo  1.01  ");

std::string Name(const TNome& n) { return std::string(n.Chars, n.Length); }

TNome MakeName(const std::string& s)
{
    TNome n;
    n.Length = static_cast<std::uint8_t>(s.size());
    std::memcpy(n.Chars, s.data(), s.size());
    return n;
}

void SetWinners(const std::vector<std::int32_t>& times)
{
    for (std::size_t k = 0; k < times.size(); ++k) {
        RankingTables.Winners[k] = TWinnerEntry{};
        RankingTables.Winners[k].Nome = MakeName("w" + std::to_string(k + 1));
        RankingTables.Winners[k].Tempo = times[k];
    }
    RankingTables.WinnerCount = static_cast<std::int8_t>(times.size());
}

struct Loser {
    std::uint8_t pecas;
    std::int32_t tempo;
};

void SetLosers(const std::vector<Loser>& losers)
{
    for (std::size_t k = 0; k < losers.size(); ++k) {
        RankingTables.Losers[k] = TLoserEntry{};
        RankingTables.Losers[k].Nome = MakeName("l" + std::to_string(k + 1));
        RankingTables.Losers[k].Pecas = losers[k].pecas;
        RankingTables.Losers[k].Tempo = losers[k].tempo;
    }
    RankingTables.LoserCount = static_cast<std::int8_t>(losers.size());
}

std::vector<std::string> WinnerNames()
{
    std::vector<std::string> names;
    for (int k = 0; k < RankingTables.WinnerCount; ++k)
        names.push_back(Name(RankingTables.Winners[k].Nome));
    return names;
}

std::vector<std::string> LoserNames()
{
    std::vector<std::string> names;
    for (int k = 0; k < RankingTables.LoserCount; ++k)
        names.push_back(Name(RankingTables.Losers[k].Nome));
    return names;
}

QString LabelText(QDialog& d, const QString& name)
{
    auto* label = d.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name.toStdString();
    return label ? label->text() : QString();
}

class EndOfGame : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZeraGameState();
        MontaLayout();
        GameState.BasePath = QFile::encodeName(dir.path() + '/').toStdString();
        ZeraRankings();
        Hooks = TWindowHooks{};
        // As start-up leaves it once the version is appended.
        DefineTituloAplicacao(Title);
        InstalaVerificaFim();
        Dialogos().PedeTexto = [this](QWidget*, const QString& caption, const QString& text) {
            prompts.push_back(caption + '|' + text);
            std::optional<QString> answer = answers.empty() ? std::optional<QString>(QString()) : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        Dialogos().Mensagem = [this](QWidget*, const QString& caption, const QString& text) {
            messages.push_back(caption + '|' + text);
        };
        Dialogos().Executa = [this](QDialog& d) {
            ++windows;
            d.show();
            pausedWhileOpen = GameState.Paused;
            if (inWindow)
                inWindow(d);
            close(d);
            EXPECT_FALSE(d.isVisible()) << "the window did not close";
            return d.result();
        };
    }

    void TearDown() override
    {
        Dialogos() = TDialogos{};
        Hooks = TWindowHooks{};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A board with no tile left, at the given clock.
    void Won(int minutes, int seconds)
    {
        GameState.States.fill(ssRemoved);
        GameState.Moves = 72;
        GameState.Remaining = 0;
        GameState.Minutes = static_cast<std::int8_t>(minutes);
        GameState.Seconds = static_cast<std::int8_t>(seconds);
    }

    // A board with tiles left and no pair: each kept tile has a face of its own.
    void Lost(int tiles, int minutes, int seconds)
    {
        Won(minutes, seconds);
        for (int s = 0; s < tiles; ++s) {
            GameState.States[s] = ssNormal;
            GameState.Faces[s] = static_cast<TTileFace>(s);
        }
        GameState.Remaining = static_cast<std::uint8_t>(tiles);
        GameState.Moves = static_cast<std::uint8_t>((SlotCount - tiles) / 2);
    }

    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
    qint64 FileSize(const char* name) const { return QFileInfo(dir.filePath(name)).size(); }

    QTemporaryDir dir;
    std::deque<std::optional<QString>> answers;
    QStringList prompts;
    QStringList messages;
    int windows = 0;
    bool pausedWhileOpen = false;
    std::function<void(QDialog&)> inWindow;
    std::function<void(QDialog&)> close = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    };
};

TEST_F(EndOfGame, WonGameLongerThanFourEntriesTakesPlaceFive)
{
    SetWinners({10, 20, 30, 40});
    Won(1, 0);
    answers = {QStringLiteral("Ana")};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(prompts, QStringList{PromptCaption + '|' + PromptText});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"w1", "w2", "w3", "w4", "Ana"}));
    EXPECT_EQ(RankingTables.Winners[4].Tempo, 60);
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(GameState.Unranked);
    EXPECT_EQ(GameState.TimeText, "--:--");
    EXPECT_EQ(FileSize("Wrank.txt"), 5 * 28);
    EXPECT_EQ(FileSize("Lrank.txt"), 0);
}

TEST_F(EndOfGame, FullTableInsertionDropsTheLastPlace)
{
    SetWinners({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    Won(0, 35);
    answers = {QStringLiteral("new")};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(WinnerNames(),
              (std::vector<std::string>{"w1", "w2", "w3", "new", "w4", "w5", "w6", "w7", "w8", "w9"}));
    EXPECT_EQ(RankingTables.Winners[3].Tempo, 35);
    EXPECT_EQ(windows, 1);
}

TEST_F(EndOfGame, EqualTimeRanksBelowEveryEqualEntry)
{
    SetWinners({10, 20, 20, 30});
    Won(0, 20);
    answers = {QStringLiteral("new")};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"w1", "w2", "w3", "new", "w4"}));
}

// Result of a lost game against a table -> the names after the entry.
TEST_F(EndOfGame, LosersRankByTilesThenTimeInTwoPhases)
{
    const struct {
        const char* what;
        std::vector<Loser> table;
        int tiles, seconds;
        std::vector<std::string> after;
    } cases[] = {
        {"fewer tiles than all takes place 1 whatever its time",
         {{4, 10}, {6, 20}}, 2, 999, {"new", "l1", "l2"}},
        {"same tiles as place 2 and shorter time stops below a place 1 with fewer tiles",
         {{2, 500}, {4, 200}, {4, 400}, {6, 50}}, 4, 100, {"l1", "new", "l2", "l3", "l4"}},
        {"same tiles and same time ranks directly below",
         {{2, 5}, {4, 100}, {4, 100}, {6, 1}}, 4, 100, {"l1", "l2", "l3", "new", "l4"}},
        {"more tiles than all goes last",
         {{2, 5}, {4, 100}}, 6, 1, {"l1", "l2", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZeraRankings();
        SetLosers(c.table);
        GameState.Unranked = false;
        Lost(c.tiles, 0, c.seconds);
        answers = {QStringLiteral("new")};
        FimDeJogo::VerificaFim();
        EXPECT_EQ(LoserNames(), c.after);
    }
    // The last case's entry carries the game's tiles and time.
    EXPECT_EQ(RankingTables.Losers[2].Pecas, 6);
    EXPECT_EQ(RankingTables.Losers[2].Tempo, 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EndOfGame, CancelInTheWinnersPromptStillEntersAnEmptyName)
{
    SetWinners({10});
    Won(0, 5);
    answers = {std::nullopt};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"", "w1"}));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(FileSize("Wrank.txt"), 2 * 28);
}

TEST_F(EndOfGame, CancelInTheLosersPromptEntersNothingButShowsAndSavesTheTables)
{
    SetLosers({{8, 10}});
    Lost(4, 0, 5);
    answers = {std::nullopt};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(LoserNames(), (std::vector<std::string>{"l1"}));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(FileSize("Lrank.txt"), 32);

    // OK with an empty field is an entry with an empty name.
    ZeraRankings();
    GameState.Unranked = false;
    answers = {QString()};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(LoserNames(), (std::vector<std::string>{""}));
}

TEST_F(EndOfGame, LongNameIsCutToTwentyWindows1252Characters)
{
    Won(0, 5);
    answers = {QStringLiteral("€çã✓ abcdefghijklmnopqrstu")};
    FimDeJogo::VerificaFim();
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"\x80\xE7\xE3? abcdefghijklmno"}));
}

TEST_F(EndOfGame, ResultWithoutAPlaceGetsItsMessageAndWritesNoFile)
{
    const struct {
        bool won;
        QString message;
    } cases[] = {{true, WonMessage}, {false, LostMessage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        ZeraRankings();
        messages.clear();
        GameState.Unranked = false;
        // Full tables; the winner equals place 10, the loser has more tiles than place 10.
        SetWinners({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        SetLosers(std::vector<Loser>(10, Loser{2, 1}));
        if (c.won)
            Won(0, 10);
        else
            Lost(4, 0, 0);
        FimDeJogo::VerificaFim();
        EXPECT_EQ(messages, QStringList{Title + '|' + c.message});
        EXPECT_TRUE(prompts.isEmpty());
        EXPECT_EQ(windows, 0);
        EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
        EXPECT_EQ(RankingTables.Winners[9].Tempo, 10);
        EXPECT_TRUE(GameState.Unranked);
    }
}

TEST_F(EndOfGame, GameThatGoesOnOrIsUnrankedShowsNothing)
{
    // Two free tiles of one face: a pair is available, unranked or not.
    Lost(2, 0, 5);
    GameState.Faces[1] = GameState.Faces[0];
    for (bool unranked : {false, true}) {
        GameState.Unranked = unranked;
        FimDeJogo::VerificaFim();
        EXPECT_EQ(GameState.Unranked, unranked);
    }
    // A finished game that had lost its ranking (hint, undo, shuffle).
    Won(0, 5);
    GameState.Unranked = true;
    GameState.TimeText = "--:--";
    FimDeJogo::VerificaFim();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(windows, 0);
}

TEST_F(EndOfGame, ClicksAfterALostGameReachNoRanking)
{
    Lost(4, 0, 5);
    answers = {QStringLiteral("once")};
    FimDeJogo::VerificaFim();
    ASSERT_EQ(windows, 1);
    ASSERT_TRUE(GameState.Unranked);
    for (TSlotIndex s : {0, 1, 2, 3, 0})
        PecaClick(s);   // through the rules, which call the installed hook
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(LoserNames(), (std::vector<std::string>{"once"}));
}

TEST_F(EndOfGame, RemovingTheLastPairThroughAClickEntersTheWinner)
{
    Won(2, 3);
    const TSlotIndex a = 0, b = 1;
    GameState.States[a] = GameState.States[b] = ssNormal;
    GameState.Faces[a] = GameState.Faces[b] = 5;
    GameState.Remaining = 2;
    GameState.Moves = 71;
    GameState.Selected = NoSlot;
    answers = {QStringLiteral("Bia")};
    PecaClick(a);
    EXPECT_EQ(windows, 0);
    PecaClick(b);
    EXPECT_EQ(GameState.Remaining, 0);
    EXPECT_EQ(WinnerNames(), (std::vector<std::string>{"Bia"}));
    EXPECT_EQ(RankingTables.Winners[0].Tempo, 123);
    EXPECT_EQ(windows, 1);
}

class RankingWindow : public EndOfGame {};

TEST_F(RankingWindow, ResetTablesShowDashesAndZeros)
{
    inWindow = [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ranking"));
        EXPECT_EQ(d.size(), QSize(430, 493));
        EXPECT_EQ(d.palette().color(QPalette::Window), QColor(176, 176, 255));
        EXPECT_EQ(LabelText(d, QStringLiteral("Label1")), QStringLiteral("Vencedores"));
        EXPECT_EQ(LabelText(d, QStringLiteral("Label2")), QStringLiteral("Perdedores"));
        for (int k = 1; k <= 20; ++k) {
            EXPECT_EQ(LabelText(d, QStringLiteral("Nome%1").arg(k)), QStringLiteral("---")) << k;
            EXPECT_EQ(LabelText(d, QStringLiteral("Tempo%1").arg(k)), QStringLiteral("00:00")) << k;
        }
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(LabelText(d, QStringLiteral("Peca%1").arg(k)), QStringLiteral("0")) << k;
    };
    MostraRanking();
    EXPECT_EQ(windows, 1);
}

TEST_F(RankingWindow, RowsSitAtTheirPositionsAndTimesKeepTheirRightEdge)
{
    SetWinners({75, 6000});
    SetLosers({{17, 3599}});
    inWindow = [](QDialog& d) {
        for (int row = 0; row < 10; ++row) {
            const int top = 64 + 40 * row;
            auto* nome = d.findChild<QLabel*>(QStringLiteral("Nome%1").arg(row + 1));
            auto* tempo = d.findChild<QLabel*>(QStringLiteral("Tempo%1").arg(row + 1));
            auto* nomeL = d.findChild<QLabel*>(QStringLiteral("Nome%1").arg(row + 11));
            auto* tempoL = d.findChild<QLabel*>(QStringLiteral("Tempo%1").arg(row + 11));
            auto* peca = d.findChild<QLabel*>(QStringLiteral("Peca%1").arg(row + 1));
            auto* rank = d.findChild<QLabel*>(QStringLiteral("Label%1").arg(row + 3));
            auto* rankL = d.findChild<QLabel*>(QStringLiteral("Label%1").arg(row + 13));
            ASSERT_TRUE(nome && tempo && nomeL && tempoL && peca && rank && rankL) << row;
            EXPECT_EQ(rank->pos(), QPoint(8, top));
            EXPECT_EQ(rankL->pos(), QPoint(257, top));
            EXPECT_EQ(rank->text(), QString::number(row + 1));
            EXPECT_EQ(nome->pos(), QPoint(32, top));
            EXPECT_EQ(nomeL->pos(), QPoint(281, top));
            EXPECT_EQ(peca->pos(), QPoint(280, top + 16));
            EXPECT_EQ(tempo->geometry().right() + 1, 168);
            EXPECT_EQ(tempo->y(), top + 16);
            EXPECT_EQ(tempoL->geometry().right() + 1, 417);
        }
        EXPECT_EQ(LabelText(d, QStringLiteral("Tempo1")), QStringLiteral("01:15"));
        EXPECT_EQ(LabelText(d, QStringLiteral("Tempo2")), QStringLiteral("100:00"));
        EXPECT_EQ(LabelText(d, QStringLiteral("Tempo11")), QStringLiteral("59:59"));
        EXPECT_EQ(LabelText(d, QStringLiteral("Peca1")), QStringLiteral("17"));
        EXPECT_EQ(LabelText(d, QStringLiteral("Nome2")), QStringLiteral("w2"));
        auto* button = d.findChild<QPushButton*>(QStringLiteral("Button1"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), QRect(174, 460, 83, 25));
        EXPECT_TRUE(button->isDefault());
    };
    MostraRanking();
}

TEST_F(RankingWindow, AReaderHearsEachTableUnderItsHeadingAndEachPlaceAsOneSentence)
{
    SetWinners({75, 6000});
    SetLosers({{17, 3599}});
    inWindow = [](QDialog& d) {
        QAccessibleInterface* janela = QAccessible::queryAccessibleInterface(&d);
        ASSERT_NE(janela, nullptr);
        ASSERT_EQ(janela->childCount(), 3);
        QAccessibleInterface* vencedores = janela->child(0);
        QAccessibleInterface* perdedores = janela->child(1);
        EXPECT_EQ(vencedores->role(), QAccessible::List);
        EXPECT_EQ(vencedores->text(QAccessible::Name), QStringLiteral("Vencedores"));
        EXPECT_EQ(perdedores->text(QAccessible::Name), QStringLiteral("Perdedores"));
        ASSERT_EQ(vencedores->childCount(), 10);
        EXPECT_EQ(vencedores->child(0)->text(QAccessible::Name), QString::fromUtf8("1º, w1, 01:15"));
        EXPECT_EQ(vencedores->child(1)->text(QAccessible::Name), QString::fromUtf8("2º, w2, 100:00"));
        EXPECT_EQ(perdedores->child(0)->text(QAccessible::Name), QString::fromUtf8("1º, l1, 17 peças, 59:59"));
        EXPECT_EQ(perdedores->child(9)->text(QAccessible::Name), QString::fromUtf8("10º, ---, 0 peças, 00:00"));
        EXPECT_EQ(perdedores->indexOfChild(perdedores->child(9)), 9);
        EXPECT_EQ(janela->child(2)->text(QAccessible::Name), QStringLiteral("OK"));
        EXPECT_TRUE(d.rect().translated(d.mapToGlobal(QPoint(0, 0))).contains(vencedores->child(0)->rect()));
    };
    MostraRanking();
}

TEST_F(RankingWindow, NamesAreShownAsTheirCharactersNeverAsMarkup)
{
    SetWinners({1});
    RankingTables.Winners[0].Nome = MakeName("<b>x</b>");
    RankingTables.Losers[0].Nome = MakeName("\x80&amp;\xE9");
    RankingTables.LoserCount = 1;
    inWindow = [](QDialog& d) {
        auto* label = d.findChild<QLabel*>(QStringLiteral("Nome1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("<b>x</b>"));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(LabelText(d, QStringLiteral("Nome11")), QStringLiteral("€&amp;é"));
        for (QLabel* any : d.findChildren<QLabel*>())
            EXPECT_EQ(any->textFormat(), Qt::PlainText) << any->objectName().toStdString();
    };
    MostraRanking();
}

// A name with control bytes, from a file written elsewhere: each shows as a placeholder on
// the name's one line, and the bytes go back to the file as they came.
TEST_F(RankingWindow, ControlBytesOfAFileNameShowOnOneRowAndAreSavedUnchanged)
{
    QByteArray winners(28, '\0');
    const char name[] = "Ana\tLu\nX\x81";
    winners[0] = char(sizeof(name) - 1);
    winners.replace(1, sizeof(name) - 1, name);
    winners[24] = char(75);
    QByteArray losers(32, '\0');
    losers[0] = 2;
    losers[1] = '\r';
    losers[2] = 'b';
    for (const auto& [file, bytes] : {std::pair{"Wrank.txt", winners}, std::pair{"Lrank.txt", losers}}) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    CarregaRankings();
    ASSERT_EQ(RankingTables.WinnerCount, 1);

    inWindow = [](QDialog& d) {
        const QString box = QStringLiteral("\u25A1");
        auto* winner = d.findChild<QLabel*>(QStringLiteral("Nome1"));
        auto* loser = d.findChild<QLabel*>(QStringLiteral("Nome11"));
        auto* oneLine = d.findChild<QLabel*>(QStringLiteral("Nome2"));
        ASSERT_TRUE(winner && loser && oneLine);
        EXPECT_EQ(winner->text(), QStringLiteral("Ana") + box + "Lu" + box + "X" + box);
        EXPECT_EQ(loser->text(), box + "b");
        EXPECT_EQ(winner->height(), oneLine->height());
        EXPECT_TRUE(QFontMetrics(winner->font()).inFontUcs4(box.at(0).unicode()));
    };
    MostraRanking();
    for (const auto& [file, bytes] : {std::pair{"Wrank.txt", winners}, std::pair{"Lrank.txt", losers}}) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes) << file;
    }
}

TEST_F(RankingWindow, EveryWayOfClosingWritesBothFilesOnce)
{
    const struct {
        const char* how;
        std::function<void(QDialog&)> close;
    } cases[] = {
        {"OK button",
         [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); }},
        {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    SetWinners({42});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QFile::remove(dir.filePath("Wrank.txt"));
        QFile::remove(dir.filePath("Lrank.txt"));
        int result = -1;
        close = [&](QDialog& d) {
            c.close(d);
            result = d.result();
            // Closed once: nothing more is written, whatever is called afterwards.
            QFile::remove(dir.filePath("Wrank.txt"));
            d.done(QDialog::Accepted);
            d.close();
            EXPECT_FALSE(QFile::exists(dir.filePath("Wrank.txt")));
            SalvaRankings();
        };
        MostraRanking();
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(FileSize("Wrank.txt"), 28);
        EXPECT_TRUE(QFile::exists(dir.filePath("Lrank.txt")));
    }
    EXPECT_EQ(windows, 4);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RankingWindow, ClosingWritesTheFilesEvenWhenNothingChanged)
{
    MostraRanking();
    EXPECT_EQ(Files(), (QStringList{"Lrank.txt", "Wrank.txt"}));
    EXPECT_EQ(FileSize("Wrank.txt"), 0);
    EXPECT_EQ(FileSize("Lrank.txt"), 0);
}

TEST_F(RankingWindow, FailedSaveIsShownAndTheWindowStillCloses)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Wrank.txt"));
    SetWinners({42});
    MostraRanking();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(Title + '|'));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Wrank.txt"))) << messages[0].toStdString();
    EXPECT_EQ(windows, 1);   // and Executa checked that it closed
    EXPECT_EQ(RankingTables.WinnerCount, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("Lrank.txt")));
    EXPECT_FALSE(GameState.Paused);

    // The tables are still in memory: once the files can be written, a later close saves them.
    ASSERT_TRUE(QDir(dir.path()).rmdir("Wrank.txt"));
    MostraRanking();
    EXPECT_EQ(FileSize("Wrank.txt"), 28);
}

TEST_F(RankingWindow, PausesWhileOpenAndRunsAfterwards)
{
    std::vector<bool> toggles;
    Hooks.AlternaPausa = [&toggles] { toggles.push_back(GameState.Paused); };
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "paused before" : "running before");
        toggles.clear();
        GameState.Paused = pausedBefore;
        MostraRanking();
        EXPECT_TRUE(pausedWhileOpen);
        EXPECT_FALSE(GameState.Paused);
        EXPECT_EQ(toggles, pausedBefore ? std::vector<bool>{false} : (std::vector<bool>{true, false}));
    }
}

TEST_F(RankingWindow, IsHeldWhileShownAndReleasedAfterwards)
{
    QPointer<QDialog> shown;
    inWindow = [&shown](QDialog& d) {
        EXPECT_EQ(FRanking, &d);
        EXPECT_EQ(d.parent(), nullptr);
        shown = &d;
    };
    MostraRanking();
    EXPECT_EQ(FRanking, nullptr);
    ASSERT_FALSE(shown.isNull()) << "released before the current message was handled";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

}  // namespace
