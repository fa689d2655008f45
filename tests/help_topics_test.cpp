// The help's topics from the board window: each opens and closes with the window, the
// rules show the faces as the board draws them, a help file that is missing or not ours
// is told and not fatal, and topics are read by number and shown as plain text.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <functional>

#include <sys/stat.h>

#include "help/help_viewer.h"
#include "teste_da_janela.h"

namespace {

TEST_F(WindowTest, HelpOpensItsTopicsAndClosesWithTheWindow)
{
    IniciaJogo();
    const struct {
        QAction* Acao;
        const char* Titulo;
    } topicos[] = {
        {janela->Contedo1, "Introdução"},
        {janela->Regrasdojogo1, "Regras do jogo"},
        {janela->Comandos1, "Comandos"},
        {janela->Problemas1, "Problemas"},
    };
    for (const auto& topico : topicos) {
        topico.Acao->trigger();
        auto* ajuda = qobject_cast<QTextBrowser*>(JanelaAjuda());
        ASSERT_NE(ajuda, nullptr) << topico.Titulo;
        EXPECT_TRUE(ajuda->isVisible());
        EXPECT_EQ(ajuda->windowTitle(), QStringLiteral("Ajuda - ") + QString::fromUtf8(topico.Titulo));
        EXPECT_TRUE(ajuda->toPlainText().startsWith(QString::fromUtf8(topico.Titulo)));
        EXPECT_GT(ajuda->toPlainText().size(), 200);
    }
    EXPECT_TRUE(mensagens.empty());
    // The last topic, "Problemas", names the folder the rankings are kept in.
    EXPECT_TRUE(qobject_cast<QTextBrowser*>(JanelaAjuda())->toPlainText().contains("os rankings estão na pasta " + Programa()));
    // The game goes on while the help is open.
    EXPECT_TRUE(janela->Contador->isActive());

    janela.reset();
    EXPECT_EQ(JanelaAjuda(), nullptr);
}

// The rules show every face, family by family, as the board draws it on the plain base:
// the pictures come from the module the board loaded, not from the help file.
TEST_F(WindowTest, TheRulesShowTheFortyTwoFacesAsTheBoardDrawsThem)
{
    IniciaJogo();
    janela->Regrasdojogo1->trigger();
    auto* ajuda = qobject_cast<QTextBrowser*>(JanelaAjuda());
    ASSERT_NE(ajuda, nullptr);
    std::vector<QString> figuras;
    for (QTextBlock bloco = ajuda->document()->begin(); bloco.isValid(); bloco = bloco.next())
        for (auto it = bloco.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                figuras.push_back(it.fragment().charFormat().toImageFormat().name());
    ASSERT_EQ(figuras.size(), std::size_t(FaceCount));
    for (int k = 0; k < FaceCount; ++k) {
        const QImage mostrada = ajuda->document()->resource(QTextDocument::ImageResource, QUrl(figuras[std::size_t(k)])).value<QImage>();
        EXPECT_EQ(mostrada, CompoePeca(janela->Pecas().Base(ssNormal), janela->Pecas().Face(k))) << "face " << k;
    }
    // Each family by its Portuguese name and the English one of the status bar.
    const QString texto = ajuda->toPlainText();
    for (const char* familia : {"Círculos, Dot,", "Bambus, Bamboo,", "Caracteres, Crack,", "Estações, Season,",
             "Ventos, Wind,", "Flores, Flower,", "Dragões, Dragon,"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(familia))) << familia;
    EXPECT_FALSE(texto.contains(QStringLiteral("%peças")));
}

// Whatever stands under the help file's name, the player gets the help-missing message at
// once and the game goes on: nothing is read from a device or waited for on a FIFO, and a
// huge file is refused by its size.
TEST_F(WindowTest, AHelpFileThatIsMissingOrNotOurHelpIsToldNotFatal)
{
    CopiaModulo();
    Inicia();
    ASSERT_TRUE(janela->Iniciado());
    const QString ajuda = Programa() + "quenzo.HLP";
    const QByteArray caminho = QFile::encodeName(ajuda);
    const struct {
        const char* caso;
        std::function<void()> planta;
    } casos[] = {
        {"missing", [] {}},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", ajuda)); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(caminho.constData(), 0644), 0); }},
        {"a 10 MB file", [&] {
             QFile f(ajuda);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(10 * 1024 * 1024));
         }},
        {"a directory", [&] { ASSERT_TRUE(QDir().mkdir(ajuda)); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(ajuda);
        QDir().rmdir(ajuda);
        c.planta();
        mensagens.clear();
        janela->Regrasdojogo1->trigger();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(mensagens[0].Texto.startsWith("Não foi possível abrir o arquivo de ajuda")) << mensagens[0].Texto.toStdString();
        EXPECT_TRUE(mensagens[0].Texto.contains("quenzo.HLP"));
        EXPECT_EQ(JanelaAjuda(), nullptr);
        EXPECT_TRUE(janela->Contador->isActive());
    }
}

TEST_F(WindowTest, HelpTopicsAreReadByNumberAndShownAsPlainText)
{
    const QString conteudo = QString::fromUtf8(
        "comentário\n@1000 Um\nlinha <b>um</b>\n\n- item\n@2000 Dois\noutro\n");
    const auto um = LeTopicoAjuda(conteudo, 1000);
    ASSERT_TRUE(um);
    EXPECT_EQ(um->Titulo, "Um");
    EXPECT_EQ(um->Texto, "linha <b>um</b>\n\n- item");
    EXPECT_FALSE(LeTopicoAjuda(conteudo, 3000));
    const QString html = TopicoEmHtml(*um, conteudo);
    EXPECT_TRUE(html.contains("&lt;b&gt;")) << html.toStdString();
    EXPECT_TRUE(html.contains("<li>item</li>"));
    EXPECT_TRUE(html.contains("href=\"#2000\""));
    // A row of tiles that names no face shows nothing; a line that only looks like one is text.
    const TTopicoAjuda pecas{1, QStringLiteral("P"), QString::fromUtf8("%peças 50-60\n%peças um")};
    const QString semFiguras = TopicoEmHtml(pecas, {});
    EXPECT_FALSE(semFiguras.contains("<img")) << semFiguras.toStdString();
    EXPECT_FALSE(semFiguras.contains("50-60")) << semFiguras.toStdString();
    EXPECT_TRUE(semFiguras.contains(QString::fromUtf8("%peças um"))) << semFiguras.toStdString();

    QFile arquivo(ArquivoDaConstrucao("QUENZO_HELP_FILE", QUENZO_HELP_FILE));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString ajuda = QString::fromUtf8(arquivo.readAll());
    for (int contexto : {1000, 2000, 3000, 4000})
        EXPECT_TRUE(LeTopicoAjuda(ajuda, contexto)) << contexto;
}

TEST(HelpKeysTest, TheCommandsTopicListsEveryBoardKeyAndTheTopicsNameKeysInWords)
{
    QFile arquivo(ArquivoDaConstrucao("QUENZO_HELP_FILE", QUENZO_HELP_FILE));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const auto topico = LeTopicoAjuda(QString::fromUtf8(arquivo.readAll()), 3000);
    ASSERT_TRUE(topico);
    for (const char* tecla : {"Setas", "Home", "End", "Tab", "Shift Tab", "Espaço", "Enter", "- C,", "- N,", "- S,", "Control e Z"})
        EXPECT_TRUE(topico->Texto.contains(QString::fromUtf8(tecla))) << tecla;
    // A reader says these by their names, "abre parêntesis", "dois pontos", "mais": the
    // topics name their keys in words. Only the paths of the rankings' folder keep theirs.
    ASSERT_TRUE(arquivo.seek(0));
    const QString ajuda = QString::fromUtf8(arquivo.readAll());
    for (int contexto : {1000, 2000, 3000, 4000}) {
        const auto texto = LeTopicoAjuda(ajuda, contexto);
        ASSERT_TRUE(texto);
        for (const QString& linha : texto->Texto.split(QLatin1Char('\n'))) {
            if (linha.contains(QStringLiteral("/usr")) || linha.startsWith(QString::fromUtf8("%peças")))
                continue;
            for (const char* sinal : {":", "(", ")", "+", "\"", "--"})
                EXPECT_FALSE(linha.contains(QLatin1String(sinal))) << contexto << ": " << linha.toStdString();
        }
    }
}

} // namespace
