#include "window/board_keys.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "rules/play.h"
#include "window/board_cursor.h"
#include "window/board_view.h"
#include "window/tile_names.h"

namespace {

// A bright band between two dark lines, all outside the tile: the dark lines stand out
// from every tile colour (plain, selected, hint), the bright band from the board's green.
// Four pixels is also the least room the board leaves round its outermost tiles (left of
// the leftmost), so no tile's mark reaches under the tool bar area or the status bar.
constexpr int EspessuraMarca = 4;
const QColor CorMarcaBorda(0, 0, 0);
const QColor CorMarcaFaixa(255, 200, 0);

QString NomeNoTabuleiro(TSlotIndex s)
{
    return NomePeca(GameState.Faces[s]);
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

void TTecladoTabuleiro::EstadoMudou(TSlotIndex s)
{
    if (GameState.States[s] == ssRemoved) {
        removidas_.push_back(s);
        AvisaDepois();
    } else if (GameState.States[s] == ssHinted) {
        marcadas_.push_back(s);
        AvisaDepois();
    }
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

bool TTecladoTabuleiro::Tecla(int tecla, Qt::KeyboardModifiers modificadores)
{
    TMovimento movimento = TMovimento::Primeira;
    bool clique = false;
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
    default: return false;
    }
    if (clique) {
        // A tile is clicked only under a mark the player can see; the rules refuse the
        // click while the game is paused. Without a mark, the key shows it.
        const TSlotIndex s = PecaMarcada();
        if (s != NoSlot)
            PecaClick(s);
        else if (!GameState.Paused)
            MostraMarca(true);
        return true;
    }
    // The mark neither moves nor shows under the pause cover.
    if (GameState.Paused)
        return true;
    MoveCursorPara(MoveCursor(cursor_, movimento));
    MostraMarca(true);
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
        // Keys with Ctrl or Alt belong to the menus and shortcuts.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return Tecla(tecla->key(), tecla->modifiers());
    }
    return false;
}

void TTecladoTabuleiro::MoveCursorPara(TSlotIndex s)
{
    const QRect antes = RetanguloMarca();
    const bool mudou = s != cursor_;
    cursor_ = s;
    const QRect depois = RetanguloMarca();
    if (antes != depois) {
        tabuleiro_->update(antes);
        tabuleiro_->update(depois);
    }
    if ((mudou || antes != depois) && AoMoverCursor)
        AoMoverCursor();
}

void TTecladoTabuleiro::MostraMarca(bool visivel)
{
    if (visivel == marcaVisivel_)
        return;
    const QRect antes = RetanguloMarca();
    marcaVisivel_ = visivel;
    tabuleiro_->update(antes | RetanguloMarca());
    if (AoMoverCursor)
        AoMoverCursor();
}

// A pair leaves the board, and a hint marks its pair, one tile at a time: the notice waits
// until the command has finished, so that it names both tiles at once.
void TTecladoTabuleiro::AvisaDepois()
{
    if (avisoPendente_)
        return;
    avisoPendente_ = true;
    QTimer::singleShot(0, this, [this] { Avisa(); });
}

void TTecladoTabuleiro::Avisa()
{
    avisoPendente_ = false;
    QStringList partes;
    if (removidas_.size() >= 2)
        partes << QStringLiteral("Par removido: %1 e %2.").arg(NomeNoTabuleiro(removidas_[0]), NomeNoTabuleiro(removidas_[1]));
    std::vector<TSlotIndex> dica;
    for (TSlotIndex s : marcadas_)
        if (GameState.States[s] == ssHinted)
            dica.push_back(s);
    if (dica.size() >= 2)
        partes << QStringLiteral("Dica: %1 (%2) e %3 (%4).")
                      .arg(NomeNoTabuleiro(dica[0]), LugarPeca(dica[0]), NomeNoTabuleiro(dica[1]), LugarPeca(dica[1]));
    removidas_.clear();
    marcadas_.clear();
    if (partes.isEmpty())
        return;
    aviso_ = partes.join(QLatin1Char(' '));
    if (AoAvisar)
        AoAvisar(aviso_);
}
