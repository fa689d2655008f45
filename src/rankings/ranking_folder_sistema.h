#pragma once
// What each system's half of the ranking folder tells the shared part.

#include <optional>
#include <string>

// The folder where this system keeps the player's own rankings, ending in a separator;
// none when the system gives the player no such place.
std::optional<std::string> PastaDosDadosDoJogador();

// The folder made when missing (with each missing folder above it); then why it may not
// hold the player's rankings, in Portuguese, or nothing when it may.
std::string MotivoParaRecusar(const std::string& pasta);
