#pragma once
// The end of a game: judging the result and entering the player into a ranking.

#include <QString>

// The rules own the global VerificaFim() that calls the hook; the check itself lives here.
namespace FimDeJogo {

void VerificaFim();
void EntraVencedor();
void EntraPerdedor();

}  // namespace FimDeJogo

// Points the rules' end-of-game hook at FimDeJogo::VerificaFim; the main window calls it
// when it fills in the hooks.
void InstalaVerificaFim();

// The caption of the program's message boxes: the application's display name when the
// window has set one, otherwise the program's title.
QString TituloAplicacao();
