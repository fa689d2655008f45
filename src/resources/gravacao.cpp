// Saving a file: the atomic replace, and the in-place rewrite for a folder that refuses
// new files.

#include "resources/arquivos.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Chamada>
int SemInterrupcao(Chamada chamada)
{
    int resultado;
    do
        resultado = chamada();
    while (resultado < 0 && errno == EINTR);
    return resultado;
}

// Writes all of bytes, then puts them on the disk: a full or failing disk may report
// itself only when the space is claimed. Returns 0 or the error number.
int EscreveTudo(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escritos, bytes.size() - escritos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        escritos += std::size_t(n);
    }
    return SemInterrupcao([fd] { return ::fsync(fd); }) == 0 ? 0 : errno;
}

bool PastaRecusaArquivo(int erro)
{
    return erro == EACCES || erro == EPERM || erro == EROFS;
}

// The temporary file of this save, opened and locked. One name per file: a save killed
// halfway leaves it behind and the next save takes it over. Two processes saving at once
// take turns on the lock; one that gets the lock after the other has renamed the file
// away finds a different file (or none) under the name, and starts again.
struct TTemporario {
    int Fd = -1;
    int Erro = 0;
};

TTemporario AbreTemporario(int dir, const std::string& temporario)
{
    for (;;) {
        const int fd = SemInterrupcao([&] {
            return ::openat(dir, temporario.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        });
        if (fd < 0)
            return {-1, errno};
        struct stat aberto, nomeado;
        if (::fstat(fd, &aberto) != 0) {
            const int erro = errno;
            ::close(fd);
            return {-1, erro};
        }
        if (!S_ISREG(aberto.st_mode)) {
            ::close(fd);
            return {-1, ErroNaoRegular};
        }
        if (SemInterrupcao([fd] { return ::flock(fd, LOCK_EX); }) != 0) {
            const int erro = errno;
            ::close(fd);
            return {-1, erro};
        }
        const bool mesmo = ::fstatat(dir, temporario.c_str(), &nomeado, AT_SYMLINK_NOFOLLOW) == 0 &&
                           nomeado.st_ino == aberto.st_ino && nomeado.st_dev == aberto.st_dev;
        // A temporary with another name elsewhere (a hard link) is some other file's data:
        // writing it would change that file. Its name here is dropped and a new one made.
        if (mesmo && aberto.st_nlink == 1)
            return {fd, 0};
        if (mesmo)
            ::unlinkat(dir, temporario.c_str(), 0);
        ::close(fd);
    }
}

void GravaNoLugar(int dir, const std::string& pasta, const std::string& nome, const std::vector<std::uint8_t>& bytes)
{
    const int fd = SemInterrupcao(
        [&] { return ::openat(dir, nome.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0)
        throw EArquivo(errno, CaminhoNaPasta(pasta, nome));
    const TDescritor arquivo(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw EArquivo(ErroNaoRegular, CaminhoNaPasta(pasta, nome));
    if (SemInterrupcao([fd] { return ::ftruncate(fd, 0); }) != 0)
        throw EArquivo(errno, CaminhoNaPasta(pasta, nome));
    if (const int erro = EscreveTudo(fd, bytes))
        throw EArquivo(erro, CaminhoNaPasta(pasta, nome));
}

} // namespace

std::string NomeTemporario(const std::string& nome)
{
    return nome + ".novo";
}

void GravaArquivo(const std::string& pasta, const std::string& nome, const std::vector<std::uint8_t>& bytes)
{
    const TDescritor dir = AbrePasta(pasta);
    struct stat antigo;
    bool regular = false;
    if (::fstatat(dir.Fd(), nome.c_str(), &antigo, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(antigo.st_mode))
            throw EArquivo(EISDIR, CaminhoNaPasta(pasta, nome));
        regular = S_ISREG(antigo.st_mode);
    } else if (errno != ENOENT) {
        throw EArquivo(errno, CaminhoNaPasta(pasta, nome));
    }

    const std::string temporario = NomeTemporario(nome);
    const TTemporario aberto = AbreTemporario(dir.Fd(), temporario);
    if (aberto.Fd < 0) {
        if (regular && PastaRecusaArquivo(aberto.Erro)) {
            GravaNoLugar(dir.Fd(), pasta, nome, bytes);
            return;
        }
        throw EArquivo(aberto.Erro, CaminhoNaPasta(pasta, nome));
    }
    const TDescritor arquivo(aberto.Fd);
    const int fd = arquivo.Fd();

    // From here on the temporary file is this save's own: whatever fails removes it.
    auto desiste = [&](int erro) {
        ::unlinkat(dir.Fd(), temporario.c_str(), 0);
        throw EArquivo(erro, CaminhoNaPasta(pasta, nome));
    };
    if (SemInterrupcao([fd] { return ::ftruncate(fd, 0); }) != 0)
        desiste(errno);
    if (regular) {
        // The replaced file's owner first (which may clear mode bits), then its mode; a
        // process that may not give the file away still saves, as its own.
        if (::fchown(fd, antigo.st_uid, antigo.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), antigo.st_gid);
        if (::fchmod(fd, antigo.st_mode & 0777) != 0)
            desiste(errno);
    }
    if (const int erro = EscreveTudo(fd, bytes))
        desiste(erro);
    if (::renameat(dir.Fd(), temporario.c_str(), dir.Fd(), nome.c_str()) != 0)
        desiste(errno);
    // The rename itself on the disk too; a folder that cannot be synced is no failure.
    (void)::fsync(dir.Fd());
}
