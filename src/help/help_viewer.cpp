/*
 * Reads the help file, cuts one numbered topic out of it and shows it as HTML in a single window
 * that is reused while open. MostraAjuda drives the whole path, and a click on a link in the
 * window calls it again with the number in the link. The file is read afresh each time, and
 * nothing is shown until the topic has been found, so a failure leaves an open window as it was.
 * DefineArquivoAjuda has to name the file before the first call.
 */
#include "help/help_viewer.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include "arquivos/arquivos.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "help/help_accessible.h"
#include "help/help_tiles.h"
#include "rankings/ranking_folder.h"
#include "rules/game_state.h"
#include "widgets/window_placement.h"

namespace {

constexpr int LarguraAjuda = 520;
constexpr int AlturaAjuda = 440;

QString& NomeArquivo()
{
    static QString nome;
    return nome;
}

// The window deletes itself when closed, which empties this pointer and makes the next request
// build a new one.
QPointer<QTextBrowser>& Janela()
{
    static QPointer<QTextBrowser> janela;
    return janela;
}

const QRegularExpression& InicioTopico()
{
    // "@12 Comandos" yields 12 and "Comandos". A number with no blank and title after it does not
    // start a topic.
    static const QRegularExpression padrao(QStringLiteral("^@(\\d+)\\s+(.*)$"));
    return padrao;
}

struct TCabecalho {
    int Contexto;
    QString Titulo;
};

QList<TCabecalho> Cabecalhos(const QString& conteudo)
{
    QList<TCabecalho> cabecalhos;
    for (const QString& linha : conteudo.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of a file with Windows line ends.
        const auto achado = InicioTopico().match(linha.trimmed());
        if (achado.hasMatch())
            cabecalhos.append({achado.captured(1).toInt(), achado.captured(2).trimmed()});
    }
    return cabecalhos;
}

// The help is a few kilobytes; anything far larger, or not a regular file (a FIFO, a
// device, a directory), is not our help and is never read, so the window never waits on it.
constexpr std::size_t TamanhoMaximoAjuda = 4 * 1024 * 1024;
constexpr char MarcaPastaRankings[] = "%PASTA_RANKINGS%";

std::optional<QString> LeArquivo()
{
    try {
        const std::vector<std::uint8_t> bytes = LeInteiro(GameState.BasePath, NomeArquivo().toStdString(), TamanhoMaximoAjuda);
        // The folder is put in before the text is split into topics, so TopicoEmHtml escapes it
        // with the rest and a "&" in a path shows as itself.
        QString conteudo = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        // The rankings' folder depends on where the program is installed; the help names
        // the one in use.
        // The file layer's paths are UTF-8 (the system's own bytes on Linux), with '/'.
        return conteudo.replace(QLatin1String(MarcaPastaRankings),
                                QDir::toNativeSeparators(QString::fromStdString(PastaDosRankingsParaAjuda())));
    } catch (const EArquivo&) {
        return std::nullopt;
    }
}

// Beside the board, so that both can be seen, where the screen has room; the frame the
// desktop draws around the help is taken to be the board's. Without a board, centred.
void PosicionaAjuda(QWidget* janela, QWidget* dono)
{
    // The owner may be a widget inside the board's window; the frame and the screen are those of
    // its top-level window.
    const QWidget* principal = dono ? dono->window() : nullptr;
    const QScreen* tela = principal ? principal->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    QRect lugarDono;
    QMargins margens;
    if (principal) {
        lugarDono = principal->frameGeometry();
        const QRect cliente = principal->geometry();
        // Each margin is the frame's thickness on one side: a frame starting at 100 around a
        // client area starting at 108 gives 8 on the left.
        margens = QMargins(cliente.left() - lugarDono.left(), cliente.top() - lugarDono.top(),
                           lugarDono.right() - cliente.right(), lugarDono.bottom() - cliente.bottom());
    }
    // The place is worked out with the frame included, but resize takes the size without it.
    // Margins of 8, 30, 8 and 8 ask for 536 by 478, which shrinks back to 520 by 440 when granted
    // in full.
    const QRect lugar = LugarAoLado(lugarDono, QSize(LarguraAjuda, AlturaAjuda).grownBy(margens), area);
    janela->resize(lugar.size().shrunkBy(margens));
    janela->move(lugar.topLeft());
}

void MostraNaJanela(QWidget* dono, const TTopicoAjuda& topico, const QString& conteudo, TConjuntoPecas* pecas)
{
    // An open window is reused, keeping the place and size the player gave it.
    if (!Janela()) {
        // A window of its own, not a child of the board: it may be moved aside, and it
        // keeps the program running neither when the board closes nor by itself.
        auto* janela = new QTextBrowser;
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->setAttribute(Qt::WA_QuitOnClose, false);
        // The browser must not follow a link itself: the fragment is a topic number, which the
        // handler below turns into a new call of MostraAjuda.
        janela->setOpenLinks(false);
        // It has no button of its own to close it.
        auto* fecha = new QShortcut(QKeySequence(Qt::Key_Escape), janela);
        QObject::connect(fecha, &QShortcut::activated, janela, &QWidget::close);
        PosicionaAjuda(janela, dono);
        // The handler keeps dono and pecas from the call that made the window, so both have to
        // outlive it. Later calls that reuse the window do not change them.
        QObject::connect(janela, &QTextBrowser::anchorClicked, janela, [dono, pecas](const QUrl& link) {
            MostraAjuda(dono, link.fragment().toInt(), pecas);
        });
        Janela() = janela;
        TornaAjudaLegivel(*janela);
    }
    QTextBrowser* janela = Janela();
    janela->setWindowTitle(QStringLiteral("Ajuda - ") + topico.Titulo);
    janela->setHtml(TopicoEmHtml(topico, conteudo, pecas));
    // The pictures go in once the HTML that names them is set, and before the window is painted.
    AnexaPecasAjuda(*janela->document(), pecas);
    janela->show();
    janela->raise();
    janela->activateWindow();
}

} // namespace

void DefineArquivoAjuda(const QString& nome)
{
    NomeArquivo() = nome;
}

QString CaminhoAjuda()
{
    // The parts are joined with nothing between them, so BasePath has to end with its own
    // separator.
    return QString::fromStdString(GameState.BasePath) + NomeArquivo();
}

std::optional<TTopicoAjuda> LeTopicoAjuda(const QString& conteudo, int contexto)
{
    // Stays without a value until the wanted header is met, which also marks whether lines are
    // being gathered. For topic 2, the lines under "@1" are skipped, those under "@2" kept, and
    // "@3" ends the loop. If a number is repeated, the first topic wins.
    std::optional<TTopicoAjuda> topico;
    QStringList texto;
    for (const QString& linha : conteudo.split(QLatin1Char('\n'))) {
        const auto achado = InicioTopico().match(linha.trimmed());
        if (achado.hasMatch()) {
            if (topico)
                break;
            if (achado.captured(1).toInt() == contexto)
                topico = TTopicoAjuda{contexto, achado.captured(2).trimmed(), {}};
            continue;
        }
        if (topico)
            texto.append(linha.trimmed());
    }
    // Blank lines at the ends go, but those inside stay, as TopicoEmHtml needs them to separate
    // paragraphs. A header with no text still counts as found.
    if (topico)
        topico->Texto = texto.join(QLatin1Char('\n')).trimmed();
    return topico;
}

QString TopicoEmHtml(const TTopicoAjuda& topico, const QString& conteudo, TConjuntoPecas* pecas)
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(topico.Titulo.toHtmlEscaped());
    // An open list and a gathered paragraph are the two states of the conversion. Each kind of
    // line closes the other state before it adds its own, so they do not nest.
    bool lista = false;
    QString paragrafo;
    auto fechaParagrafo = [&] {
        if (!paragrafo.isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(paragrafo);
        paragrafo.clear();
    };
    auto fechaLista = [&] {
        if (lista)
            html += QStringLiteral("</ul>");
        lista = false;
    };
    for (const QString& linha : topico.Texto.split(QLatin1Char('\n'))) {
        if (linha.isEmpty()) {
            fechaParagrafo();
            fechaLista();
        } else if (LinhaDePecas(linha)) {
            fechaParagrafo();
            fechaLista();
            // This is HTML already and must not be escaped, unlike the text of the other lines.
            html += PecasEmHtml(linha, pecas);
        } else if (linha.startsWith(QStringLiteral("- "))) {
            fechaParagrafo();
            // Bullet lines in a row share one list, opened at the first of them; mid(2) drops the
            // dash and the blank.
            if (!lista)
                html += QStringLiteral("<ul>");
            lista = true;
            html += QStringLiteral("<li>%1</li>").arg(linha.mid(2).toHtmlEscaped());
        } else {
            fechaLista();
            // Plain lines in a row become one paragraph, joined by blanks, so line breaks in the
            // file do not show.
            if (!paragrafo.isEmpty())
                paragrafo += QLatin1Char(' ');
            paragrafo += linha.toHtmlEscaped();
        }
    }
    // The text is trimmed and has no blank line at its end, so whatever is still open has to be
    // closed here.
    fechaParagrafo();
    fechaLista();

    // Links to the other topics, in file order. Each carries its topic number as the fragment,
    // which the click handler reads back.
    QStringList outros;
    for (const TCabecalho& cabecalho : Cabecalhos(conteudo))
        if (cabecalho.Contexto != topico.Contexto)
            outros.append(QStringLiteral("<a href=\"#%1\">%2</a>").arg(cabecalho.Contexto).arg(cabecalho.Titulo.toHtmlEscaped()));
    // A file with a single topic gets neither the rule nor the list of links.
    if (!outros.isEmpty())
        html += QStringLiteral("<hr><p>Veja também: %1</p>").arg(outros.join(QStringLiteral(" &middot; ")));
    return html;
}

void MostraAjuda(QWidget* dono, int contexto, TConjuntoPecas* pecas)
{
    // The help window is not opened through the dialog functions, which do this for themselves, so
    // it has to be done here before the window is made.
    PreparaDialogos();
    const QString caminho = CaminhoAjuda();
    const std::optional<QString> conteudo = LeArquivo();
    if (!conteudo) {
        MostraMensagem(dono, TituloAplicacao(),
                       QStringLiteral("Não foi possível abrir o arquivo de ajuda %1.\n"
                                      "Verifique se o programa está instalado corretamente!")
                           .arg(caminho));
        return;
    }
    const std::optional<TTopicoAjuda> topico = LeTopicoAjuda(*conteudo, contexto);
    if (!topico) {
        MostraMensagem(dono, TituloAplicacao(),
                       QStringLiteral("O arquivo de ajuda %1 não tem o tópico %2.").arg(caminho).arg(contexto));
        return;
    }
    MostraNaJanela(dono, *topico, *conteudo, pecas);
}

void FechaAjuda()
{
    // Deleting destroys the window at once, where closing would leave that to the event loop. The
    // guarded pointer is null afterwards, so a second call does nothing.
    if (Janela())
        delete Janela().data();
}

QWidget* JanelaAjuda()
{
    // Null while no help is open. The window can go at any time the player closes it, so ask again
    // rather than keep the result.
    return Janela().data();
}
