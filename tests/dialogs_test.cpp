// The prompt and the message boxes as the toolkit shows them, with its own texts loaded as
// at start-up: Brazilian Portuguese buttons and context menus whatever the system's
// language (the test runs with the C locale), a name field that takes no control
// characters, and messages that show markup as characters.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/dialogs.h"
#include "help/help_viewer.h"
#include "rankings/end_of_game.h"
#include "rankings/ranking_tables.h"
#include "rules/game_state.h"
#include "window/toolkit_translation.h"

namespace {

QStringList Textos(QMenu& menu)
{
    QStringList textos;
    for (const QAction* acao : menu.actions())
        if (!acao->isSeparator())
            textos.append(acao->text().section(QLatin1Char('\t'), 0, 0));
    return textos;
}

// Runs the check on the modal window that the next call opens, once it is shown.
void NaJanelaModal(std::function<void(QWidget&)> verifica)
{
    QTimer::singleShot(0, [verifica] {
        QWidget* janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr) << "no modal window";
        verifica(*janela);
        if (janela->isVisible())
            janela->close();
    });
}

class ToolkitTexts : public testing::Test {
protected:
    static void SetUpTestSuite() { carregou = InstalaTraducaoDoToolkit(); }
    void SetUp() override
    {
        ASSERT_TRUE(carregou) << "the toolkit's pt_BR catalogue is not installed";
        ASSERT_TRUE(pasta.isValid());
        GameState.BasePath = QFile::encodeName(pasta.path() + '/').toStdString();
        ZeraRankings();
    }
    void TearDown() override
    {
        Dialogos() = TDialogos{};
        GameState.BasePath.clear();
    }

    static inline bool carregou = false;
    QTemporaryDir pasta;
};

TEST_F(ToolkitTexts, EditFieldAndHelpContextMenusArePortuguese)
{
    QLineEdit campo(QStringLiteral("Ana"));
    const std::unique_ptr<QMenu> menuCampo(campo.createStandardContextMenu());
    EXPECT_EQ(Textos(*menuCampo), (QStringList{"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar", "Excluir",
                                               "Selecionar tudo"}));

    QTextBrowser ajuda;
    ajuda.setPlainText(QStringLiteral("texto"));
    const std::unique_ptr<QMenu> menuAjuda(ajuda.createStandardContextMenu());
    EXPECT_TRUE(Textos(*menuAjuda).contains("&Copiar"));
    EXPECT_TRUE(Textos(*menuAjuda).contains("Selecionar tudo"));
}

TEST_F(ToolkitTexts, NamePromptButtonsReadOkAndCancelar)
{
    QStringList botoes;
    NaJanelaModal([&botoes](QWidget& pedido) {
        for (const QPushButton* botao : pedido.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            botoes.append(botao->text());
    });
    EXPECT_FALSE(PedeTexto(nullptr, QStringLiteral("Novo recorde!!"), QStringLiteral("Digite seu nome")));
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"Cancelar", "OK"}));
}

// The winner's prompt as the player meets it: control characters pasted or typed through
// an input method never reach the field, and a letter written as two code points is
// stored as its one Windows-1252 byte.
TEST_F(ToolkitTexts, NamePromptDropsControlCharactersAndStoresComposedLetters)
{
    Dialogos().Executa = [](QDialog& janela) { return janela.result(); };
    QString campoNoOk;
    NaJanelaModal([&campoNoOk](QWidget& pedido) {
        auto* campo = pedido.findChild<QLineEdit*>();
        ASSERT_NE(campo, nullptr);
        QTest::keyClicks(campo, QStringLiteral("Jose"));
        QApplication::clipboard()->setText(QStringLiteral("\u0301\tda\r\nSil"));
        campo->paste();
        QInputMethodEvent digitado;
        digitado.setCommitString(QStringLiteral("\x1b\x07va\u0085"));
        QApplication::sendEvent(campo, &digitado);
        campoNoOk = campo->text();
        // Typing goes on where the cursor was left, after what stayed.
        QTest::keyClicks(campo, QStringLiteral("!"));
        QTest::keyClick(campo, Qt::Key_Return);
    });
    FimDeJogo::EntraVencedor();
    EXPECT_EQ(campoNoOk, QStringLiteral("Jose\u0301daSilva"));
    ASSERT_EQ(RankingTables.WinnerCount, 1);
    const TNome& nome = RankingTables.Winners[0].Nome;
    EXPECT_EQ(std::string(nome.Chars, nome.Length), "Jos\xE9" "daSilva!");
}

// The help-missing message names the program's folder, whatever that holds (here, markup
// whose closing tag makes two folders of it).
TEST_F(ToolkitTexts, MessageShowsMarkupInAFolderNameAsCharacters)
{
    const QString marcacao = QStringLiteral("<a href=\"file:passwd\">x</a><img src=\"y.png\">");
    ASSERT_TRUE(QDir(pasta.path()).mkpath(marcacao));
    GameState.BasePath = QFile::encodeName(pasta.filePath(marcacao) + '/').toStdString();
    QString texto;
    Qt::TextFormat formato = Qt::AutoText;
    NaJanelaModal([&](QWidget& janela) {
        auto* caixa = qobject_cast<QMessageBox*>(&janela);
        ASSERT_NE(caixa, nullptr);
        texto = caixa->text();
        formato = caixa->textFormat();
        auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->textFormat(), Qt::PlainText);
        EXPECT_EQ(rotulo->text(), texto);
    });
    MostraAjuda(nullptr, 1000);
    EXPECT_EQ(formato, Qt::PlainText);
    EXPECT_TRUE(texto.contains(marcacao)) << texto.toStdString();
}

// The start-up messages come while the board is still unplaced: each is a plain box in the
// middle of the screen, not at the corner where the hidden board lies.
TEST_F(ToolkitTexts, MessageForAHiddenWindowIsAPlainBoxInTheMiddleOfTheScreen)
{
    QWidget tabuleiro;
    tabuleiro.setGeometry(0, 0, 617, 490);
    QMessageBox::Icon icone = QMessageBox::Information;
    QPoint centro, centroDaTela;
    NaJanelaModal([&](QWidget& janela) {
        auto* caixa = qobject_cast<QMessageBox*>(&janela);
        ASSERT_NE(caixa, nullptr);
        icone = caixa->icon();
        centro = caixa->frameGeometry().center();
        centroDaTela = caixa->screen()->availableGeometry().center();
    });
    MostraMensagem(&tabuleiro, QStringLiteral("Quenzo"), QStringLiteral("Não foi possível ler os rankings."));
    EXPECT_EQ(icone, QMessageBox::NoIcon);
    EXPECT_LE((centro - centroDaTela).manhattanLength(), 2) << centro.x() << "," << centro.y();
}

}  // namespace
