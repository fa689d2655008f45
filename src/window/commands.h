#pragma once
// Sizes and places of the board window's menus, tool bar and status bar.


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
