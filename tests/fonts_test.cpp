// The board window starts with a font configuration of its own and the first dialog
// brings in the system's, with the toolkit's translation: the window's texts must look
// the same either way, pixel for pixel.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <atomic>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "janela_de_teste.h"
#include "rules/random.h"
#include "widgets/font_config.h"
#include "widgets/fonts.h"
#include "window/commands.h"
#include "window/control_bar.h"
#include "window/pause_cover.h"
#include "window/toolkit_translation.h"

namespace {

using TRetratos = std::map<std::string, QImage>;

class FontesTest : public TJanelaDeTeste {
protected:
    void SetUp() override
    {
        // The same deal in both windows, so that the status bar shows the same values.
        UsaRandomSource({[this] { sorteio.seed(20); }, [this](int n) { return int(sorteio() % unsigned(n)); }});
        QApplication::setFont(FonteSubstituta(FonteJanela, AlturaFonteJanela));
    }
    void TearDown() override
    {
        TJanelaDeTeste::TearDown();
        UsaRandomSource({});
    }

    // Every piece of the board window that shows text: the menu bar and its two menus (a
    // disabled item among them), the tool bar's captions, the status bar and the pause
    // cover.
    std::mt19937 sorteio;

    TRetratos Retratos()
    {
        TRetratos retratos;
        retratos["menu bar"] = janela->menuBar()->grab().toImage();
        for (QAction* acao : janela->menuBar()->actions())
            if (QMenu* menu = acao->menu()) {
                menu->ensurePolished();
                menu->adjustSize();
                retratos["menu " + acao->text().toStdString()] = menu->grab().toImage();
            }
        retratos["tool bar"] = janela->ControlBar1->grab().toImage();
        retratos["status bar"] = janela->StatusBar1->grab().toImage();
        janela->Pausa1->trigger();
        QCoreApplication::processEvents();
        retratos["pause cover"] = janela->Panel1->grab().toImage();
        janela->Pausa1->trigger();
        return retratos;
    }
};

TEST_F(FontesTest, TheWindowsTextsAreTheSameWithItsOwnFontsAndWithTheSystemsAndTheTranslation)
{
    CarregaFontesDaJanela();
    if (!FontesDaJanelaEmUso())
        GTEST_SKIP() << "the window's faces were not found when the program was built";
    RefazListaDeFontes();
    Inicia(QStringLiteral(QUENZO_VARDELO_DLL));
    const TRetratos proprias = Retratos();

    PassaParaFontesDoSistema();
    EXPECT_FALSE(FontesDaJanelaEmUso());
    ASSERT_TRUE(InstalaTraducaoDoToolkit());
    const TRetratos mesmaJanela = Retratos();

    janela.reset();
    QFile::remove(pasta.filePath(QStringLiteral("Vardelo.dll")));
    Inicia(QStringLiteral(QUENZO_VARDELO_DLL));
    const TRetratos novaJanela = Retratos();

    ASSERT_EQ(proprias.size(), 6u);
    for (const auto& [peca, retrato] : proprias) {
        ASSERT_FALSE(retrato.isNull()) << peca;
        EXPECT_EQ(retrato, mesmaJanela.at(peca)) << peca << " changed when the system's fonts came in";
        EXPECT_EQ(retrato, novaJanela.at(peca)) << peca << " differs in a window made with the system's fonts";
    }
}

// The window's own configuration gives the toolkit the files of its two faces and no
// others of their folders: the toolkit reads every font it is given at start-up.
TEST(FontesDaJanela, ListOnlyTheWindowsTwoFaces)
{
    CarregaFontesDaJanela();
    if (!FontesDaJanelaEmUso())
        GTEST_SKIP() << "the window's faces were not found when the program was built";
    RefazListaDeFontes();
    QStringList familias = QFontDatabase::families();
    for (const char* generica : {"Serif", "Sans Serif", "Monospace"})   // the toolkit's own aliases
        familias.removeAll(QString::fromLatin1(generica));
    ASSERT_EQ(familias.size(), 2) << familias.join(u", ").toStdString();
    for (const QString& familia : familias)
        EXPECT_EQ(QFontDatabase::styles(familia).size(), 1) << familia.toStdString();
    PassaParaFontesDoSistema();
    EXPECT_GT(QFontDatabase::families().size(), 2);
}

// The art is read after the font list, on the font thread: once, off the window's thread,
// and not before the application object exists, which the list needs.
TEST(PreparoFontes, DoesTheWorkGivenItAfterTheListOnItsOwnThread)
{
    std::atomic<bool> criada{false};
    std::atomic<int> vezes{0};
    std::thread::id onde;
    bool depoisDaAplicacao = false;
    {
        TPreparoFontes preparo([&] {
            onde = std::this_thread::get_id();
            depoisDaAplicacao = criada.load();
            ++vezes;
        });
        criada = true;
        preparo.AplicacaoCriada();
        preparo.Espera();
        EXPECT_EQ(vezes.load(), 1);
    }
    EXPECT_EQ(vezes.load(), 1);
    EXPECT_NE(onde, std::this_thread::get_id());
    EXPECT_TRUE(depoisDaAplicacao);
}

} // namespace
