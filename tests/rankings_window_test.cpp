// The ranking window: what it shows and how a reader hears it, names shown as characters,
// and that closing it saves the files every time, with every blocking dialog answered by
// the test.

#include <gtest/gtest.h>
#include <QAccessible>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QFontMetrics>
#include <QLabel>
#include <climits>
#include <string>
#include <vector>

#include "fim_de_jogo.h"
#include "rankings/mostra_ranking.h"
#include "rankings/ranking_window.h"

namespace {

// Opens the ranking window through MostraRanking and checks its labels, accessible tree, keyboard,
// saving and pausing. A test first fills RankingTables or the files, then stores its checks in
// inWindow or its way of closing in close, and only then calls MostraRanking. That call comes back
// after the window has closed, so checks on the live dialog belong in the callbacks, while checks
// on files, messages and the pause state follow the call. RankingTables, GameState and Hooks are
// shared with the game code, so their values must be set before the window opens.
class RankingWindow : public EndOfGame {};

TEST_F(RankingWindow, ResetTablesShowDashesAndZeros)
{
    inWindow = [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ranking"));
        EXPECT_EQ(d.size(), QSize(430, 493));
        EXPECT_EQ(d.palette().color(QPalette::Window), QColor(176, 176, 255));
        EXPECT_EQ(LabelText(d, QStringLiteral("Label1")), QStringLiteral("Vencedores"));
        EXPECT_EQ(LabelText(d, QStringLiteral("Label2")), QStringLiteral("Perdedores"));
        // Names and times are numbered through both tables, 1 to 10 for winners and 11 to 20 for
        // losers; piece counts exist for losers only, so they stop at 10.
        for (int k = 1; k <= 20; ++k) {
            EXPECT_EQ(LabelText(d, QStringLiteral("Nome%1").arg(k)), QStringLiteral("---")) << k;
            EXPECT_EQ(LabelText(d, QStringLiteral("Tempo%1").arg(k)), QStringLiteral("00:00")) << k;
        }
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(LabelText(d, QStringLiteral("Peca%1").arg(k)), QStringLiteral("0")) << k;
    };
    MostraRanking();
    // Expectations in a callback that never runs cannot fail, so this count is what shows that the
    // window was opened.
    EXPECT_EQ(windows, 1);
}

TEST_F(RankingWindow, RowsSitAtTheirPositionsAndTimesKeepTheirRightEdge)
{
    // Winners are given as seconds, losers as pieces and seconds: 75 reads 01:15, 6000 reads
    // 100:00, and {17, 3599} reads 17 and 59:59.
    SetWinners({75, 6000});
    SetLosers({{17, 3599}});
    inWindow = [](QDialog& d) {
        for (int row = 0; row < 10; ++row) {
            // Rows are 40 pixels apart from 64, so the last starts at 424 and its second line, 16
            // lower, at 440, above the button at 460.
            const int top = 64 + 40 * row;
            auto* nome = d.findChild<QLabel*>(QStringLiteral("Nome%1").arg(row + 1));
            auto* tempo = d.findChild<QLabel*>(QStringLiteral("Tempo%1").arg(row + 1));
            auto* nomeL = d.findChild<QLabel*>(QStringLiteral("Nome%1").arg(row + 11));
            auto* tempoL = d.findChild<QLabel*>(QStringLiteral("Tempo%1").arg(row + 11));
            auto* peca = d.findChild<QLabel*>(QStringLiteral("Peca%1").arg(row + 1));
            // Label1 and Label2 are the headings, so the place numbers start at Label3 for winners
            // and at Label13 for losers.
            auto* rank = d.findChild<QLabel*>(QStringLiteral("Label%1").arg(row + 3));
            auto* rankL = d.findChild<QLabel*>(QStringLiteral("Label%1").arg(row + 13));
            ASSERT_TRUE(nome && tempo && nomeL && tempoL && peca && rank && rankL) << row;
            EXPECT_EQ(rank->pos(), QPoint(8, top));
            EXPECT_EQ(rankL->pos(), QPoint(257, top));
            EXPECT_EQ(rank->text(), QString::number(row + 1));
            EXPECT_EQ(nome->pos(), QPoint(32, top));
            EXPECT_EQ(nomeL->pos(), QPoint(281, top));
            EXPECT_EQ(peca->pos(), QPoint(280, top + 16));
            // QRect::right() is left + width - 1, hence the + 1. Only the right edge is fixed: a
            // wider text such as 100:00 has to grow to the left.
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
        // The children are the two tables and the OK button, in that order; headings and cells do
        // not appear as children of the window.
        ASSERT_EQ(janela->childCount(), 3);
        QAccessibleInterface* vencedores = janela->child(0);
        QAccessibleInterface* perdedores = janela->child(1);
        EXPECT_EQ(vencedores->role(), QAccessible::List);
        EXPECT_EQ(vencedores->text(QAccessible::Name), QStringLiteral("Vencedores"));
        EXPECT_EQ(perdedores->text(QAccessible::Name), QStringLiteral("Perdedores"));
        // A table has ten places however many are filled; the unfilled ones are read as "vazio".
        ASSERT_EQ(vencedores->childCount(), 10);
        // In words: a reader spells out digits joined by a colon, and dashes.
        EXPECT_EQ(vencedores->child(0)->text(QAccessible::Name), QString::fromUtf8("primeiro lugar, w1, 1 minuto e 15 segundos"));
        // 6000 seconds are exactly 100 minutes: the zero seconds are left out, and minutes are not
        // turned into hours.
        EXPECT_EQ(vencedores->child(1)->text(QAccessible::Name), QString::fromUtf8("segundo lugar, w2, 100 minutos"));
        EXPECT_EQ(vencedores->child(2)->text(QAccessible::Name), QString::fromUtf8("terceiro lugar, vazio"));
        EXPECT_EQ(perdedores->child(0)->text(QAccessible::Name), QString::fromUtf8("primeiro lugar, l1, 17 peças, 59 minutos e 59 segundos"));
        EXPECT_EQ(perdedores->child(9)->text(QAccessible::Name), QString::fromUtf8("décimo lugar, vazio"));
        EXPECT_EQ(perdedores->indexOfChild(perdedores->child(9)), 9);
        EXPECT_EQ(janela->child(2)->text(QAccessible::Name), QStringLiteral("OK"));
        // Accessible rectangles are in screen coordinates, so the dialog's own rectangle is moved
        // to its global position before the two are compared.
        EXPECT_TRUE(d.rect().translated(d.mapToGlobal(QPoint(0, 0))).contains(vencedores->child(0)->rect()));
    };
    MostraRanking();
}

// Tab goes from OK to each table and back; the arrows, Home and End walk a table's places,
// and the place that has the focus is the table's focused item.
TEST_F(RankingWindow, TheKeyboardWalksEachTablesPlacesAndTabGoesBetweenThemAndOK)
{
    SetWinners({75, 6000});
    // The second loser has a single piece, so that the singular "1 peça" is heard as well as the
    // plural.
    SetLosers({{17, 3599}, {1, 20}});
    inWindow = [](QDialog& d) {
        // The callback receives a plain QDialog; the cast relies on the open window being a
        // TFRanking and gives access to its tables and button.
        auto& janela = static_cast<TFRanking&>(d);
        // Qt gives keyboard focus only inside the active window, so without this focusWidget()
        // would not be the OK button.
        QApplication::setActiveWindow(&d);
        ASSERT_EQ(QApplication::focusWidget(), janela.BotaoOk());
        QAccessibleInterface* acessivel = QAccessible::queryAccessibleInterface(&d);
        // The focused widget is looked up again at each press, so a key goes wherever the previous
        // one moved the focus.
        auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        tecla(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), janela.Tabela(0));
        QAccessibleInterface* vencedores = acessivel->child(0);
        EXPECT_EQ(vencedores->focusChild(), vencedores->child(0));
        EXPECT_TRUE(vencedores->child(0)->state().focused);
        tecla(Qt::Key_Down);
        EXPECT_EQ(vencedores->focusChild(), vencedores->child(1));
        EXPECT_FALSE(vencedores->child(0)->state().focused);
        tecla(Qt::Key_End);
        EXPECT_EQ(janela.Tabela(0)->Linha(), 9);
        tecla(Qt::Key_Down);
        EXPECT_EQ(janela.Tabela(0)->Linha(), 0) << "round to the first place";
        tecla(Qt::Key_Up);
        EXPECT_EQ(janela.Tabela(0)->Linha(), 9);
        tecla(Qt::Key_Home);
        EXPECT_EQ(janela.Tabela(0)->Linha(), 0);
        tecla(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), janela.Tabela(1));
        // A table without the keyboard focus reports no focused place, so a reader never finds one
        // in both tables.
        EXPECT_EQ(vencedores->focusChild(), nullptr);
        // The second table starts at its first place, so one press down reaches l2.
        tecla(Qt::Key_Down);
        EXPECT_EQ(acessivel->child(1)->focusChild()->text(QAccessible::Name),
                  QString::fromUtf8("segundo lugar, l2, 1 peça, 20 segundos"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), janela.BotaoOk());
        tecla(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), janela.Tabela(1));
    };
    MostraRanking();
}

TEST_F(RankingWindow, NamesAreShownAsTheirCharactersNeverAsMarkup)
{
    SetWinners({1});
    // The name is replaced after SetWinners, which has already set the count; the loser is written
    // straight into the table, so its count is set by hand below.
    RankingTables.Winners[0].Nome = MakeName("<b>x</b>");
    // In Windows-1252 the first byte is the euro sign and the last is é; the five characters
    // between them must stay as they are, not become a lone ampersand.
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
    // A winner record has 28 bytes: the name's length, twenty name bytes from offset 1, and the
    // time from offset 24. A loser record has four more, from offset 28.
    QByteArray winners(28, '\0');
    const char name[] = "Ana\tLu\nX\x81";
    // sizeof counts the closing zero, so the length is 9: six visible characters and three control
    // bytes.
    winners[0] = char(sizeof(name) - 1);
    // Nine bytes replace nine, so the record keeps its 28 bytes and the time stays at its offset.
    winners.replace(1, sizeof(name) - 1, name);
    winners[24] = char(75);
    QByteArray losers(32, '\0');
    losers[0] = 2;
    losers[1] = '\r';
    losers[2] = 'b';
    losers[28] = 2;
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
        // Nome2 is an empty row of one line; a line break shown as such would make the winner's
        // label taller than it.
        EXPECT_EQ(winner->height(), oneLine->height());
        // The placeholder must exist in the label's own font, not merely in one that Qt would
        // substitute.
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
            // The result is read while the dialog still exists. Escape and the close box must give
            // Accepted too, though QDialog by itself answers them with Rejected.
            result = d.result();
            // Closed once: nothing more is written, whatever is called afterwards.
            QFile::remove(dir.filePath("Wrank.txt"));
            d.done(QDialog::Accepted);
            d.close();
            EXPECT_FALSE(QFile::exists(dir.filePath("Wrank.txt")));
            // The winners file was removed for the check above; saving directly puts it back, 28
            // bytes for the one winner.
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
    // The files have no header: an empty table is a file of zero bytes, but the file is still
    // created.
    EXPECT_EQ(FileSize("Wrank.txt"), 0);
    EXPECT_EQ(FileSize("Lrank.txt"), 0);
}

TEST_F(RankingWindow, FailedSaveIsShownAndTheWindowStillCloses)
{
    // A directory of the same name keeps the file from being written, whatever the user's
    // permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Wrank.txt"));
    SetWinners({42});
    MostraRanking();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(Title + '|'));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Wrank.txt"))) << messages[0].toStdString();
    EXPECT_EQ(windows, 1);   // and Executa checked that it closed
    EXPECT_EQ(RankingTables.WinnerCount, 1);
    // The winners file is saved first, and its failure ends the save before the losers file is
    // created.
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
    // Records the pause state seen at each call, so the list shows both how often the hook ran and
    // in what order.
    Hooks.AlternaPausa = [&toggles] { toggles.push_back(GameState.Paused); };
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "paused before" : "running before");
        toggles.clear();
        GameState.Paused = pausedBefore;
        MostraRanking();
        EXPECT_TRUE(pausedWhileOpen);
        EXPECT_FALSE(GameState.Paused);
        // A running game is toggled on opening and on closing. One already paused is toggled only
        // on closing, and so runs afterwards as well.
        EXPECT_EQ(toggles, pausedBefore ? std::vector<bool>{false} : (std::vector<bool>{true, false}));
    }
}

TEST_F(RankingWindow, IsHeldWhileShownAndReleasedAfterwards)
{
    // QPointer becomes null when its object is destroyed, which lets the test tell a pending
    // deletion from a finished one.
    QPointer<QDialog> shown;
    inWindow = [&shown](QDialog& d) {
        EXPECT_EQ(FRanking, &d);
        EXPECT_EQ(d.parent(), nullptr);
        shown = &d;
    };
    MostraRanking();
    EXPECT_EQ(FRanking, nullptr);
    ASSERT_FALSE(shown.isNull()) << "released before the current message was handled";
    // Deferred deletions normally wait for the event loop; sending them here carries them out at
    // once, with null standing for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

}  // namespace
