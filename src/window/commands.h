#pragma once
// Menus, tool bar and status bar of the board window.

#include <QFrame>
#include <QImage>
#include <QPixmap>

// Status bar panels: the even ones are labels, the odd ones the values.
inline constexpr int PainelPossibilidades = 1;
inline constexpr int PainelJogadas = 3;
inline constexpr int PainelPecas = 5;
inline constexpr int PainelTempo = 7;
inline constexpr int PainelFamilia = 9;

inline constexpr int AlturaFonteJanela = 11;
inline constexpr int AlturaFonteStatus = 11;
inline constexpr int LarguraBotao = 62;
inline constexpr int AlturaBotao = 36;
inline constexpr int TamanhoIcone = 16;

// The tool bar area: its picture repeated from the corner, with a soft raised edge.
class TBarraControle : public QFrame {
public:
    explicit TBarraControle(QWidget* parent);
    void DefineFundo(const QImage& figura);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage figura_;
    QPixmap fundo_;   // the picture repeated over the bar's size
};
