// The player's folder for the rankings on Linux: $XDG_DATA_HOME/quenzo/ (by default
// ~/.local/share/quenzo/), made with mode 0700. It is used only while it is the player's
// alone, and so is every folder on the way to it, as tools that keep private files check
// their own folders: a folder of another user's, or one that others may write, would let
// them put names there that a save must then get past, or swap a name on the way for a
// link to a folder of their own.

#include "rankings/ranking_folder_sistema.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arquivos/arquivos.h"
#include "arquivos/sistema_posix.h"

namespace {

constexpr unsigned ModoPastaDoJogador = 0700;
constexpr mode_t GravavelPorOutros = S_IWGRP | S_IWOTH;

std::optional<std::string> Absoluta(const char* caminho)
{
    if (!caminho || caminho[0] != '/')
        return std::nullopt;
    std::string pasta = caminho;
    if (pasta.back() != '/')
        pasta += '/';
    return pasta;
}

} // namespace

std::optional<std::string> PastaDosDadosDoJogador()
{
    if (auto dados = Absoluta(std::getenv("XDG_DATA_HOME")))
        return *dados + "quenzo/";
    std::optional<std::string> casa = Absoluta(std::getenv("HOME"));
    if (!casa)
        if (const struct passwd* usuario = ::getpwuid(::getuid()))
            casa = Absoluta(usuario->pw_dir);
    if (!casa)
        return std::nullopt;
    return *casa + ".local/share/quenzo/";
}

// A folder of the player's that others may write is closed to them first. The folders on
// the way to it are looked at as well (one that another user may change could swap a name
// on the way for a link to a folder of that user's choosing), and every later use of the
// folder takes the same way, so that the folder checked is the one written.
std::string MotivoParaRecusar(const std::string& pasta)
{
    try {
        std::string recusa;
        struct stat info;
        const TDescritor dir = AbrePastaSegura(pasta, int(ModoPastaDoJogador), recusa, info);
        if (!recusa.empty())
            return recusa;
        if (!S_ISDIR(info.st_mode))
            return "não é uma pasta";
        if (info.st_uid != ::geteuid())
            return "pertence a outro usuário";
        if ((info.st_mode & GravavelPorOutros) && ::fchmod(dir.Fd(), ModoPastaDoJogador) != 0)
            return "outros usuários podem gravar nela";
        ExigeCaminhoSeguro(pasta);
        return {};
    } catch (const EArquivo& e) {
        if (e.Erro() == ENOTDIR || e.Erro() == EEXIST)
            return "não é uma pasta";
        return MotivoDaFalha(e.Erro());
    }
}
