#pragma once
// Play by keys: the keyboard cursor on the board, its focus mark and what each board key
// does, and the spoken notices of every command's outcome.
//
// The board widget keeps the focus; this object watches its key presses. The arrows, Home,
// End, Tab and Shift+Tab move the cursor (board_cursor.h); Space and Enter click the tile
// under it, through the same rules call as a mouse click; C moves it to the next free tile
// that matches the selected one (or the cursor's own, with nothing selected); N to the next
// free tile that has a free partner, with no penalty, as a sighted player sees every free
// tile at once and which of their faces repeat, where a listener meets them one by one; S
// says the pairs, the tiles left and the time. Only S works while the game is paused; every
// other board key then says "Jogo parado". The mark shows only once a board key has been
// pressed; a mouse click hides it. The mark frames the whole tile from outside, over its
// neighbours where they meet it, so that nothing of the tile's face is hidden under it.
//
// What one command changes reaches a screen reader once the command is over, in the order a
// listener needs it: the notice first, then the board's changed tiles in one go, then the
// cursor's move.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "rules/game_state.h"

class QPainter;
class QWidget;

class TTecladoTabuleiro : public QObject {
public:
    explicit TTecladoTabuleiro(QWidget* tabuleiro);

    TSlotIndex Cursor() const { return cursor_; }
    bool MarcaVisivel() const { return marcaVisivel_; }
    // The cursor's tile when the mark is shown on one, else NoSlot.
    TSlotIndex PecaMarcada() const;
    // The rectangle of the focus mark in the board's coordinates: the tile's rectangle and a
    // band round it (empty when not shown).
    QRect RetanguloMarca() const;
    void DesenhaMarca(QPainter& painter) const;

    // A mouse click on a tile: the mark goes, and the keys go on from that tile.
    void CliqueDoMouse(TSlotIndex s);
    // Every change of a slot's state, after the rules have stored it.
    void EstadoMudou(TSlotIndex s);
    // A tile's picture was composed again: its face may have changed (a deal, a shuffle).
    void FaceMudou(TSlotIndex s);
    // A click on slot s is about to be made for the player: says beforehand what the rules
    // will do silently (a tile that is not free, a selection dropped).
    void AntesDoClique(TSlotIndex s);
    // A notice of the window's own, told with what the command changed.
    void Anuncia(const QString& texto);
    // After a hint: the cursor goes to the first hinted tile, or the player hears that no
    // pair is left.
    void VaiParaDica();
    // The end of a command: tells what it changed (see above). Safe to call at any time.
    void Conclui();

    // The last notice, for whoever reads the board aloud.
    const QString& Aviso() const { return aviso_; }
    // Called with every new notice.
    std::function<void(const QString&)> AoAvisar;
    // Called with the slots whose tile changed, once per command.
    std::function<void(const std::vector<TSlotIndex>&)> AoMudarPecas;
    // Called when the cursor or its mark has moved, or the face under it changed.
    std::function<void()> AoMoverCursor;

    // Acts on one key as the board would; false for a key that is not a board key.
    bool Tecla(int tecla, Qt::KeyboardModifiers modificadores);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool ComandoIndisponivel(int tecla, Qt::KeyboardModifiers modificadores);
    void MoveCursorPara(TSlotIndex s);
    void MostraMarca(bool visivel);
    void RepintaMarca();
    void ConcluiDepois();
    void CursorNaPrimeiraLivre();

    QWidget* tabuleiro_;
    TSlotIndex cursor_ = NoSlot;
    bool marcaVisivel_ = false;
    QRect marcaPintada_;   // where the mark was last asked to be painted
    QString aviso_;
    QStringList anuncios_;
    std::vector<TSlotIndex> removidas_;
    std::vector<TSlotIndex> marcadas_;
    TSlotIndex selecionada_ = NoSlot;
    std::vector<TSlotIndex> mudadas_;
    bool faceSobCursor_ = false;
    bool focoPendente_ = false;
    bool pendente_ = false;
};
