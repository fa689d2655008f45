#pragma once
// The end of a game: judging the result and entering the player into a ranking.

// The rules own the global VerificaFim() that calls the hook; the check itself lives here.
namespace FimDeJogo {

void VerificaFim();
void EntraVencedor();
void EntraPerdedor();

}  // namespace FimDeJogo

// Points the rules' end-of-game hook at FimDeJogo::VerificaFim; the main window calls it
// when it fills in the hooks.
void InstalaVerificaFim();

