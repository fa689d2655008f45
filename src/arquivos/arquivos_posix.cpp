// The POSIX half of the file layer: every file reached through a descriptor of its
// folder, so that a path of any length works and the name checked is the name opened.

#include "arquivos/arquivos.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arquivos/sistema_posix.h"

namespace {

[[noreturn]] void Falha(int erro, const std::string& pasta, const std::string& nome)
{
    throw EArquivo(erro, CaminhoNaPasta(pasta, nome));
}

int AbreDiretorio(int em, const char* caminho)
{
    int fd;
    do
        fd = ::openat(em, caminho, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    // A folder the process may enter but not list still holds files it may open.
    if (fd < 0 && errno == EACCES)
        fd = ::openat(em, caminho, O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd;
}

// Opens a file of the folder without blocking (a FIFO or a device answers at once) and
// keeps it only when the opened descriptor is a regular file.
TDescritor AbreRegular(const std::string& pasta, const std::string& nome, bool segueLink)
{
    const TDescritor dir = AbrePasta(pasta);
    // Refused before it is opened, so that opening a device has no effect on it; checked
    // again on the descriptor, since the name may change in between.
    struct stat info;
    if (::fstatat(dir.Fd(), nome.c_str(), &info, segueLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        Falha(errno, pasta, nome);
    if (S_ISLNK(info.st_mode))
        Falha(ELOOP, pasta, nome);
    if (S_ISDIR(info.st_mode))
        Falha(EISDIR, pasta, nome);
    if (!S_ISREG(info.st_mode))
        Falha(ErroNaoRegular, pasta, nome);
    int fd;
    do
        fd = ::openat(dir.Fd(), nome.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (segueLink ? 0 : O_NOFOLLOW));
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        Falha(errno, pasta, nome);
    TDescritor arquivo(fd);
    if (::fstat(fd, &info) != 0)
        Falha(errno, pasta, nome);
    if (!S_ISREG(info.st_mode))
        Falha(S_ISDIR(info.st_mode) ? EISDIR : ErroNaoRegular, pasta, nome);
    return arquivo;
}

std::vector<std::uint8_t> LeAte(const TDescritor& arquivo, std::size_t limite, const std::string& pasta,
                                const std::string& nome)
{
    std::vector<std::uint8_t> bytes(limite);
    std::size_t lidos = 0;
    while (lidos < limite) {
        const ssize_t n = ::read(arquivo.Fd(), bytes.data() + lidos, limite - lidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Falha(errno, pasta, nome);
        if (n == 0)
            break;
        lidos += std::size_t(n);
    }
    bytes.resize(lidos);
    return bytes;
}

// A regular file opened to be read whole, reached through a link or not, its size found
// within the limit before anything is read.
TDescritor AbreInteiro(const std::string& pasta, const std::string& nome, std::size_t limite, std::size_t& tamanho)
{
    TDescritor arquivo = AbreRegular(pasta, nome, true);
    struct stat info;
    if (::fstat(arquivo.Fd(), &info) != 0)
        Falha(errno, pasta, nome);
    if (info.st_size < 0 || std::uintmax_t(info.st_size) > limite)
        Falha(ErroGrandeDemais, pasta, nome);
    tamanho = std::size_t(info.st_size);
    return arquivo;
}

std::vector<std::uint8_t> LeTodo(const TDescritor& arquivo, std::size_t tamanho, std::size_t limite,
                                 const std::string& pasta, const std::string& nome)
{
    // One byte more than the size found, so a file that grew meanwhile is seen.
    std::vector<std::uint8_t> bytes = LeAte(arquivo, tamanho + 1, pasta, nome);
    if (bytes.size() > limite)
        Falha(ErroGrandeDemais, pasta, nome);
    return bytes;
}

} // namespace

bool CaminhoAbsoluto(const std::string& caminho)
{
    return !caminho.empty() && caminho.front() == '/';
}

std::string CaminhoParaMostrar(const std::string& caminho)
{
    return caminho;
}

TDescritor& TDescritor::operator=(TDescritor&& outro) noexcept
{
    if (this != &outro) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = outro.fd_;
        outro.fd_ = -1;
    }
    return *this;
}

TDescritor::~TDescritor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

TDescritor AbrePasta(const std::string& pasta)
{
    if (!CaminhoAbsoluto(pasta))
        throw EArquivo(ENOENT, pasta.empty() ? std::string("(pasta do programa)") : pasta);
    if (pasta.find('\0') != std::string::npos)
        throw EArquivo(ENOENT, pasta);
    // A path longer than the system takes in one call is opened a piece at a time, each
    // piece relative to the folder the one before it opened. A piece ends with its
    // separator, which counts towards the limit as much as the names do.
    constexpr std::size_t Pedaco = PATH_MAX - 1;
    TDescritor atual;
    std::size_t inicio = 0;
    while (inicio < pasta.size()) {
        std::size_t fim = pasta.size();
        if (fim - inicio > Pedaco) {
            fim = pasta.rfind('/', inicio + Pedaco - 1);
            if (fim == std::string::npos || fim <= inicio)
                throw EArquivo(ENAMETOOLONG, pasta);
            ++fim;
        }
        const std::string pedaco = pasta.substr(inicio, fim - inicio);
        const int fd = AbreDiretorio(atual.Aberto() ? atual.Fd() : AT_FDCWD, pedaco.c_str());
        if (fd < 0)
            throw EArquivo(errno, pasta);
        atual = TDescritor(fd);
        inicio = fim;
    }
    return atual;
}

bool ExisteNaPasta(const std::string& pasta, const std::string& nome)
{
    const TDescritor dir = AbrePasta(pasta);
    struct stat info;
    if (::fstatat(dir.Fd(), nome.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        Falha(errno, pasta, nome);
    return false;
}

void CriaVazio(const std::string& pasta, const std::string& nome)
{
    const TDescritor dir = AbrePasta(pasta);
    int fd;
    do
        fd = ::openat(dir.Fd(), nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        Falha(errno, pasta, nome);
    if (::close(fd) != 0 && errno != EINTR)
        Falha(errno, pasta, nome);
}

bool RenomeiaSemSubstituir(const std::string& pasta, const std::string& nome, const std::string& novo)
{
    const TDescritor dir = AbrePasta(pasta);
    if (::renameat2(dir.Fd(), nome.c_str(), dir.Fd(), novo.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        Falha(errno, pasta, nome);
    // A file system without that rename: a second name, which never replaces one, and
    // then the first one dropped.
    if (::linkat(dir.Fd(), nome.c_str(), dir.Fd(), novo.c_str(), 0) != 0) {
        if (errno == EEXIST)
            return false;
        Falha(errno, pasta, nome);
    }
    if (::unlinkat(dir.Fd(), nome.c_str(), 0) != 0)
        Falha(errno, pasta, nome);
    return true;
}

std::vector<std::uint8_t> LeInicio(const std::string& pasta, const std::string& nome, std::size_t limite)
{
    return LeAte(AbreRegular(pasta, nome, false), limite, pasta, nome);
}

std::vector<std::uint8_t> LeInteiro(const std::string& pasta, const std::string& nome, std::size_t limite)
{
    std::size_t tamanho = 0;
    const TDescritor arquivo = AbreInteiro(pasta, nome, limite, tamanho);
    return LeTodo(arquivo, tamanho, limite, pasta, nome);
}

TArquivoInteiro::TArquivoInteiro(const std::string& pasta, const std::string& nome, std::size_t limite)
{
    std::size_t tamanho = 0;
    const TDescritor arquivo = AbreInteiro(pasta, nome, limite, tamanho);
    void* mapa = tamanho == 0 ? MAP_FAILED : ::mmap(nullptr, tamanho, PROT_READ, MAP_PRIVATE, arquivo.Fd(), 0);
    if (mapa != MAP_FAILED) {
        mapa_ = static_cast<const std::uint8_t*>(mapa);
        tamanhoMapa_ = tamanho;
        return;
    }
    lidos_ = LeTodo(arquivo, tamanho, limite, pasta, nome);
}

void TArquivoInteiro::Desmapeia(const std::uint8_t* mapa, std::size_t tamanho)
{
    ::munmap(const_cast<std::uint8_t*>(mapa), tamanho);
}

void CriaPastas(const std::string& pasta, unsigned modo)
{
    if (!CaminhoAbsoluto(pasta) || pasta.find('\0') != std::string::npos)
        throw EArquivo(ENOENT, pasta);
    // Each folder is made and opened relative to the one above it, so that no call ever
    // takes more than one name and a path of any length works.
    TDescritor atual(AbreDiretorio(AT_FDCWD, "/"));
    if (!atual.Aberto())
        throw EArquivo(errno, "/");
    std::size_t inicio = 1;
    while (inicio < pasta.size()) {
        std::size_t fim = pasta.find('/', inicio);
        if (fim == std::string::npos)
            fim = pasta.size();
        const std::string nome = pasta.substr(inicio, fim - inicio);
        inicio = fim + 1;
        if (nome.empty() || nome == ".")
            continue;
        if (::mkdirat(atual.Fd(), nome.c_str(), mode_t(modo)) != 0 && errno != EEXIST)
            throw EArquivo(errno, pasta.substr(0, fim));
        const int fd = AbreDiretorio(atual.Fd(), nome.c_str());
        if (fd < 0)
            throw EArquivo(errno, pasta.substr(0, fim));
        atual = TDescritor(fd);
    }
}

bool PastaGravavel(const std::string& pasta)
{
    try {
        const TDescritor dir = AbrePasta(pasta);
        return ::faccessat(dir.Fd(), ".", W_OK | X_OK, AT_EACCESS) == 0;
    } catch (const EArquivo&) {
        return false;
    }
}

bool ArquivoGravavel(const std::string& pasta, const std::string& nome)
{
    try {
        const TDescritor dir = AbrePasta(pasta);
        struct stat info;
        return ::fstatat(dir.Fd(), nome.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
               ::faccessat(dir.Fd(), nome.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    } catch (const EArquivo&) {
        return false;
    }
}
