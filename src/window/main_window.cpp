#include "window/main_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <exception>
#include <QPainter>
#include <algorithm>

#include "arquivos/pasta_programa.h"
#include "board/board_keys.h"
#include "board/board_view.h"
#include "board/imagem_peca.h"
#include "board/quadro.h"
#include "dialogs/dialogs.h"
#include "dialogs/titulo.h"
#include "help/help_viewer.h"
#include "rankings/end_of_game.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_tables.h"
#include "resources/resource_module.h"
#include "rules/deal.h"
#include "rules/hooks.h"
#include "rules/layout.h"
#include "rules/play.h"
#include "rules/tiles.h"
#include "tileset/arte_antecipada.h"
#include "tileset/figuras_modulo.h"
#include "widgets/densidade.h"
#include "widgets/fonts.h"
#include "widgets/tiling.h"
#include "window/accessibility.h"
#include "window/commands.h"
#include "window/control_bar.h"
#include "window/cursors.h"
#include "window/pause_cover.h"

TFTabuleiro* FTabuleiro = nullptr;

namespace {

// The tool bar picture at density n is raw data resource n, n times the 1x picture's size
// each way; a module without it, or with one that cannot be read, gives a null picture,
// and the 1x picture is used.
QImage BarraDensa(const TResourceModule& modulo, int n)
{
    try {
        return BarraDoModulo(modulo, n);
    } catch (const EResourceError&) {
        return {};
    }
}

// The background at density n, a whole number of logical pixels each way, or null.
QImage FundoDenso(const TResourceModule& modulo, int n)
{
    const QImage fundo = FiguraDensa(modulo, "Fundo", n);
    if (fundo.isNull() || fundo.width() % n != 0 || fundo.height() % n != 0)
        return {};
    return fundo;
}

} // namespace

TFTabuleiro::TFTabuleiro(const QString& pastaPrograma, TArteAntecipada* arteAntecipada)
{
    FTabuleiro = this;
    densidade_ = DensidadePara(devicePixelRatioF());

    setFont(FonteSubstituta(FonteJanela, AlturaFonteJanela));
    // Fixed size, no maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Quadro = new TQuadro(this);
    Quadro->setFixedSize(LarguraCliente, AlturaCliente);
    Quadro->AoPintarFundo = [this](QPainter& painter, const QRect& area) { FormPaint(painter, area); };
    Quadro->AoClicarPeca = [this](TImagemPeca& peca) { ImgPecasClick(&peca); };
    setCentralWidget(Quadro);

    CriaComandos();
    CriaBarraFerramentas();
    CriaStatus();
    CriaRelogio();
    setFixedSize(sizeHint());
    CriaTeclado();

    FormCreate(pastaPrograma, arteAntecipada);
    CentraNaTela();
}

TFTabuleiro::~TFTabuleiro()
{
    FormDestroy();
}

void TFTabuleiro::FormCreate(const QString& pastaPrograma, TArteAntecipada* arteAntecipada)
{
    // Title, cursors, directory and rankings first. Everything from the resource module on
    // is one guarded block: a failure anywhere in it leaves a board that cannot be played,
    // so the program ends instead.
    DefineTituloAplicacao(TituloAplicacao() + TextoVersao());
    setWindowTitle(TituloAplicacao());

    CarregaCursores(densidade_);
    AplicaCursores();

    // The folder as the file layer names it (the system's bytes on Linux, UTF-8 on
    // Windows): a name that is not valid text, or a path of any length, is still the
    // program's own folder. Without one, no file at all is touched: any other folder
    // would be a guess.
    std::optional<std::string> pasta =
        pastaPrograma.isEmpty() ? PastaDoPrograma() : std::optional(pastaPrograma.toStdString());
    if (!pasta || pasta->empty()) {
        MostraMensagem(this, TituloAplicacao(),
                       QStringLiteral("Não foi possível saber em que pasta o programa está.\n"
                                      "Verifique se o programa está instalado corretamente!"));
        iniciado_ = false;
        Contador->stop();
        return;
    }
    if (pasta->back() != '/')
        *pasta += '/';
    GameState.BasePath = *pasta;

    InstalaGanchos();

    CarregaRankingsComRecuperacao();

    try {
        std::optional<TArte> arte =
            arteAntecipada ? arteAntecipada->Toma(GameState.BasePath, densidade_) : std::nullopt;
        CarregaModulo(arte ? &*arte : nullptr);
        MontaLayout();
        CarregaImagens(arte ? &*arte : nullptr);
        NovoJogo();
        iniciado_ = true;
    } catch (const std::exception&) {
        MostraMensagem(this, TituloAplicacao(),
                       QStringLiteral("Ocorreu um erro ao tentar carregar a biblioteca Vardelo.dll.\n"
                                      "Verifique se o programa está instalado corretamente!"));
        iniciado_ = false;
        // A board without its tiles must not keep running.
        Contador->stop();
    }
}

void TFTabuleiro::CriaTeclado()
{
    Teclado = new TTecladoTabuleiro(Quadro);
    Quadro->AoPintarPorCima = [this](QPainter& painter) { Teclado->DesenhaMarca(painter); };
    InstalaAcessibilidade(*Quadro, *Teclado, *StatusBar1, Paineis);
    // The board has the focus from the start; dialogs give it back when they close.
    Quadro->setFocus();
}

void TFTabuleiro::AplicaCursores()
{
    // The board's cursor, over the tiles and the background between them; the menu bar,
    // the tool bar area and the status bar keep the ordinary arrow. The window takes the
    // board's cursor too, which shows nowhere but is the one the toolkit gives the window
    // as it is made: the arrow is the one cursor read from the desktop's cursor theme, file
    // by file, and is then looked up only when the pointer first comes to where it shows.
    setCursor(Cursores().Techno());
    menuBar()->setCursor(Cursores().Seta());
    Quadro->setCursor(Cursores().Techno());
    ControlBar1->setCursor(Cursores().Seta());
    StatusBar1->setCursor(Cursores().Seta());
    // The hand when the pointer first comes to the tool bar, on its way to a button: the
    // toolkit picks the cursor of the widget under the pointer after that.
    NaPrimeiraVez(*ToolBar1, QEvent::Enter, [this] {
        for (QToolButton* botao : {BNovo, BPausa, BDesordenar, BDesfazer, BDica, ToolButton1, BSobre, BSair})
            botao->setCursor(Cursores().Mao());
    });
    Panel1->setCursor(Cursores().Espere());
}

void TFTabuleiro::InstalaGanchos()
{
    Hooks.MudaEstado = [this](TSlotIndex s) {
        AoMudarEstado(s);
        Teclado->EstadoMudou(s);
    };
    Hooks.DesenhaPeca = [this](TSlotIndex s) {
        AoDesenharPeca(s);
        Teclado->FaceMudou(s);
    };
    Hooks.MostrarStatus = [this] { AoMostrarStatus(); };
    Hooks.AlternaPausa = [this] { AoAlternarPausa(); };
    Hooks.HabilitaContador = [this](bool habilitado) { AoHabilitarContador(habilitado); };
    Hooks.HabilitaDesfazer = [this](bool habilitado) { AoHabilitarDesfazer(habilitado); };
    InstalaVerificaFim();
    // The end is told before the prompt or message of the end of the game opens.
    Hooks.VerificaFim = [this, fim = Hooks.VerificaFim] {
        AnunciaFim();
        if (fim)
            fim();
    };
}

void TFTabuleiro::CarregaRankingsComRecuperacao()
{
    QString aviso = QStringLiteral("Ocorreu um erro ao tentar carregar os rankings.\n"
                                   "Os rankings serão zerados!");
    try {
        CarregaRankings();
        return;
    } catch (const ERankingDanificado& danificado) {
        // Kept aside before the save below cuts it, and the player told where.
        aviso += QLatin1Char('\n') + QString::fromStdString(GuardaDanificados(danificado));
    } catch (const std::exception&) {
    }
    MostraMensagem(this, TituloAplicacao(), aviso);
    try {
        ZeraRankings();
        SalvaRankings();
        CarregaRankings();
    } catch (const std::exception& erro) {
        // The files cannot be rewritten either (a read-only directory, say). The game is
        // still playable with empty rankings in memory; saving them will fail visibly.
        ZeraRankings();
        MostraMensagem(this, TituloAplicacao(),
                       QStringLiteral("Ocorreu um erro ao tentar gravar os rankings.\n"
                                      "O jogo continua com os rankings zerados.\n%1")
                           .arg(QString::fromStdString(erro.what())));
    }
}

void TFTabuleiro::CarregaModulo(const TArte* arte)
{
    QImage fundo;
    if (arte) {
        figuraBarra_ = arte->Barra;
        fundo = arte->Fundo;
    } else {
        const TResourceModule modulo = AbreModulo();
        figuraBarra_ = densidade_ > 1 ? BarraDensa(modulo, densidade_) : QImage();
        if (figuraBarra_.isNull())
            figuraBarra_ = BarraDoModulo(modulo);
        fundo = densidade_ > 1 ? FundoDenso(modulo, densidade_) : QImage();
        if (fundo.isNull())
            fundo = FundoDoModulo(modulo);
    }
    ControlBar1->DefineFundo(figuraBarra_);
    BmpFundo = QPixmap::fromImage(fundo);
    fundoLadrilhado_ = QPixmap();
    Quadro->update();
}   // the module is released here; the pictures are the window's own copies

void TFTabuleiro::FormDestroy()
{
    FechaAjuda();
    // The rules must not reach a window that is gone.
    Hooks = TWindowHooks{};
    RetiraAcessibilidade(*Quadro);
    if (FTabuleiro == this)
        FTabuleiro = nullptr;
}

void TFTabuleiro::CentraNaTela()
{
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect area = frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        move(area.topLeft());
    }
}

// The background and the tiles.

namespace {

// A background picture this large on both sides is copied straight onto the window;
// a smaller one is drawn in bands of at least AlturaMinimaFaixa rows.
constexpr int LadoMinimoCopiaDireta = 48;
constexpr int AlturaMinimaFaixa = 64;

} // namespace

void TFTabuleiro::FormPaint(QPainter& painter, const QRect& area)
{
    if (BmpFundo.isNull()) {
        painter.fillRect(area, QColor(CorJanela));
        return;
    }
    // Repeated from the corner over the window's outer size, which always covers the
    // client area whatever the picture's size; the rest is clipped away. Not with the
    // painter's own tiling: that, over an area this large, is split across a pool of
    // threads, which the first paint would have to start. A denser picture is a whole
    // number of logical pixels each way, and is laid in its own pixels.
    const QSize externo = frameGeometry().size().expandedTo(size());
    const QSize fundo = BmpFundo.deviceIndependentSize().toSize();
    if (fundo.width() >= LadoMinimoCopiaDireta && fundo.height() >= LadoMinimoCopiaDireta) {
        // Copy by copy, only those that meet the area: few for a picture this large.
        const int w = fundo.width(), h = fundo.height();
        for (int x = std::max(0, area.left()) / w * w; x < externo.width() && x <= area.right(); x += w)
            for (int y = std::max(0, area.top()) / h * h; y < externo.height() && y <= area.bottom(); y += h)
                painter.drawPixmap(x, y, BmpFundo);
        return;
    }
    // A small picture would take too many copies: a band of whole repeats across the
    // width is laid once and drawn down the window.
    const int alturaFaixa = fundo.height() * std::max(1, AlturaMinimaFaixa / fundo.height());
    if (fundoLadrilhado_.deviceIndependentSize() != QSizeF(externo.width(), alturaFaixa))
        fundoLadrilhado_ = LadrilhaLogico(BmpFundo.toImage(), QSize(externo.width(), alturaFaixa));
    for (int y = 0; y < externo.height(); y += alturaFaixa)
        painter.drawPixmap(0, y, fundoLadrilhado_);
}

void TFTabuleiro::CarregaImagens(TArte* arte)
{
    if (arte)
        pecas_ = std::move(arte->Pecas);
    else
        pecas_.Carrega(AbreModulo(), Densidade());   // strips and module released here

    PreencheFacesCanonicas();

    // Created in slot order, which is the order the board paints them in: a later tile
    // over an earlier one, and the later one takes the click where they overlap, which is
    // the stacking the layout's order was made for.
    for (int s = 0; s < SlotCount; ++s)
        ImgPecas[std::size_t(s)] = &Quadro->CriaPeca(PosicaoPeca(TSlotIndex(s)));
}

void TFTabuleiro::AoDesenharPeca(TSlotIndex s)
{
    const TSlotState estado = GameState.States[s];
    const TTileFace face = GameState.Faces[s];
    if (estado >= BasesPecas || face >= FaceCount)
        return;   // a removed tile has no base; it is drawn again when it comes back
    // Shared by every tile that shows the same base and face.
    ImgPecas[s]->DefineFigura(pecas_.Figura(estado, face));
}

void TFTabuleiro::AoMudarEstado(TSlotIndex s)
{
    // The rules have stored the new state already.
    TImagemPeca* peca = ImgPecas[s];
    if (GameState.States[s] == ssRemoved) {
        peca->Esconde();
        return;
    }
    peca->Mostra();
    AoDesenharPeca(s);
}

void TFTabuleiro::ImgPecasClick(TImagemPeca* sender)
{
    if (!sender || sender->Slot() >= SlotCount || ImgPecas[sender->Slot()] != sender)
        return;
    Teclado->CliqueDoMouse(sender->Slot());
    PecaClick(sender->Slot());
}
