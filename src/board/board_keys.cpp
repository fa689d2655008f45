#include "board/board_keys.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "board/board_cursor.h"
#include "board/board_view.h"
#include "board/notices.h"
#include "board/tile_names.h"
#include "rules/free_tiles.h"
#include "rules/play.h"

namespace {

// A bright band between two dark lines, all outside the tile: the dark lines stand out
// from every tile colour (plain, selected, hint), the bright band from the board's green.
// Four pixels is also the least room the board leaves round its outermost tiles (left of
// the leftmost), so no tile's mark reaches under the tool bar area or the status bar.
constexpr int EspessuraMarca = 4;
const QColor CorMarcaBorda(0, 0, 0);
const QColor CorMarcaFaixa(255, 200, 0);

// The next free tile after de, in the order of Tab and going round, that has a free
// partner; de itself when it is the only one; NoSlot when the board holds no pair.
TSlotIndex LivreComPar(TSlotIndex de)
{
    TSlotIndex s = de;
    for (int k = 0; k < SlotCount; ++k) {
        const TSlotIndex proxima = MoveCursor(s, TMovimento::Proxima);
        if (proxima == NoSlot || (proxima == s && k > 0))
            break;
        s = proxima;
        if (PecaLivre(s) && ParSeguinte(s, s) != NoSlot)
            return s;
        if (s == de)
            break;
    }
    return NoSlot;
}

} // namespace

TTecladoTabuleiro::TTecladoTabuleiro(QWidget* tabuleiro) : QObject(tabuleiro), tabuleiro_(tabuleiro)
{
    tabuleiro_->setFocusPolicy(Qt::StrongFocus);
    tabuleiro_->installEventFilter(this);
}

TSlotIndex TTecladoTabuleiro::PecaMarcada() const
{
    return marcaVisivel_ && PecaVisivel(cursor_) ? cursor_ : NoSlot;
}

QRect TTecladoTabuleiro::RetanguloMarca() const
{
    const TSlotIndex s = PecaMarcada();
    if (s == NoSlot)
        return {};
    return QRect(PosicaoPeca(s), QSize(LarguraPeca, AlturaPeca))
        .adjusted(-EspessuraMarca, -EspessuraMarca, EspessuraMarca, EspessuraMarca);
}

void TTecladoTabuleiro::DesenhaMarca(QPainter& painter) const
{
    const QRect r = RetanguloMarca();
    if (r.isEmpty())
        return;
    // Rings one pixel wide from the outside in, the innermost just off the tile, each of
    // four filled strips: whole logical pixels at every density, where a line would be
    // centred on a pixel's edge.
    for (int k = 0; k < EspessuraMarca; ++k) {
        const QColor& cor = k == 0 || k == EspessuraMarca - 1 ? CorMarcaBorda : CorMarcaFaixa;
        const QRect anel = r.adjusted(k, k, -k, -k);
        painter.fillRect(QRect(anel.left(), anel.top(), anel.width(), 1), cor);
        painter.fillRect(QRect(anel.left(), anel.bottom(), anel.width(), 1), cor);
        painter.fillRect(QRect(anel.left(), anel.top(), 1, anel.height()), cor);
        painter.fillRect(QRect(anel.right(), anel.top(), 1, anel.height()), cor);
    }
}

void TTecladoTabuleiro::CliqueDoMouse(TSlotIndex s)
{
    cursor_ = s;
    MostraMarca(false);
}

// The mark lies over the neighbours of its tile, outside the tile's own rectangle, which is
// all that a tile repaints when it changes or leaves: where the mark was painted last is
// repainted whenever it moves, goes, or its tile does.
void TTecladoTabuleiro::RepintaMarca()
{
    const QRect agora = RetanguloMarca();
    if (agora == marcaPintada_)
        return;
    tabuleiro_->update(marcaPintada_);
    tabuleiro_->update(agora);
    marcaPintada_ = agora;
}

void TTecladoTabuleiro::EstadoMudou(TSlotIndex s)
{
    if (GameState.States[s] == ssRemoved)
        removidas_.push_back(s);
    else if (GameState.States[s] == ssHinted)
        marcadas_.push_back(s);
    else if (GameState.States[s] == ssSelected)
        selecionada_ = s;
    mudadas_.push_back(s);
    ConcluiDepois();
    // The cursor keeps its place on the board: when its tile leaves, it goes to the tile
    // that lay beneath, or to the nearest one when none did, so the mark stays in view;
    // when a tile comes back onto it (undo, a new deal), to that tile.
    const TSlotIndex noLugar = PecaNoLugar(cursor_);
    if (noLugar != NoSlot)
        MoveCursorPara(noLugar);
    else if (s == cursor_ && GameState.States[s] == ssRemoved && PecaMaisProxima(s) != NoSlot)
        MoveCursorPara(PecaMaisProxima(s));
    else
        MoveCursorPara(cursor_);
}

void TTecladoTabuleiro::FaceMudou(TSlotIndex s)
{
    mudadas_.push_back(s);
    faceSobCursor_ = faceSobCursor_ || s == cursor_;
    ConcluiDepois();
}

void TTecladoTabuleiro::AntesDoClique(TSlotIndex s)
{
    if (GameState.Paused || !PecaVisivel(s))
        return;
    if (!PecaLivre(s))
        Anuncia(AvisoPresa(GameState.Selected != NoSlot));
    else if (s == GameState.Selected)
        Anuncia(QString::fromUtf8(AvisoSelecaoDesfeita));
}

void TTecladoTabuleiro::Anuncia(const QString& texto)
{
    anuncios_ << texto;
    ConcluiDepois();
}

void TTecladoTabuleiro::VaiParaDica()
{
    for (int s = 0; s < SlotCount; ++s)
        if (GameState.States[s] == ssHinted) {
            ConcluiDepois();
            MoveCursorPara(TSlotIndex(s));
            return;
        }
    Anuncia(QString::fromUtf8(AvisoSemPar));
}

bool TTecladoTabuleiro::Tecla(int tecla, Qt::KeyboardModifiers modificadores)
{
    TMovimento movimento = TMovimento::Primeira;
    bool clique = false;
    bool par = false;
    bool comPar = false;
    switch (tecla) {
    case Qt::Key_Left: movimento = TMovimento::Esquerda; break;
    case Qt::Key_Right: movimento = TMovimento::Direita; break;
    case Qt::Key_Up: movimento = TMovimento::Acima; break;
    case Qt::Key_Down: movimento = TMovimento::Abaixo; break;
    case Qt::Key_Home: movimento = TMovimento::Primeira; break;
    case Qt::Key_End: movimento = TMovimento::Ultima; break;
    case Qt::Key_Tab: movimento = modificadores & Qt::ShiftModifier ? TMovimento::Anterior : TMovimento::Proxima; break;
    case Qt::Key_Backtab: movimento = TMovimento::Anterior; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: clique = true; break;
    case Qt::Key_C: par = true; break;
    case Qt::Key_N: comPar = true; break;
    case Qt::Key_S:
        // Only words: the game itself is left as it is, also while paused.
        Anuncia(FraseSituacao());
        Conclui();
        return true;
    default: return false;
    }
    // The mark neither moves nor shows under the pause cover, and the rules refuse a click
    // there: the player hears why nothing happened.
    if (GameState.Paused) {
        Anuncia(AvisoPausa());
        Conclui();
        return true;
    }
    if (clique) {
        // A tile is clicked only under a mark the player can see. Without a mark, the key
        // shows it and says the tile: the reader already stands on it (a hint took it
        // there) and would not say it again.
        const TSlotIndex s = PecaMarcada();
        if (s != NoSlot) {
            AntesDoClique(s);
            PecaClick(s);
        } else {
            if (PecaVisivel(cursor_))
                Anuncia(PecaFalada(cursor_));
            MostraMarca(true);
        }
        Conclui();
        return true;
    }
    if (par || comPar) {
        const TSlotIndex referencia = GameState.Selected != NoSlot ? GameState.Selected : cursor_;
        const TSlotIndex destino = par ? ParSeguinte(cursor_, referencia) : LivreComPar(cursor_);
        if (destino == NoSlot)
            Anuncia(QString::fromUtf8(AvisoSemPar));
        else if (destino == cursor_)
            Anuncia(PecaFalada(cursor_));
        else
            MoveCursorPara(destino);
    } else {
        const TSlotIndex destino = MoveCursor(cursor_, movimento);
        // An arrow that finds nothing that way leaves the cursor, and says so; Home, End
        // and Tab that stay on the tile (it is the first, the last or the only free one)
        // say it again, as the reader does not repeat the tile it stands on.
        const bool seta = movimento == TMovimento::Esquerda || movimento == TMovimento::Direita ||
                          movimento == TMovimento::Acima || movimento == TMovimento::Abaixo;
        if (destino == cursor_ && PecaVisivel(cursor_))
            Anuncia(seta ? QString::fromUtf8(AvisoBorda) : PecaFalada(cursor_));
        MoveCursorPara(destino);
    }
    MostraMarca(true);
    Conclui();
    return true;
}

// The key of a command reaches the board only while the command is disabled, as its
// shortcut takes the key otherwise: the player hears why nothing happened.
bool TTecladoTabuleiro::ComandoIndisponivel(int tecla, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers teclas = modificadores & ~Qt::KeypadModifier;
    const bool desfazer = tecla == Qt::Key_Z && teclas == Qt::ControlModifier;
    const bool parado = (tecla == Qt::Key_F3 || tecla == Qt::Key_F5) && teclas == Qt::NoModifier;
    if (GameState.Paused && (desfazer || parado))
        Anuncia(AvisoPausa());
    else if (desfazer)
        Anuncia(QString::fromUtf8(AvisoNadaADesfazer));
    else
        return false;
    Conclui();
    return true;
}

bool TTecladoTabuleiro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != tabuleiro_)
        return false;
    // Any click on the board puts the mouse back in charge: the mark goes.
    if (evento->type() == QEvent::MouseButtonPress)
        MostraMarca(false);
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (ComandoIndisponivel(tecla->key(), tecla->modifiers()))
            return true;
        // Keys with Ctrl or Alt belong to the menus and shortcuts.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return Tecla(tecla->key(), tecla->modifiers());
    }
    return false;
}

void TTecladoTabuleiro::MoveCursorPara(TSlotIndex s)
{
    const bool mudou = s != cursor_;
    cursor_ = s;
    RepintaMarca();
    if (!mudou)
        return;
    // Inside a command the move waits for the command's notice.
    if (pendente_)
        focoPendente_ = true;
    else if (AoMoverCursor)
        AoMoverCursor();
}

void TTecladoTabuleiro::MostraMarca(bool visivel)
{
    if (visivel == marcaVisivel_)
        return;
    marcaVisivel_ = visivel;
    RepintaMarca();
    if (pendente_)
        focoPendente_ = true;
    else if (AoMoverCursor)
        AoMoverCursor();
}

// A command changes the board one tile at a time through the rules' hooks; whatever it
// changed is told once it has finished. The keys and the window's commands conclude at
// once; anything else (a click, a reader's action) at the next turn of the event loop.
void TTecladoTabuleiro::ConcluiDepois()
{
    if (pendente_)
        return;
    pendente_ = true;
    QTimer::singleShot(0, this, [this] { Conclui(); });
}

// A cursor that was never placed, or whose place is empty, starts on the first free tile,
// so that a reader always has a tile to stand on; the mark stays as it was.
void TTecladoTabuleiro::CursorNaPrimeiraLivre()
{
    if (!PecaVisivel(cursor_)) {
        const TSlotIndex primeira = MoveCursor(NoSlot, TMovimento::Primeira);
        if (primeira != NoSlot && primeira != cursor_) {
            cursor_ = primeira;
            focoPendente_ = true;
        }
    }
    RepintaMarca();
}

void TTecladoTabuleiro::Conclui()
{
    if (!pendente_)
        return;
    pendente_ = false;
    CursorNaPrimeiraLivre();

    QStringList partes;
    if (removidas_.size() >= 2)
        partes << AvisoParRemovido(removidas_[0], removidas_[1]);
    std::vector<TSlotIndex> dica;
    for (TSlotIndex s : marcadas_)
        if (GameState.States[s] == ssHinted)
            dica.push_back(s);
    if (dica.size() >= 2)
        partes << AvisoDica(dica[0], dica[1]);
    partes << anuncios_;
    // A selection is told as a notice too: the reader may stand on the last notice rather
    // than on the tile (quadro_acessivel.cpp), and would then say nothing of it.
    if (partes.isEmpty() && selecionada_ != NoSlot && GameState.States[selecionada_] == ssSelected)
        partes << QString::fromUtf8(AvisoSelecionada);
    selecionada_ = NoSlot;
    removidas_.clear();
    marcadas_.clear();
    anuncios_.clear();

    std::vector<TSlotIndex> mudadas;
    mudadas.swap(mudadas_);
    const bool foco = focoPendente_ || faceSobCursor_;
    focoPendente_ = false;
    faceSobCursor_ = false;

    if (!partes.isEmpty()) {
        // A full stop between two sentences is a pause to a reader, never a word.
        aviso_ = partes.join(QStringLiteral(". "));
        if (AoAvisar)
            AoAvisar(aviso_);
    }
    if (!mudadas.empty() && AoMudarPecas) {
        std::sort(mudadas.begin(), mudadas.end());
        mudadas.erase(std::unique(mudadas.begin(), mudadas.end()), mudadas.end());
        AoMudarPecas(mudadas);
    }
    if (foco && AoMoverCursor)
        AoMoverCursor();
}
