// Where the ranking files live.
//
// Beside the program whenever its folder lets the files be created or replaced there: a
// build folder, a per-user or a portable copy, where they have always lived. That is
// also the case of a folder that refuses new files while both files are already there
// and writable: they are rewritten in place. Otherwise the program is installed where a
// player may not write (under /usr or /opt, say, or Program Files), and each player's
// files live in a folder of the player's own, which each system's half names and
// checks. A ranking file missing there starts as a copy of the program folder's file of
// that name when that one can be read; the program folder is never written. Without
// such a folder (no home), the program folder stays in use, with its usual messages.

#include "rankings/ranking_folder.h"

#include <optional>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"
#include "rankings/ranking_folder_sistema.h"
#include "rules/game_state.h"

namespace {

// Far above a table of ten records; a larger file made elsewhere is copied only this far.
constexpr std::size_t LimiteDaCopia = 64 * 1024;

bool ProgramaGuardaOsRankings(const std::string& programa)
{
    return PastaGravavel(programa) ||
           (ArquivoGravavel(programa, NomeVencedores) && ArquivoGravavel(programa, NomePerdedores));
}

} // namespace

std::optional<std::string> PastaDoJogador(std::string* motivo)
{
    const std::optional<std::string> pasta = PastaDosDadosDoJogador();
    if (!pasta)
        return std::nullopt;
    if (const std::string recusa = MotivoParaRecusar(*pasta); !recusa.empty()) {
        if (motivo)
            *motivo = "a pasta " + CaminhoParaMostrar(*pasta) + " não é usada para os rankings porque " + recusa;
        return std::nullopt;
    }
    return pasta;
}

namespace {

// Why the player's data folder was refused, when that is why the program folder, which
// may not keep the rankings, is the folder.
std::string MotivoDaRecusa(const std::string& pasta)
{
    const std::string& programa = GameState.BasePath;
    if (pasta != programa || programa.empty() || ProgramaGuardaOsRankings(programa))
        return {};
    std::string motivo;
    if (PastaDoJogador(&motivo))
        return {};
    return motivo;
}

} // namespace

std::string PastaDosRankingsParaAjuda()
{
    const std::string pasta = PastaDosRankings();
    const std::string motivo = MotivoDaRecusa(pasta);
    return motivo.empty() ? pasta : pasta + " (" + motivo + ")";
}

std::string RecusaDaPastaDoJogador(const std::string& pasta)
{
    std::string motivo = MotivoDaRecusa(pasta);
    if (motivo.empty())
        return {};
    motivo.front() = 'A';   // the reason starts with "a pasta"
    return motivo + ".";
}

std::string PastaDosRankings()
{
    const std::string& programa = GameState.BasePath;
    // An unknown program folder is left to fail as such, never replaced by another.
    if (!CaminhoAbsoluto(programa) || ProgramaGuardaOsRankings(programa))
        return programa;
    return PastaDoJogador().value_or(programa);
}

void SemeiaDoPrograma(const std::string& pasta, const char* nome)
{
    const std::string& programa = GameState.BasePath;
    if (pasta == programa || ExisteNaPasta(pasta, nome))
        return;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = LeInicio(programa, nome, LimiteDaCopia);
    } catch (const EArquivo&) {
        return;   // nothing readable to start from: the file starts empty
    }
    GravaArquivo(pasta, nome, bytes);
}
