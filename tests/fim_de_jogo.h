/*
 * Routes the three blocking dialog calls into the fixture: SetUp installs lambdas in Dialogos()
 * that record what they are given and answer from the fixture's members. A test first writes a
 * finished board and the tables straight into the global GameState and RankingTables, queues its
 * answers, runs the code under test, then compares the recorded texts, the tables and the folder's
 * files. Because that state is global, SetUp clears it before each test and TearDown takes the
 * lambdas out again.
 */
#pragma once
// The end of a game and the ranking window with every blocking dialog answered by the
// test: the texts the player is shown, tables set and read by name, and the fixture that
// counts the prompts, messages and windows and closes each window as a player would.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rankings/end_of_game.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_tables.h"
#include "rules/game_state.h"
#include "rules/hooks.h"
#include "rules/layout.h"

inline const QString PromptCaption = QStringLiteral("Novo recorde!!");
inline const QString PromptText = QStringLiteral("Digite seu nome para ser lembrado pela humanidade");
inline const QString WonMessage =
    QStringLiteral("Parabéns, você venceu, mas não conseguiu entrar no ranking!\nTente novamente!!");
inline const QString LostMessage = QStringLiteral("Cara, você é muito ruim... Já perdeu...");
inline const QString Title = QStringLiteral("Quenzo  1.01  ");

inline std::string Name(const TNome& n) { return std::string(n.Chars, n.Length); }

// Only the text's own size bounds the copy, so it must fit in Chars; bytes past Length are not
// written here.
inline TNome MakeName(const std::string& s)
{
    TNome n;
    n.Length = static_cast<std::uint8_t>(s.size());
    std::memcpy(n.Chars, s.data(), s.size());
    return n;
}

// Entries are stored in the order given, without sorting: {30, 45} makes w1 with 30 and w2 with
// 45, count 2. Places past the count keep their old contents.
inline void SetWinners(const std::vector<std::int32_t>& times)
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

inline void SetLosers(const std::vector<Loser>& losers)
{
    for (std::size_t k = 0; k < losers.size(); ++k) {
        RankingTables.Losers[k] = TLoserEntry{};
        RankingTables.Losers[k].Nome = MakeName("l" + std::to_string(k + 1));
        RankingTables.Losers[k].Pecas = losers[k].pecas;
        RankingTables.Losers[k].Tempo = losers[k].tempo;
    }
    RankingTables.LoserCount = static_cast<std::int8_t>(losers.size());
}

// Names come in table order, so comparing the list checks the ranks too.
inline std::vector<std::string> WinnerNames()
{
    std::vector<std::string> names;
    for (int k = 0; k < RankingTables.WinnerCount; ++k)
        names.push_back(Name(RankingTables.Winners[k].Nome));
    return names;
}

inline std::vector<std::string> LoserNames()
{
    std::vector<std::string> names;
    for (int k = 0; k < RankingTables.LoserCount; ++k)
        names.push_back(Name(RankingTables.Losers[k].Nome));
    return names;
}

// A missing label fails the test but yields an empty text, so the caller goes on without touching
// a null pointer.
inline QString LabelText(QDialog& d, const QString& name)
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
            // With the queue empty the answer is a present but empty text, not the nullopt a test
            // can queue. With only "Ana" queued, a second prompt gets the empty text.
            std::optional<QString> answer = answers.empty() ? std::optional<QString>(QString()) : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        Dialogos().Mensagem = [this](QWidget*, const QString& caption, const QString& text) {
            messages.push_back(caption + '|' + text);
        };
        // Uses show() rather than exec(), so no nested event loop waits for a player. The pause
        // flag is sampled before inWindow runs, so that callback cannot alter it, and the result
        // is read only after close.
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
        // The lambdas hold this, so they must go before the fixture is destroyed.
        Dialogos() = TDialogos{};
        Hooks = TWindowHooks{};
        // No event loop runs here to carry out deleteLater(), so pending deletions are delivered
        // by hand.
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
        // Won empties every slot first; the loop then restores the first ones. Keep tiles even:
        // the halving that gives Moves drops a remainder.
        Won(minutes, seconds);
        for (int s = 0; s < tiles; ++s) {
            GameState.States[s] = ssNormal;
            GameState.Faces[s] = static_cast<TTileFace>(s);
        }
        GameState.Remaining = static_cast<std::uint8_t>(tiles);
        GameState.Moves = static_cast<std::uint8_t>((SlotCount - tiles) / 2);
    }

    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
    // Gives 0 for a missing file as for an empty one; Files() tells them apart.
    qint64 FileSize(const char* name) const { return QFileInfo(dir.filePath(name)).size(); }

    QTemporaryDir dir;
    std::deque<std::optional<QString>> answers;
    QStringList prompts;
    QStringList messages;
    int windows = 0;
    bool pausedWhileOpen = false;
    std::function<void(QDialog&)> inWindow;
    // A test may replace this, but its version must leave the dialog hidden, or Executa reports a
    // failure.
    std::function<void(QDialog&)> close = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    };
};
