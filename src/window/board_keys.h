#pragma once
// Play by keys: the keyboard cursor on the board, its focus mark and what each board key
// does, and the spoken notices of a removed pair and a hint.
//
// The board widget keeps the focus; this object watches its key presses. The arrows, Home,
// End, Tab and Shift+Tab move the cursor (board_cursor.h); Space and Enter click the tile
// under it, through the same rules call as a mouse click. Nothing happens while the game is
// paused. The mark shows only once a board key has been pressed; a mouse click hides it.
// The mark frames the whole tile from outside, over its neighbours where they meet it, so
// that nothing of the tile's face is hidden under it.

#include <QObject>
#include <QRect>
#include <QString>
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

    // The last notice, for whoever reads the board aloud.
    const QString& Aviso() const { return aviso_; }
    // Called with every new notice.
    std::function<void(const QString&)> AoAvisar;
    // Called when the cursor or its mark has moved.
    std::function<void()> AoMoverCursor;

    // Acts on one key as the board would; false for a key that is not a board key.
    bool Tecla(int tecla, Qt::KeyboardModifiers modificadores);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MoveCursorPara(TSlotIndex s);
    void MostraMarca(bool visivel);
    void AvisaDepois();
    void Avisa();

    QWidget* tabuleiro_;
    TSlotIndex cursor_ = NoSlot;
    bool marcaVisivel_ = false;
    QString aviso_;
    std::vector<TSlotIndex> removidas_;
    std::vector<TSlotIndex> marcadas_;
    bool avisoPendente_ = false;
};
