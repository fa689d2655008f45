#pragma once
// The board window: its fixed layout, its start-up and the state of its controls. Its
// member functions live in one slice per concern, each named for the window: start-up, the
// background and the tiles in main_window.cpp, menus, tool bar and status bar in
// main_window_commands.cpp, the clock and the pause in main_window_clock.cpp.

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <array>

#include "rules/game_state.h"
#include "tileset/conjunto_pecas.h"

class QAction;
class QLabel;
class QTimer;
class QToolButton;
class TBarraControle;
class TArteAntecipada;
struct TArte;
class TCapaPausa;
class TImagemPeca;
class TQuadro;
class TTecladoTabuleiro;

// The client area below the menu bar and the pieces it is divided into.
inline constexpr int LarguraCliente = 617;
inline constexpr int AlturaCliente = 490;
inline constexpr int AlturaBarraControle = 44;
inline constexpr int TopoStatus = 469;
inline constexpr int AlturaStatus = 21;
inline constexpr int PaineisStatus = 10;

class TFTabuleiro : public QMainWindow {
public:
    // pastaPrograma is the directory the program's files are looked for in, ending in a
    // separator; empty means the executable's own directory. Tests point it elsewhere.
    // arteAntecipada is the 1x art read ahead at start-up, when there is some.
    explicit TFTabuleiro(const QString& pastaPrograma = QString(), TArteAntecipada* arteAntecipada = nullptr);
    ~TFTabuleiro() override;

    // False when start-up failed; the program must then end without showing the window.
    bool Iniciado() const { return iniciado_; }

    // The window's side of each of the rules' hooks is named "Ao" and the hook (AoMudarEstado
    // for MudaEstado): the rules' procedure and the window's drawing for it are never one
    // name, so a call inside the window always says which of the two it means.

    // Board view
    void CarregaImagens(TArte* arte);
    void AoDesenharPeca(TSlotIndex s);
    void AoMudarEstado(TSlotIndex s);
    void ImgPecasClick(TImagemPeca* sender);
    void FormPaint(QPainter& painter, const QRect& area);

    // Commands and status bar
    void AoMostrarStatus();
    void AoHabilitarDesfazer(bool habilitado);
    void Novo1Click();
    void Pausa1Click();
    void Sobre1Click();
    void Ranking1Click();
    void Sair1Click();
    void MostraTopicoAjuda(int contexto);
    // Tells a screen reader the outcome of a command, once it is over.
    void Avisa(const QString& aviso);

    // Clock and pause
    void ContadorTimer();
    void AoAlternarPausa();
    void AoHabilitarContador(bool habilitado);

    // The tool bar picture, also the about window's background.
    const QImage& FiguraBarra() const { return figuraBarra_; }
    // The density of the art the screen asked for at start-up (1, 2 or 3); the pictures
    // the module has at that density are used, the 1x ones in place of any it lacks.
    int Densidade() const { return densidade_; }

    // The tiles' pictures, the window's own for its whole life: the board and the help
    // show them.
    const TConjuntoPecas& Pecas() const { return pecas_; }

    std::array<TImagemPeca*, SlotCount> ImgPecas{};
    QPixmap BmpFundo;

    QAction* Novo1 = nullptr;
    QAction* Pausa1 = nullptr;
    QAction* Desordenar1 = nullptr;
    QAction* Desfazer1 = nullptr;
    QAction* Dica1 = nullptr;
    QAction* Ranking1 = nullptr;
    QAction* Sair1 = nullptr;
    QAction* Sobre1 = nullptr;
    QAction* Contedo1 = nullptr;
    QAction* Regrasdojogo1 = nullptr;
    QAction* Comandos1 = nullptr;
    QAction* Problemas1 = nullptr;

    QToolButton* BNovo = nullptr;
    QToolButton* BPausa = nullptr;
    QToolButton* BDesordenar = nullptr;
    QToolButton* BDesfazer = nullptr;
    QToolButton* BDica = nullptr;
    QToolButton* ToolButton1 = nullptr;   // ranking
    QToolButton* BSobre = nullptr;
    QToolButton* BSair = nullptr;

    TQuadro* Quadro = nullptr;               // the client area: background and tiles
    TBarraControle* ControlBar1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    QWidget* StatusBar1 = nullptr;
    std::array<QLabel*, PaineisStatus> Paineis{};
    TCapaPausa* Panel1 = nullptr;
    QTimer* Contador = nullptr;
    TTecladoTabuleiro* Teclado = nullptr;   // the board's keys and focus mark

private:
    void CriaComandos();
    void CriaBarraFerramentas();
    void CriaStatus();
    void CriaRelogio();
    void CriaTeclado();
    void DevolveTecladoAoQuadro();
    void FormCreate(const QString& pastaPrograma, TArteAntecipada* arteAntecipada);
    void AplicaCursores();
    void CarregaRankingsComRecuperacao();
    void CarregaModulo(const TArte* arte);
    void InstalaGanchos();
    void FormDestroy();
    void CentraNaTela();
    void AnunciaFim();

    QImage figuraBarra_;
    int densidade_ = 1;
    TConjuntoPecas pecas_;
    QPixmap fundoLadrilhado_;   // for a small BmpFundo, a band of its repeats across the window
    bool iniciado_ = false;
    bool fimAnunciado_ = false;   // the end of this game has been told already
};

extern TFTabuleiro* FTabuleiro;
