// The POSIX half of the file layer: every file reached through a descriptor of its
// folder, so that a path of any length works and the name checked is the name opened.

#include "arquivos/arquivos.h"

#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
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

// Links followed on one path at most, as the system itself allows.
constexpr int LinksNoCaminho = 40;

// The names of a path, in order; empty names and "." are nothing.
std::deque<std::string> NomesDe(const std::string& caminho)
{
    std::deque<std::string> nomes;
    std::size_t inicio = 0;
    while (inicio <= caminho.size()) {
        std::size_t fim = caminho.find('/', inicio);
        if (fim == std::string::npos)
            fim = caminho.size();
        std::string nome = caminho.substr(inicio, fim - inicio);
        if (!nome.empty() && nome != ".")
            nomes.push_back(std::move(nome));
        inicio = fim + 1;
    }
    return nomes;
}

std::string Acima(const std::string& caminho)
{
    if (caminho.size() <= 1)
        return "/";
    return caminho.substr(0, caminho.rfind('/', caminho.size() - 2) + 1);
}

// The rule tools that keep private files apply to the folders above them: only their
// owner changes what a folder holds, so the owner must be the process or the superuser,
// and no one else may write it; a folder all may write is safe only when it is the
// superuser's and sticky, where no one may remove or rename another's names.
std::string PorQueInsegura(const struct stat& info, const std::string& caminho)
{
    const std::string pasta = caminho.size() > 1 ? caminho.substr(0, caminho.size() - 1) : caminho;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return "a pasta " + pasta + " pertence a outro usuário";
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) && !(info.st_uid == 0 && (info.st_mode & S_ISVTX)))
        return "outros usuários podem gravar na pasta " + pasta;
    return {};
}

std::string LeLink(int pasta, const std::string& nome, const std::string& caminho)
{
    std::string alvo(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(pasta, nome.c_str(), alvo.data(), alvo.size());
        if (n < 0)
            throw EArquivo(errno, caminho + nome);
        if (std::size_t(n) < alvo.size()) {
            alvo.resize(std::size_t(n));
            return alvo;
        }
        if (alvo.size() > PATH_MAX)
            throw EArquivo(ENAMETOOLONG, caminho + nome);
        alvo.resize(alvo.size() * 2);
    }
}

} // namespace

TDescritor AbrePastaSegura(const std::string& pasta, int modoDasNovas, std::string& recusa, struct stat& info)
{
    recusa.clear();
    if (!CaminhoAbsoluto(pasta) || pasta.find('\0') != std::string::npos)
        throw EArquivo(ENOENT, pasta);
    std::deque<std::string> nomes = NomesDe(pasta);
    std::string caminho = "/";   // the folder reached, as walked, for the messages
    auto raiz = [&] {
        TDescritor dir(AbreDiretorio(AT_FDCWD, "/"));
        if (!dir.Aberto() || ::fstat(dir.Fd(), &info) != 0)
            throw EArquivo(errno, "/");
        return dir;
    };
    TDescritor atual = raiz();
    int links = 0;
    while (!nomes.empty()) {
        // The folder reached is judged before anything in it is trusted.
        if (std::string motivo = PorQueInsegura(info, caminho); !motivo.empty()) {
            recusa = std::move(motivo);
            return {};
        }
        const struct stat pastaAtual = info;
        const std::string nome = nomes.front();
        nomes.pop_front();
        struct stat item;
        if (::fstatat(atual.Fd(), nome.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || modoDasNovas < 0)
                throw EArquivo(errno, caminho + nome);
            if (::mkdirat(atual.Fd(), nome.c_str(), mode_t(modoDasNovas)) != 0 && errno != EEXIST)
                throw EArquivo(errno, caminho + nome);
            nomes.push_front(nome);   // looked at again, whoever made it
            continue;
        }
        if (S_ISLNK(item.st_mode)) {
            // The link is as safe as the folder it is in; in a sticky one anyone may have
            // put it there.
            if ((pastaAtual.st_mode & S_ISVTX) && item.st_uid != ::geteuid() && item.st_uid != 0) {
                recusa = "o link " + caminho + nome + " é de outro usuário";
                return {};
            }
            if (++links > LinksNoCaminho)
                throw EArquivo(ELOOP, caminho + nome);
            const std::string alvo = LeLink(atual.Fd(), nome, caminho);
            std::deque<std::string> doAlvo = NomesDe(alvo);
            nomes.insert(nomes.begin(), doAlvo.begin(), doAlvo.end());
            if (!alvo.empty() && alvo.front() == '/') {
                atual = raiz();
                caminho = "/";
            }
            continue;
        }
        const int fd = ::openat(atual.Fd(), nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        TDescritor proximo(fd >= 0 || errno != EACCES
                               ? fd
                               : ::openat(atual.Fd(), nome.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!proximo.Aberto())
            throw EArquivo(errno, caminho + nome);
        if (::fstat(proximo.Fd(), &info) != 0)
            throw EArquivo(errno, caminho + nome);
        atual = std::move(proximo);
        caminho = nome == ".." ? Acima(caminho) : caminho + nome + '/';
    }
    return atual;
}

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
    if (CaminhoSeguroExigido(pasta)) {
        std::string recusa;
        struct stat info;
        TDescritor dir = AbrePastaSegura(pasta, -1, recusa, info);
        if (recusa.empty() && info.st_uid != ::geteuid())
            recusa = "a pasta pertence a outro usuário";
        else if (recusa.empty() && (info.st_mode & (S_IWGRP | S_IWOTH)))
            recusa = "outros usuários podem gravar na pasta";
        if (!recusa.empty()) {
            recusa.front() = char(std::toupper(static_cast<unsigned char>(recusa.front())));
            throw EArquivo(ErroCaminhoInseguro, pasta, recusa + ".");
        }
        return dir;
    }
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
