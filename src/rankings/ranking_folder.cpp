// Where the ranking files live.
//
// Beside the program whenever its folder lets the files be created or replaced there: a
// build folder, a per-user or a portable copy, where they have always lived. That is
// also the case of a folder that refuses new files while both files are already there
// and writable: they are rewritten in place. Otherwise the program is installed where a
// player may not write (under /usr or /opt, say), and each player's files live in their
// own data folder, $XDG_DATA_HOME/quenzo/ (by default ~/.local/share/quenzo/), made with
// mode 0700. That folder is used only while it is the player's alone, as tools that keep
// private files check their own folders: a folder of another user's, or one that others
// may write, would let them put names there that a save must then get past. A ranking file missing there starts as a copy of the program folder's file
// of that name when that one can be read; the program folder is never written. Without
// a data folder (no home), the program folder stays in use, with its usual messages.

#include "rankings/ranking_folder.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"
#include "rules/game_state.h"

namespace {

constexpr unsigned ModoPastaDoJogador = 0700;
constexpr mode_t GravavelPorOutros = S_IWGRP | S_IWOTH;
// Far above a table of ten records; a larger file made elsewhere is copied only this far.
constexpr std::size_t LimiteDaCopia = 64 * 1024;

std::optional<std::string> Absoluta(const char* caminho)
{
    if (!caminho || caminho[0] != '/')
        return std::nullopt;
    std::string pasta = caminho;
    if (pasta.back() != '/')
        pasta += '/';
    return pasta;
}

std::optional<std::string> PastaDeDados()
{
    if (auto dados = Absoluta(std::getenv("XDG_DATA_HOME")))
        return *dados;
    std::optional<std::string> casa = Absoluta(std::getenv("HOME"));
    if (!casa)
        if (const struct passwd* usuario = ::getpwuid(::getuid()))
            casa = Absoluta(usuario->pw_dir);
    if (!casa)
        return std::nullopt;
    return *casa + ".local/share/";
}

bool ProgramaGuardaOsRankings(const std::string& programa)
{
    return PastaGravavel(programa) ||
           (ArquivoGravavel(programa, NomeVencedores) && ArquivoGravavel(programa, NomePerdedores));
}

// Why the folder may not hold the rankings, or nothing when it may; a folder of the
// player's that others may write is closed to them first.
std::string MotivoParaRecusar(const std::string& pasta)
{
    try {
        CriaPastas(pasta, ModoPastaDoJogador);
        const TDescritor dir = AbrePasta(pasta);
        struct stat info;
        if (::fstat(dir.Fd(), &info) != 0)
            throw EArquivo(errno, pasta);
        if (!S_ISDIR(info.st_mode))
            return "não é uma pasta";
        if (info.st_uid != ::geteuid())
            return "pertence a outro usuário";
        if ((info.st_mode & GravavelPorOutros) && ::fchmod(dir.Fd(), ModoPastaDoJogador) != 0)
            return "outros usuários podem gravar nela";
        return {};
    } catch (const EArquivo& e) {
        if (e.Erro() == ENOTDIR || e.Erro() == EEXIST)
            return "não é uma pasta";
        return MotivoDaFalha(e.Erro());
    }
}

} // namespace

std::optional<std::string> PastaDoJogador(std::string* motivo)
{
    const std::optional<std::string> dados = PastaDeDados();
    if (!dados)
        return std::nullopt;
    const std::string pasta = *dados + "quenzo/";
    if (const std::string recusa = MotivoParaRecusar(pasta); !recusa.empty()) {
        if (motivo)
            *motivo = "a pasta " + pasta + " não é usada para os rankings porque " + recusa;
        return std::nullopt;
    }
    return pasta;
}

std::string PastaDosRankingsParaAjuda()
{
    const std::string pasta = PastaDosRankings();
    const std::string& programa = GameState.BasePath;
    if (pasta != programa || programa.empty() || ProgramaGuardaOsRankings(programa))
        return pasta;
    std::string motivo;
    if (PastaDoJogador(&motivo) || motivo.empty())
        return pasta;
    return pasta + " (" + motivo + ")";
}

std::string PastaDosRankings()
{
    const std::string& programa = GameState.BasePath;
    // An unknown program folder is left to fail as such, never replaced by another.
    if (programa.empty() || programa.front() != '/' || ProgramaGuardaOsRankings(programa))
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
