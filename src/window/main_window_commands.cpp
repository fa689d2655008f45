// The main window's commands: menus, tool bar, status bar and the commands' handlers.

#include "window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "about/sobre.h"
#include "app_art.h"
#include "board/board_keys.h"
#include "board/notices.h"
#include "board/quadro.h"
#include "help/help_viewer.h"
#include "rankings/mostra_ranking.h"
#include "rules/deal.h"
#include "rules/free_tiles.h"
#include "rules/hooks.h"
#include "rules/play.h"
#include "widgets/fonts.h"
#include "window/commands.h"
#include "window/control_bar.h"
#include "window/tool_button.h"
#include "window/tool_button_accessible.h"

namespace {

// Topics of the help file by context number.
constexpr int AjudaIntroducao = 1000;
constexpr int AjudaRegras = 2000;
constexpr int AjudaComandos = 3000;
constexpr int AjudaProblemas = 4000;

// Places of the tool bar, in pixels from its left edge.
constexpr int ToolBarX = 13;
constexpr int ToolBarY = 2;
constexpr int ToolBarLargura = 567;
constexpr int ToolBarAltura = 48;
constexpr int LarguraDivisor = 10;

struct TLugarBotao {
    QToolButton* TFTabuleiro::*Botao;
    QAction* TFTabuleiro::*Acao;
    int Esquerda;
    const char* Legenda;
};

constexpr TLugarBotao LugaresBotoes[] = {
    {&TFTabuleiro::BNovo, &TFTabuleiro::Novo1, 0, "Novo jogo"},
    {&TFTabuleiro::BPausa, &TFTabuleiro::Pausa1, 72, "Pausa"},
    {&TFTabuleiro::BDesordenar, &TFTabuleiro::Desordenar1, 144, "Desordenar"},
    {&TFTabuleiro::BDesfazer, &TFTabuleiro::Desfazer1, 206, "Desfazer"},
    {&TFTabuleiro::BDica, &TFTabuleiro::Dica1, 268, "Dica"},
    {&TFTabuleiro::ToolButton1, &TFTabuleiro::Ranking1, 340, "&Ranking"},
    {&TFTabuleiro::BSobre, &TFTabuleiro::Sobre1, 410, "Sobre"},
    {&TFTabuleiro::BSair, &TFTabuleiro::Sair1, 482, "Sair"},
};

// Dividers draw a line; the separators between them are blank space.
constexpr int Divisores[] = {62, 330, 472};

struct TPainel {
    int Largura;
    Qt::Alignment Alinhamento;
    const char* Texto;
};

constexpr TPainel PaineisDescricao[PaineisStatus] = {
    {100, Qt::AlignRight, "Possibilidades:"},
    {28, Qt::AlignHCenter, ""},
    {80, Qt::AlignRight, "Jogadas:"},
    {40, Qt::AlignHCenter, ""},
    {70, Qt::AlignRight, "Peças:"},
    {34, Qt::AlignHCenter, ""},
    {60, Qt::AlignRight, "Tempo:"},
    {50, Qt::AlignHCenter, ""},
    {70, Qt::AlignRight, "Família:"},
    {50, Qt::AlignHCenter, ""},
};

QIcon Icone(int numero, int densidade)
{
    return IconeComRelevo(FiguraApp(QStringLiteral(":/icons/%1.argb").arg(numero), densidade));
}

} // namespace

void TFTabuleiro::CriaComandos()
{
    auto comando = [this](const char* texto, const QKeySequence& atalho, int icone, auto handler) {
        auto* acao = new QAction(QString::fromUtf8(texto), this);
        if (!atalho.isEmpty())
            acao->setShortcut(atalho);
        if (icone >= 0)
            acao->setIcon(Icone(icone, densidade_));
        // The tree of a screen reader reaches the commands past a modal window, which the
        // keyboard and the mouse cannot: none runs while one is open, and the check mark
        // the trigger has already flipped goes back, as the command did not run.
        QObject::connect(acao, &QAction::triggered, this, [acao, handler] {
            if (!QApplication::activeModalWidget())
                handler();
            else if (acao->isCheckable())
                acao->setChecked(!acao->isChecked());
        });
        return acao;
    };
    constexpr int SemIcone = -1;

    Novo1 = comando("&Novo", QKeySequence(Qt::Key_F2), 0, [this] { Novo1Click(); });
    Pausa1 = comando("&Pausa", QKeySequence(Qt::Key_F4), 1, [this] { Pausa1Click(); });
    Pausa1->setCheckable(true);
    Desordenar1 = comando("&Desordenar", QKeySequence(Qt::Key_F3), 2, [this] {
        Desordenar1Click();
        Avisa(AvisoDesordenadas());
    });
    Desfazer1 = comando("Desfa&zer", QKeySequence(Qt::CTRL | Qt::Key_Z), 3, [this] {
        Desfazer1Click();
        // The pair that came back is the one just popped off the history.
        Avisa(AvisoDesfeito(GameState.Undo.at(2 * GameState.Moves), GameState.Undo.at(2 * GameState.Moves + 1)));
    });
    // A hint also takes the cursor to the hinted pair, so that Space is the next key.
    Dica1 = comando("D&ica", QKeySequence(Qt::Key_F5), 4, [this] {
        Dica1Click();
        Teclado->VaiParaDica();
        Teclado->Conclui();
    });
    Ranking1 = comando("&Ranking", QKeySequence(Qt::Key_F6), 5, [this] { Ranking1Click(); });
    Sair1 = comando("&Sair", QKeySequence(Qt::Key_Escape), 6, [this] { Sair1Click(); });
    Sobre1 = comando("&Sobre", QKeySequence(Qt::Key_F1), 7, [this] { Sobre1Click(); });
    Contedo1 = comando("&Introdução", {}, SemIcone, [this] { MostraTopicoAjuda(AjudaIntroducao); });
    Regrasdojogo1 = comando("&Regras do jogo", {}, SemIcone, [this] { MostraTopicoAjuda(AjudaRegras); });
    Comandos1 = comando("&Comandos", {}, SemIcone, [this] { MostraTopicoAjuda(AjudaComandos); });
    Problemas1 = comando("&Problemas", {}, SemIcone, [this] { MostraTopicoAjuda(AjudaProblemas); });

    QMenu* jogo = menuBar()->addMenu(QStringLiteral("&Jogo"));
    jogo->addAction(Novo1);
    jogo->addAction(Pausa1);
    jogo->addSeparator();
    jogo->addAction(Desordenar1);
    jogo->addAction(Desfazer1);
    jogo->addAction(Dica1);
    jogo->addSeparator();
    jogo->addAction(Ranking1);
    jogo->addSeparator();
    jogo->addAction(Sair1);

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    ajuda->addAction(Sobre1);
    ajuda->addAction(Contedo1);
    ajuda->addAction(Regrasdojogo1);
    ajuda->addAction(Comandos1);
    ajuda->addAction(Problemas1);

    // Esc on a menu opened with the mouse closes it but leaves the menu bar holding the
    // keyboard, its title not lit: the arrows and the next Esc would go to the bar, and
    // Down would open the menu again. Once no menu is open, the board takes them back.
    for (QMenu* menu : {jogo, ajuda})
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget() && isVisible())
                    DevolveTecladoAoQuadro();
            });
        });

    // Commands that cannot run until a game has started.
    for (QAction* acao : {Desordenar1, Desfazer1, Dica1})
        acao->setEnabled(false);
}

void TFTabuleiro::DevolveTecladoAoQuadro()
{
    if (QApplication::focusWidget() == Quadro && !menuBar()->activeAction())
        return;
    menuBar()->setActiveAction(nullptr);
    Quadro->setFocus(Qt::OtherFocusReason);
}

void TFTabuleiro::CriaBarraFerramentas()
{
    ControlBar1 = new TBarraControle(Quadro);
    ControlBar1->setGeometry(0, 0, LarguraCliente, AlturaBarraControle);

    // Transparent: the tool bar area's picture shows through between the buttons.
    ToolBar1 = new QWidget(ControlBar1);
    ToolBar1->setGeometry(ToolBarX, ToolBarY, ToolBarLargura, ToolBarAltura);
    InstalaBotaoBarraAcessivel();

    for (const TLugarBotao& lugar : LugaresBotoes) {
        QAction* acao = this->*lugar.Acao;
        // The button's caption is the action's icon text, so menu item and button share
        // one command and still read differently.
        acao->setIconText(QString::fromUtf8(lugar.Legenda));
        auto* botao = new TBotaoBarra(ToolBar1);
        botao->setDefaultAction(acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setAutoRaise(true);
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setIconSize(QSize(TamanhoIcone, TamanhoIcone));
        botao->setGeometry(lugar.Esquerda, 0, LarguraBotao, AlturaBotao);
        this->*lugar.Botao = botao;
    }
    for (int x : Divisores) {
        auto* linha = new QFrame(ToolBar1);
        linha->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        linha->setGeometry(x + LarguraDivisor / 2 - 1, 2, 2, AlturaBotao - 4);
    }
}

void TFTabuleiro::CriaStatus()
{
    StatusBar1 = new QWidget(Quadro);
    StatusBar1->setGeometry(0, TopoStatus, LarguraCliente, AlturaStatus);
    StatusBar1->setAutoFillBackground(true);
    QFont fonte = FonteSubstituta(FonteStatus, AlturaFonteStatus);
    fonte.setBold(true);
    StatusBar1->setFont(fonte);

    int x = 0;
    for (int i = 0; i < PaineisStatus; ++i) {
        const TPainel& descricao = PaineisDescricao[i];
        // The last panel takes the rest of the bar.
        const int largura = i == PaineisStatus - 1 ? LarguraCliente - x : descricao.Largura;
        auto* painel = new QLabel(QString::fromUtf8(descricao.Texto), StatusBar1);
        painel->setTextFormat(Qt::PlainText);
        painel->setAlignment(descricao.Alinhamento | Qt::AlignVCenter);
        painel->setContentsMargins(2, 0, 2, 0);
        if (i % 2 == 1)
            painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        painel->setGeometry(x, 0, largura, AlturaStatus);
        Paineis[std::size_t(i)] = painel;
        x += largura;
    }
}

void TFTabuleiro::AoMostrarStatus()
{
    Paineis[PainelPossibilidades]->setText(QString::number(ContaJogadas(false, GameState.Faces)));
    Paineis[PainelJogadas]->setText(QString::number(GameState.Moves));
    Paineis[PainelPecas]->setText(QString::number(GameState.Remaining));
    Paineis[PainelTempo]->setText(QString::fromStdString(GameState.TimeText.str()));
    Paineis[PainelFamilia]->setText(QString::fromStdString(GameState.FamilyText.str()));
}

void TFTabuleiro::AoHabilitarDesfazer(bool habilitado)
{
    Desfazer1->setEnabled(habilitado);
}

void TFTabuleiro::Novo1Click()
{
    NovoJogo();
    Avisa(AvisoNovoJogo());
}

void TFTabuleiro::Pausa1Click()
{
    AlternaPausa();
    Avisa(AvisoPausa());
}

void TFTabuleiro::Avisa(const QString& aviso)
{
    Teclado->Anuncia(aviso);
    Teclado->Conclui();
}

// Once per game: every later click on a finished board ends here again.
void TFTabuleiro::AnunciaFim()
{
    const bool acabou = ContaJogadas(false, GameState.Faces) == 0;
    if (acabou && !fimAnunciado_)
        Teclado->Anuncia(AvisoFim());
    fimAnunciado_ = acabou;
    Teclado->Conclui();
}

// Both windows pause the game while they are open and leave it running when they close.
void TFTabuleiro::Sobre1Click()
{
    MostraSobre(this, figuraBarra_);
}

void TFTabuleiro::Ranking1Click()
{
    MostraRanking();
}

void TFTabuleiro::Sair1Click()
{
    close();
}

void TFTabuleiro::MostraTopicoAjuda(int contexto)
{
    MostraAjuda(this, contexto, &pecas_);
}
