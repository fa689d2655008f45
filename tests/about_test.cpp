// The about window and its hyperlink labels, with the link opener and the modal showing
// both answered by the test.

#include "about/internet_label.h"
#include "about/sobre.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "rules/game_state.h"
#include "rules/hooks.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The expected colours are written out here rather than read from the label, so a changed default
// in the label fails the tests instead of moving the expectation with it.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Purple(128, 0, 128);

// Puts recorders in the program's global hooks for pausing, opening links and showing messages. No
// browser or message box opens: a test acts on the widgets and then reads pausas, abertos and
// mensagens to see what they asked for.
class AboutTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Game state and hooks are global, so both are reset before each test, and only then are
        // the recorders put in.
        ZeraGameState();
        Hooks = TWindowHooks{};
        // The recorder reads Paused and does not change it: the toggle itself has happened by the
        // time the hook runs.
        Hooks.AlternaPausa = [this] { pausas.push_back(GameState.Paused); };
        // abreComSucesso is read at each call, not copied here, so a test can make opening fail by
        // clearing it after SetUp.
        AbreLink() = [this](const QUrl& url) {
            abertos.push_back(url.toString());
            return abreComSucesso;
        };
        Dialogos().Mensagem = [this](QWidget* dono, const QString& titulo, const QString& texto) {
            mensagens.push_back({dono, titulo, texto});
        };
    }
    // The functions installed by SetUp hold this fixture's address, and an Executa set by a test
    // holds references to that test's locals. All are globals that outlive the test, so they are
    // taken out before those objects go.
    void TearDown() override
    {
        Hooks = TWindowHooks{};
        Dialogos().Executa = nullptr;
        Dialogos().Mensagem = nullptr;
        AbreLink() = nullptr;
    }

    // The event goes straight to the widget, without moving the real pointer, and sendEvent
    // returns only after it is handled, so the colour can be checked on the next line.
    static void Entra(QWidget* w)
    {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(w, &enter);
    }
    static void Sai(QWidget* w)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
    // Reads the colour from the palette the text is drawn with, as a check apart from what
    // CorAtual reports.
    static QColor Cor(const TInternetLabel& l) { return l.palette().color(QPalette::WindowText); }

    std::vector<bool> pausas; // Paused as each toggle left it
    std::vector<QString> abertos;
    bool abreComSucesso = true;
    struct TMensagem {
        QWidget* Dono;
        QString Titulo, Texto;
    };
    std::vector<TMensagem> mensagens;
};

} // namespace

TEST_F(AboutTest, LinkIsBlueRedUnderTheMouseAndPurpleOnceOpened)
{
    TInternetLabel label;
    label.setText(QStringLiteral("link"));
    label.SetLink(QStringLiteral("https://qz.example.org"));
    label.resize(80, 20);
    label.show();
    EXPECT_EQ(Cor(label), Blue);
    EXPECT_TRUE(label.font().underline());

    struct Passo { const char* what; QColor expected; bool visited; };
    // The steps run in order on one label, each starting from the state the last one left. The
    // click turns Visited true but the colour stays red, as the mouse is still over the label;
    // purple shows only at the next leave, and a later enter covers it with red again.
    const Passo passos[] = {{"enter", Red, false}, {"leave", Blue, false}, {"enter", Red, false},
        {"click", Red, true}, {"leave", Purple, true}, {"enter", Red, true}, {"leave", Purple, true}};
    for (const Passo& p : passos) {
        const QString what = QString::fromLatin1(p.what);
        if (what == "enter")
            Entra(&label);
        else if (what == "leave")
            Sai(&label);
        else
            QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(Cor(label), p.expected) << p.what;
        EXPECT_EQ(label.CorAtual(), p.expected) << p.what;
        EXPECT_EQ(label.Visited(), p.visited) << p.what;
    }
    // A single entry shows that entering and leaving open nothing and that the one click opened
    // the link once.
    EXPECT_EQ(abertos, std::vector<QString>{QStringLiteral("https://qz.example.org")});
    EXPECT_TRUE(mensagens.empty());
}

// Nothing could open the link: it stays not visited, and a plain message over the window
// gives the address to use by hand.
TEST_F(AboutTest, LinkThatCannotBeOpenedStaysNotVisitedAndTellsWhy)
{
    abreComSucesso = false;
    const struct {
        const char* Link;
        const char* Texto;
    } casos[] = {
        {"mailto:quenzo@example.org",
         "Não foi possível abrir um programa de e-mail neste computador.\nEscreva para quenzo@example.org."},
        {"https://qz.example.org",
         "Não foi possível abrir um navegador neste computador.\nO endereço é https://qz.example.org."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Link);
        // The recorders are shared by both cases; without clearing them the second case would find
        // the first one's link and message as well.
        abertos.clear();
        mensagens.clear();
        QWidget janela;
        // Declared after its parent window, the label is destroyed first and takes itself off the
        // parent's children, so the window does not delete it again.
        TInternetLabel label(&janela);
        label.setText(QStringLiteral("link"));
        label.SetLink(QString::fromUtf8(caso.Link));
        label.resize(80, 20);
        janela.show();
        Entra(&label);
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        Sai(&label);
        EXPECT_FALSE(label.Visited());
        EXPECT_EQ(Cor(label), Blue);
        EXPECT_EQ(abertos, std::vector<QString>{QString::fromUtf8(caso.Link)});
        ASSERT_EQ(mensagens.size(), 1u);
        // The message belongs to the window that holds the label, not to the label itself.
        EXPECT_EQ(mensagens[0].Dono, &janela);
        EXPECT_EQ(mensagens[0].Titulo, TituloAplicacao());
        EXPECT_EQ(mensagens[0].Texto, QString::fromUtf8(caso.Texto));
    }
}

// The second press of a double click comes as a double-click event: no second click, so a
// double click opens the link once, as a push button would take it.
TEST_F(AboutTest, ADoubleClickOpensTheLinkOnce)
{
    TInternetLabel label;
    label.setText(QStringLiteral("link"));
    label.SetLink(QStringLiteral("https://qz.example.org"));
    label.resize(80, 20);
    label.show();
    const QPointF ponto(5, 5);
    // The order Qt delivers for a double click: press, release, double click, release. The second
    // release has no plain press before it, and must not count as another click.
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // A release still names the left button as its cause, but the set of buttons held down no
        // longer contains it, hence NoButton there.
        const bool solta = tipo == QEvent::MouseButtonRelease;
        QMouseEvent evento(tipo, ponto, label.mapToGlobal(ponto), Qt::LeftButton,
                           solta ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &evento);
    }
    EXPECT_EQ(abertos, std::vector<QString>{QStringLiteral("https://qz.example.org")});
}

TEST_F(AboutTest, OnlyALeftClickOverTheLabelOpensIt)
{
    TInternetLabel label;
    label.setText(QStringLiteral("link"));
    label.SetLink(QStringLiteral("https://qz.example.org"));
    label.resize(80, 20);
    label.show();
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
    // pressed over the label, released outside it: not a click
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    // The label is 80 pixels wide, so x = 200 lies well outside it.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_TRUE(abertos.empty());
    EXPECT_FALSE(label.Visited());
}

TEST_F(AboutTest, HintIsTheLinkOnlyWithLinkHint)
{
    TInternetLabel label;
    label.SetLink(QStringLiteral("https://qz.example.org"));
    EXPECT_TRUE(label.Hint().isEmpty());
    label.SetLinkHint(true);
    EXPECT_EQ(label.Hint(), QStringLiteral("https://qz.example.org"));
    // Even with the hint switched on, the address is given by Hint alone; Qt's own tool tip
    // property stays empty.
    EXPECT_TRUE(label.toolTip().isEmpty());
}

TEST_F(AboutTest, WindowShowsTitleVersionCreditsAndLinks)
{
    TFSobre sobre(nullptr, QImage());
    EXPECT_EQ(sobre.windowTitle(), QStringLiteral("Sobre"));
    // Equal minimum and maximum sizes are what fix the window's size.
    EXPECT_EQ(sobre.minimumSize(), QSize(392, 431));
    EXPECT_EQ(sobre.maximumSize(), QSize(392, 431));
    EXPECT_EQ(sobre.Label1->text(), QStringLiteral("Quenzo"));
    EXPECT_EQ(sobre.Label4->text(), QStringLiteral("  1.01  "));
    EXPECT_EQ(sobre.Label2->text(), QStringLiteral("by"));
    EXPECT_FALSE(sobre.Label3->text().isEmpty());
    EXPECT_EQ(sobre.Label5->text(), QStringLiteral("Thanx to"));
    for (QLabel* name : {sobre.Label6, sobre.Label7, sobre.Label8, sobre.Label9})
        EXPECT_FALSE(name->text().isEmpty());
    // Text and link must agree: the mail label's link is its visible text with "mailto:" in front,
    // and the site label's link is the text itself.
    EXPECT_EQ(sobre.InternetLabel1->Link(), QStringLiteral("mailto:") + sobre.InternetLabel1->text());
    EXPECT_EQ(sobre.InternetLabel2->Link(), sobre.InternetLabel2->text());
    for (TInternetLabel* link : {sobre.InternetLabel1, sobre.InternetLabel2}) {
        EXPECT_TRUE(link->LinkHint());
        EXPECT_FALSE(link->Visited());
        EXPECT_EQ(link->NotVisitedColor(), Blue);
        EXPECT_EQ(link->OverColor(), Red);
        EXPECT_EQ(link->VisitedColor(), Purple);
        EXPECT_TRUE(link->font().bold());
        EXPECT_TRUE(link->font().underline());
    }
    EXPECT_EQ(sobre.BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_EQ(sobre.BitBtn1->size(), QSize(75, 25));
    EXPECT_EQ(sobre.BitBtn1->y(), 399);
    EXPECT_TRUE(sobre.BitBtn1->isDefault());
    EXPECT_FALSE(sobre.BitBtn1->icon().isNull());
}

TEST_F(AboutTest, EveryControlIsCentredAtItsTop)
{
    TFSobre sobre(nullptr, QImage());
    struct Caso { QWidget* w; int top; };
    const Caso casos[] = {{sobre.Label1, 0}, {sobre.Label4, 90}, {sobre.Label2, 137}, {sobre.Label3, 160},
        {sobre.Bevel1, 200}, {sobre.Label5, 208}, {sobre.Label6, 232}, {sobre.Label7, 248}, {sobre.Label8, 264},
        {sobre.Label9, 280}, {sobre.Bevel2, 321}, {sobre.InternetLabel1, 334}, {sobre.InternetLabel2, 358},
        {sobre.BitBtn1, 399}};
    for (const Caso& c : casos) {
        EXPECT_EQ(c.w->y(), c.top) << c.top;
        // 196 is half the window's width of 392. The pixel of tolerance is for integer division: a
        // button 75 wide centred at x = (392 - 75) / 2 = 158 gives 158 + 37 = 195.
        EXPECT_LE(std::abs(c.w->x() + c.w->width() / 2 - 196), 1) << c.top;
    }
    EXPECT_EQ(sobre.Bevel1->size(), QSize(177, 105));
    EXPECT_EQ(sobre.Bevel2->size(), QSize(169, 65));
}

TEST_F(AboutTest, OkAndEscCloseTheWindowWithOk)
{
    for (bool esc : {false, true}) {
        // Each way of closing gets a new window, as the first one is already closed with its
        // result set.
        TFSobre sobre(nullptr, QImage());
        sobre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sobre));
        EXPECT_EQ(QApplication::focusWidget(), sobre.BitBtn1);
        if (esc)
            QTest::keyClick(&sobre, Qt::Key_Escape);
        else
            QTest::mouseClick(sobre.BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(sobre.isVisible()) << esc;
        // QDialog by itself answers Esc with Rejected; this window must give Accepted for both
        // ways.
        EXPECT_EQ(sobre.result(), QDialog::Accepted) << esc;
    }
}

// Tab reaches every text of the window and both links, each read as one sentence by a
// reader; Space or Enter on a link opens it, as a reader's press does.
TEST_F(AboutTest, TabReachesEveryTextAndLinkAndTheKeysOpenALink)
{
    TFSobre sobre(nullptr, QImage());
    sobre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sobre));
    // Tab moves the focus within the active window, and focusWidget is null when the application
    // has none.
    QApplication::setActiveWindow(&sobre);
    ASSERT_EQ(QApplication::focusWidget(), sobre.BitBtn1);
    std::vector<std::pair<QString, QAccessible::Role>> lidos;
    // Six presses from the OK button go through three texts and two links and come back to the
    // button, so the list also shows that the tab order wraps round.
    for (int k = 0; k < 6; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QAccessibleInterface* foco = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        ASSERT_NE(foco, nullptr);
        lidos.emplace_back(foco->text(QAccessible::Name), foco->role());
    }
    // One stop can read several labels as a sentence: "by" is a label of its own in the window,
    // yet is heard together with the name after it.
    const std::vector<std::pair<QString, QAccessible::Role>> esperados = {
        {QStringLiteral("Quenzo versão ") + TextoVersao().trimmed(), QAccessible::StaticText},
        {QStringLiteral("by Equipe Quenzo"), QAccessible::StaticText},
        {QStringLiteral("Thanx to Ana Beatriz Lemos, Carlos Vidal, Marina Okada e Tiago Fontes"), QAccessible::StaticText},
        {QString::fromLatin1(EmailSobre), QAccessible::Link},
        {QString::fromLatin1(SiteSobre), QAccessible::Link},
        {QStringLiteral("OK"), QAccessible::Button},
    };
    EXPECT_EQ(lidos, esperados);

    // The loop ended on the OK button, so one step back lands on the second link.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), sobre.InternetLabel2);
    QTest::keyClick(sobre.InternetLabel2, Qt::Key_Space);
    QTest::keyClick(sobre.InternetLabel2, Qt::Key_Backtab);
    QTest::keyClick(sobre.InternetLabel1, Qt::Key_Return);
    EXPECT_EQ(abertos, (std::vector<QString>{QString::fromLatin1(SiteSobre), QStringLiteral("mailto:") + EmailSobre}));
    QAccessible::queryAccessibleInterface(sobre.InternetLabel2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Pending events run before the count, so the check also holds for a press that is queued
    // rather than run inside doAction.
    QCoreApplication::processEvents();
    EXPECT_EQ(abertos.size(), 3u);
    EXPECT_TRUE(sobre.isVisible()) << "Space and Enter on a link leave the window open";
}

TEST_F(AboutTest, BackgroundIsThePictureTiledFromTheCorner)
{
    // four quadrants of different colours show where each copy of the picture lies
    QImage picture(100, 50, QImage::Format_RGB32);
    // Left half red over green, right half yellow over cyan, split at x = 50 and y = 25.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixel(x, y, x < 50 ? (y < 25 ? 0xFFFF0000u : 0xFF00FF00u) : (y < 25 ? 0xFFFFFF00u : 0xFF00FFFFu));
    TFSobre sobre(nullptr, picture);
    const QImage shot = sobre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The size also shows that the grab has one pixel per logical pixel, which the coordinates
    // below depend on.
    ASSERT_EQ(shot.size(), QSize(392, 431));
    struct Ponto { int x, y; QRgb colour; };
    // Each point's colour follows from its remainder by the picture's 100 x 50. For (355, 180)
    // that is (55, 30), the lower right quadrant, so cyan; for (385, 420) it is (85, 20), the
    // upper right, so yellow.
    const Ponto pontos[] = {{5, 110, 0xFFFF0000u}, {55, 110, 0xFFFFFF00u}, {105, 110, 0xFFFF0000u},
        {5, 180, 0xFF00FF00u}, {355, 180, 0xFF00FFFFu}, {385, 420, 0xFFFFFF00u}};
    for (const Ponto& p : pontos)
        EXPECT_EQ(shot.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(AboutTest, WithoutAPictureTheWindowIsWhite)
{
    TFSobre sobre(nullptr, QImage());
    const QImage shot = sobre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(5, 140), 0xFFFFFFFFu);
}

TEST_F(AboutTest, PausesTheGameWhileOpenAndRunsItAfterwards)
{
    for (bool pausedBefore : {false, true}) {
        pausas.clear();
        // Set directly, not through a toggle, so pausas holds only what MostraSobre causes.
        GameState.Paused = pausedBefore;
        bool pausedWhileOpen = false;
        TFSobre* shown = nullptr;
        // Takes the place of the modal loop: it looks at the state while the window exists and
        // returns at once, so MostraSobre goes on to its closing steps.
        Dialogos().Executa = [&](QDialog& dialog) {
            pausedWhileOpen = GameState.Paused;
            // Kept only to be compared with null afterwards; the window it points to no longer
            // exists once MostraSobre has returned.
            shown = FSobre;
            EXPECT_EQ(&dialog, static_cast<QDialog*>(FSobre));
            return int(QDialog::Accepted);
        };
        QWidget owner;
        MostraSobre(&owner, QImage());
        EXPECT_TRUE(pausedWhileOpen) << pausedBefore;
        EXPECT_NE(shown, nullptr);
        EXPECT_EQ(FSobre, nullptr);
        EXPECT_FALSE(GameState.Paused) << pausedBefore;
        // a running game is toggled twice; a paused one only once, on the way out
        EXPECT_EQ(pausas, (pausedBefore ? std::vector<bool>{false} : std::vector<bool>{true, false}));
        // the window is gone once it has closed
        EXPECT_TRUE(owner.findChildren<TFSobre*>().isEmpty());
    }
}

TEST_F(AboutTest, EachOpeningShowsTheLinksNotVisited)
{
    std::vector<std::pair<bool, bool>> seen;
    Dialogos().Executa = [&](QDialog&) {
        // Noted before the clicks below, so it is the state each opening starts with.
        seen.emplace_back(FSobre->InternetLabel1->Visited(), FSobre->InternetLabel2->Visited());
        FSobre->show();
        QTest::mouseClick(FSobre->InternetLabel1, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(FSobre->InternetLabel2, Qt::LeftButton, {}, QPoint(3, 3));
        // Makes sure the clicks did mark the links; otherwise the second opening would find them
        // not visited for no reason worth testing.
        EXPECT_TRUE(FSobre->InternetLabel1->Visited());
        EXPECT_TRUE(FSobre->InternetLabel2->Visited());
        return int(QDialog::Accepted);
    };
    QWidget owner;
    MostraSobre(&owner, QImage());
    MostraSobre(&owner, QImage());
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}));
    // Two links for each of the two openings, in the order clicked.
    EXPECT_EQ(abertos, (std::vector<QString>{QStringLiteral("mailto:quenzo@example.org"),
                           QStringLiteral("https://qz.example.org"), QStringLiteral("mailto:quenzo@example.org"),
                           QStringLiteral("https://qz.example.org")}));
}
