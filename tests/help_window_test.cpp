// The help window: where it first opens, its caption, and Esc, on the offscreen platform
// with the program's own help file; a topic's text as the window shows it.

#include <gtest/gtest.h>

#include <QAccessible>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "help/help_viewer.h"
#include "rules/game_state.h"
#include "widgets/window_placement.h"

namespace {

TEST(LugarAoLado, BesideTheBoardWhereThereIsRoomElseCentredAlwaysOnTheScreen)
{
    const QSize ajuda(520, 440);
    const struct {
        const char* caso;
        QRect dono;
        QSize moldura;
        QRect area;
        QRect lugar;
    } casos[] = {
        {"room to the right", {651, 270, 619, 540}, ajuda, {0, 0, 1920, 1080}, {1270, 270, 520, 440}},
        {"right edge exactly", {0, 0, 1400, 500}, ajuda, {0, 0, 1920, 1080}, {1400, 0, 520, 440}},
        {"room to the left only", {1200, 100, 640, 540}, ajuda, {0, 0, 1920, 1080}, {680, 100, 520, 440}},
        // The board centred on a 1280 x 1024 screen leaves no room on either side.
        {"no room beside", {331, 255, 619, 515}, ajuda, {0, 0, 1280, 1024}, {380, 292, 520, 440}},
        {"beside, pulled up into the screen", {100, 800, 619, 540}, ajuda, {0, 0, 1920, 1080}, {719, 640, 520, 440}},
        {"beside, a board above the screen's top", {100, -50, 619, 540}, ajuda, {0, 0, 1920, 1080}, {719, 0, 520, 440}},
        {"larger than the screen", {0, 0, 619, 540}, {900, 700}, {0, 0, 800, 600}, {0, 0, 800, 600}},
        // A panel at the left and a second screen to the right of the first.
        {"area that does not start at 0", {1300, 300, 619, 540}, ajuda, {1280, 30, 1600, 738}, {1919, 300, 520, 440}},
        {"no room on a second screen", {1480, 100, 619, 540}, ajuda, {1280, 30, 1024, 738}, {1532, 179, 520, 440}},
        {"no board: centred", {}, ajuda, {0, 0, 1920, 1080}, {700, 320, 520, 440}},
    };
    for (const auto& c : casos) {
        const QRect lugar = LugarAoLado(c.dono, c.moldura, c.area);
        EXPECT_EQ(lugar, c.lugar) << c.caso;
        EXPECT_TRUE(c.area.contains(lugar)) << c.caso;
    }
}

// Whatever the help file's text holds is shown as text: markup in a title, a paragraph or
// an item of a list is never read as markup.
TEST(TopicoEmHtml, MarkupInTheTextIsShownAsText)
{
    struct TCaso {
        const char* Onde;
        TTopicoAjuda Topico;
    };
    const TCaso casos[] = {
        {"title", {1, QStringLiteral("<i>a</i> & b"), QStringLiteral("texto")}},
        {"paragraph", {1, QStringLiteral("T"), QStringLiteral("<i>a</i> & b")}},
        {"list item", {1, QStringLiteral("T"), QStringLiteral("- <i>a</i> & b")}},
        {"second list item", {1, QStringLiteral("T"), QStringLiteral("- um\n- <i>a</i> & b")}},
    };
    for (const TCaso& c : casos) {
        const QString html = TopicoEmHtml(c.Topico, {});
        EXPECT_TRUE(html.contains(QStringLiteral("&lt;i&gt;a&lt;/i&gt; &amp; b"))) << c.Onde << ": " << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("<i>"))) << c.Onde << ": " << html.toStdString();
    }
}

class HelpWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUENZO_HELP_FILE), pasta.filePath(QStringLiteral("quenzo.HLP"))));
        GameState.BasePath = QFile::encodeName(pasta.path() + '/').toStdString();
        DefineArquivoAjuda(QStringLiteral("quenzo.HLP"));
        // Towards the screen's far corner, where a help window laid over the board's
        // corner would reach past the screen's edges.
        tabuleiro.resize(400, 300);
        tabuleiro.move(300, 200);
        tabuleiro.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabuleiro));
    }
    void TearDown() override
    {
        FechaAjuda();
        GameState.BasePath.clear();
    }

    QTemporaryDir pasta;
    QWidget tabuleiro;
};

TEST_F(HelpWindow, OpensInsideTheScreenWithItsTopicAsCaptionAndClosesOnEsc)
{
    MostraAjuda(&tabuleiro, 2000);
    QPointer<QWidget> ajuda = JanelaAjuda();
    ASSERT_NE(ajuda, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ajuda));
    EXPECT_EQ(ajuda->windowTitle(), QStringLiteral("Ajuda - Regras do jogo"));
    EXPECT_TRUE(tabuleiro.screen()->availableGeometry().contains(ajuda->frameGeometry()))
        << ajuda->frameGeometry().x() << "," << ajuda->frameGeometry().y();

    // Another topic keeps the window where it is and changes the caption.
    const QPoint lugar = ajuda->pos();
    MostraAjuda(&tabuleiro, 3000);
    EXPECT_EQ(JanelaAjuda(), ajuda.data());
    EXPECT_EQ(ajuda->windowTitle(), QStringLiteral("Ajuda - Comandos"));
    EXPECT_EQ(ajuda->pos(), lugar);

    QTest::keyClick(ajuda, Qt::Key_Escape);
    EXPECT_FALSE(ajuda && ajuda->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ajuda.isNull());
    EXPECT_EQ(JanelaAjuda(), nullptr);
    // The board goes on.
    EXPECT_TRUE(tabuleiro.isVisible());
}

}  // namespace

namespace {

TEST_F(HelpWindow, AReaderGetsTheTopicAsADocumentItCanReadLineByLine)
{
    MostraAjuda(&tabuleiro, 3000);
    QWidget* ajuda = JanelaAjuda();
    ASSERT_NE(ajuda, nullptr);
    QAccessibleInterface* documento = QAccessible::queryAccessibleInterface(ajuda);
    ASSERT_NE(documento, nullptr);
    EXPECT_EQ(documento->role(), QAccessible::Document);
    EXPECT_EQ(documento->text(QAccessible::Name), QStringLiteral("Ajuda, Comandos"));
    QAccessibleTextInterface* texto = documento->textInterface();
    ASSERT_NE(texto, nullptr);
    const QString tudo = texto->text(0, texto->characterCount());
    EXPECT_TRUE(tudo.startsWith(QStringLiteral("Comandos\n"))) << tudo.left(40).toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Home"))) << "the keys are in the text";

    // The first line is the heading; the next one starts where it ends.
    int inicio = -1;
    int fim = -1;
    EXPECT_EQ(texto->textAtOffset(2, QAccessible::LineBoundary, &inicio, &fim), QStringLiteral("Comandos\n"));
    EXPECT_EQ(inicio, 0);
    int inicio2 = -1;
    int fim2 = -1;
    const QString segunda = texto->textAfterOffset(2, QAccessible::LineBoundary, &inicio2, &fim2);
    EXPECT_EQ(inicio2, fim);
    EXPECT_FALSE(segunda.isEmpty());
    EXPECT_EQ(texto->textBeforeOffset(inicio2, QAccessible::LineBoundary, &inicio, &fim), QStringLiteral("Comandos\n"));

    texto->setCursorPosition(inicio2);
    EXPECT_EQ(texto->cursorPosition(), inicio2);
}

} // namespace
