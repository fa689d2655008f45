#pragma once
// The folder of the ranking files: the program's own, or the player's data folder when the
// program is installed where a player may not write.

#include <optional>
#include <string>

inline constexpr char NomeVencedores[] = "Wrank.txt";
inline constexpr char NomePerdedores[] = "Lrank.txt";

// The player's data folder for the rankings ($XDG_DATA_HOME/quenzo/ on Linux,
// %APPDATA%\Quenzo\ on Windows), made when missing; none without a home, or when that
// folder may not hold them (then motivo, when given, says why in Portuguese): on Linux
// one not the player's alone, or one whose way from the root passes a folder another user
// may change; on Windows one that is not a folder or is a link. A folder of the player's
// that others may write is closed to them (0700) on Linux.
std::optional<std::string> PastaDoJogador(std::string* motivo = nullptr);

// The folder of the rankings as the help tells it: with the reason, when the player's
// data folder would be in use but was refused.
std::string PastaDosRankingsParaAjuda();

// A ranking file missing in pasta (the player's folder) starts as a copy of the program
// folder's file, when that one can be read. Throws EArquivo when the copy cannot be saved.
void SemeiaDoPrograma(const std::string& pasta, const char* nome);

// The folder the two files are read from and written to, ending in a separator.
std::string PastaDosRankings();

// When the rankings fall back on that folder because the player's data folder was
// refused: a sentence that names the data folder and tells why, for a failure's message.
// Nothing otherwise.
std::string RecusaDaPastaDoJogador(const std::string& pasta);
