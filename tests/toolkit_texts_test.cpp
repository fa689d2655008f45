// The toolkit's own texts, as the program loads them at start-up: Brazilian Portuguese in
// the name prompt's buttons and the context menus of edit fields and of the help, whatever
// the system's language (the test runs with the C locale).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "window/dialogs.h"
#include "window/toolkit_translation.h"

namespace {

// Builds real edit fields, help views and the name prompt, then reads back the texts that their
// menus and buttons show. The suite loads the translation once and keeps the outcome in a static
// flag that each test checks before its body. Textos returns a menu's labels in menu order,
// without separators and without the shortcut after the tab, so "&Copiar" followed by a tab and
// "Ctrl+C" is compared as "&Copiar".
QStringList Textos(QMenu& menu)
{
    QStringList textos;
    for (const QAction* acao : menu.actions())
        if (!acao->isSeparator())
            textos.append(acao->text().section(QLatin1Char('\t'), 0, 0));
    return textos;
}

class ToolkitTexts : public testing::Test {
protected:
    static void SetUpTestSuite() { carregou = InstalaTraducaoDoToolkit(); }
    void SetUp() override { ASSERT_TRUE(carregou) << "the toolkit's pt_BR catalogue is not installed"; }
    void TearDown() override { Dialogos() = TDialogos{}; }

    static inline bool carregou = false;
};

TEST_F(ToolkitTexts, EditFieldAndHelpContextMenusArePortuguese)
{
    QLineEdit campo(QStringLiteral("Ana"));
    // The caller owns the menu that Qt builds here, hence the unique_ptr.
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
    // Queued before the prompt opens, because PedeTexto does not return until it closes; the
    // prompt's own event loop runs this.
    QTimer::singleShot(0, [&botoes] {
        QWidget* pedido = QApplication::activeModalWidget();
        ASSERT_NE(pedido, nullptr);
        for (const QPushButton* botao : pedido->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            botoes.append(botao->text());
        pedido->close();
    });
    EXPECT_FALSE(PedeTexto(nullptr, QStringLiteral("Novo recorde!!"), QStringLiteral("Digite seu nome")));
    // The order of the buttons follows the platform's layout, so it is not compared.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"Cancelar", "OK"}));
}

}  // namespace
