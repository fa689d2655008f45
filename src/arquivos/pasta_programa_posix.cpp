// The program's own folder, as the Linux kernel knows it.

#include "arquivos/pasta_programa.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arquivos/arquivos.h"
#include "arquivos/sistema_posix.h"

namespace {

std::string PastaDe(const std::string& caminho)
{
    return caminho.substr(0, caminho.rfind('/') + 1);
}

// The executable's path from the kernel, byte for byte: any folder name works, whether or
// not it is valid text. Fails with ENAMETOOLONG for a path the kernel will not spell out.
std::optional<std::string> CaminhoDoKernel(int& erro)
{
    for (std::size_t tamanho = 4096; tamanho <= 1 << 20; tamanho *= 4) {
        std::string caminho(tamanho, '\0');
        const ssize_t n = ::readlink("/proc/self/exe", caminho.data(), tamanho);
        if (n < 0) {
            erro = errno;
            return std::nullopt;
        }
        if (std::size_t(n) < tamanho) {
            caminho.resize(std::size_t(n));
            return caminho;
        }
    }
    erro = ENAMETOOLONG;
    return std::nullopt;
}

// For a path too long for the kernel to spell out: the name the program was started by,
// after the folder it was started from, if that name is the running executable itself
// (the same file, and not a link to it, whose folder would be another one).
std::optional<std::string> CaminhoDoInicio()
{
    const char* nome = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (!nome || !*nome)
        return std::nullopt;
    std::string caminho = nome;
    if (caminho.front() != '/') {
        char* atual = ::getcwd(nullptr, 0);
        if (!atual)
            return std::nullopt;
        caminho = std::string(atual) + '/' + caminho;
        std::free(atual);
    }
    struct stat executavel, achado;
    if (::stat("/proc/self/exe", &executavel) != 0)
        return std::nullopt;
    try {
        const TDescritor pasta = AbrePasta(PastaDe(caminho));
        const std::string arquivo = caminho.substr(caminho.rfind('/') + 1);
        if (::fstatat(pasta.Fd(), arquivo.c_str(), &achado, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
    } catch (const EArquivo&) {
        return std::nullopt;
    }
    if (achado.st_dev != executavel.st_dev || achado.st_ino != executavel.st_ino)
        return std::nullopt;
    return caminho;
}

} // namespace

std::optional<std::string> PastaDoPrograma()
{
    int erro = 0;
    std::optional<std::string> caminho = CaminhoDoKernel(erro);
    if (!caminho && erro == ENAMETOOLONG)
        caminho = CaminhoDoInicio();
    if (!caminho || caminho->empty() || caminho->front() != '/')
        return std::nullopt;
    return PastaDe(*caminho);
}
