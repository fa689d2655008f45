#pragma once
// The ranking window as a screen reader reads it: each table a list under its heading
// ("Vencedores", "Perdedores"), each place one item that reads as a sentence
// ("primeiro lugar, Ana, 84 peças, 12 minutos e 25 segundos"), then the OK button. Tab
// goes to each table and the arrows walk its places. What the window shows is unchanged.

// Makes the toolkit ask us for the ranking window's accessible interface; call before the
// first window is shown (more calls do nothing).
void InstalaRankingAcessivel();
