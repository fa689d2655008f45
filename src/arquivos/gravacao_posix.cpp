// Saving a file on POSIX: the atomic replace, and the in-place rewrite for a folder that
// refuses new files or renames.
//
// No save waits on anything another process controls: locks are tried without blocking
// for a short while and then given up, every loop over names has a small fixed bound, and
// every system call's result is checked.

#include "arquivos/gravacao.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "arquivos/arquivos.h"
#include "arquivos/sistema_posix.h"

namespace {

using Relogio = std::chrono::steady_clock;

constexpr auto IntervaloDaTrava = std::chrono::milliseconds(10);
// Names tried at the temporary: each round either takes the file there, makes a new one,
// or removes what stands in the way. A round is lost when another copy of the program
// saved meanwhile and renamed the file away, which two copies saving over and over do
// often; a name that keeps changing past this many rounds, or past the wait for locks,
// is given up.
constexpr int VoltasNoTemporario = 64;
// Until it replaces the file, the temporary is its owner's alone.
constexpr mode_t ModoTemporario = 0600;

template <typename Chamada>
int SemInterrupcao(Chamada chamada)
{
    int resultado;
    do
        resultado = chamada();
    while (resultado < 0 && errno == EINTR);
    return resultado;
}

// An exclusive lock, taken without waiting on whoever holds it; 0 or the error number
// (EWOULDBLOCK when it was still held at the limit).
int Trava(int fd, Relogio::time_point limite)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return errno;
        if (Relogio::now() >= limite)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(IntervaloDaTrava);
    }
}

// Writes all of bytes at offset 0. Returns 0 or the error number.
int EscreveDoInicio(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + escritos, bytes.size() - escritos, off_t(escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        escritos += std::size_t(n);
    }
    return 0;
}

// A full or failing disk may report itself only when the space is claimed.
int NoDisco(int fd)
{
    return SemInterrupcao([fd] { return ::fsync(fd); }) == 0 ? 0 : errno;
}

bool PastaRecusa(int erro)
{
    return erro == EACCES || erro == EPERM || erro == EROFS;
}

bool MesmoArquivo(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// What went wrong on the way of the atomic replace, and whether the name at the
// temporary is at fault (then the message names the temporary, not the file).
struct TFalha {
    int Erro = 0;
    bool NoTemporario = false;
};

// The temporary file of this save, opened and locked: a new one, or one left by a save
// that was killed halfway (one name per file, so at most one is ever left). Two processes
// saving at once take turns on its lock; one that gets the lock after the other has
// renamed the file away finds a different file (or none) under the name, and goes round
// again. A name there that is not a regular file of ours with no other name (a link, a
// FIFO, a device, a hard link to some other file, another user's file) is removed, never
// written through.
TFalha AbreTemporario(int dir, const std::string& temporario, Relogio::time_point limite, TDescritor& arquivo)
{
    for (int volta = 0; volta < VoltasNoTemporario && Relogio::now() < limite; ++volta) {
        const int novo = SemInterrupcao([&] {
            return ::openat(dir, temporario.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                            ModoTemporario);
        });
        if (novo < 0 && errno != EEXIST)
            return {errno, false};
        struct stat nomeado;
        if (novo < 0) {
            if (::fstatat(dir, temporario.c_str(), &nomeado, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    continue;
                return {errno, true};
            }
            if (S_ISDIR(nomeado.st_mode))
                return {EISDIR, true};
        }
        int fd = novo;
        if (novo < 0 && S_ISREG(nomeado.st_mode)) {
            fd = SemInterrupcao([&] {
                return ::openat(dir, temporario.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            });
            if (fd < 0 && errno == ENOENT)
                continue;
            // A link put there since the look is not followed, but dropped like any name
            // that is not ours.
            if (fd < 0 && errno != EACCES && errno != EPERM && errno != ELOOP)
                return {errno, true};
        }
        if (fd >= 0) {
            TDescritor aberto(fd);
            struct stat info;
            if (::fstat(fd, &info) != 0)
                return {errno, true};
            if (const int erro = Trava(fd, limite))
                return {erro, true};
            if (::fstatat(dir, temporario.c_str(), &nomeado, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    continue;
                return {errno, true};
            }
            if (!MesmoArquivo(info, nomeado))
                continue;
            if (S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid()) {
                // A leftover may have been made readable by others before it was ours.
                if (::fchmod(fd, ModoTemporario) != 0)
                    return {errno, true};
                arquivo = std::move(aberto);
                return {};
            }
        }
        // Not ours to write: its name here is dropped and a new file made in its place.
        if (::unlinkat(dir, temporario.c_str(), 0) != 0 && errno != ENOENT)
            return {errno, true};
    }
    return {EBUSY, true};
}

// The temporary written and renamed over the file; on a failure it is removed again.
TFalha Substitui(int dir, int fd, const std::string& temporario, const std::string& nome, const struct stat* antigo,
                 const std::vector<std::uint8_t>& bytes)
{
    auto desiste = [&](int erro) {
        (void)::unlinkat(dir, temporario.c_str(), 0);   // a leftover is taken over by the next save
        return TFalha{erro, false};
    };
    if (SemInterrupcao([fd] { return ::ftruncate(fd, 0); }) != 0)
        return desiste(errno);
    if (int erro = EscreveDoInicio(fd, bytes); erro || (erro = NoDisco(fd)))
        return desiste(erro);
    mode_t modo;
    if (antigo) {
        // The replaced file's owner first (which may clear mode bits), then its mode; a
        // process that may not give the file away still saves, as its own.
        if (::fchown(fd, antigo->st_uid, antigo->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), antigo->st_gid);
        modo = antigo->st_mode & 0777;
    } else {
        // A new file gets the mode any new file of the process gets.
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    if (::renameat(dir, temporario.c_str(), dir, nome.c_str()) != 0)
        return desiste(errno);
    // The mode once it is the file, so that no one else could open the temporary.
    if (::fchmod(fd, modo) != 0)
        return {errno, false};
    // The rename itself on the disk too; a folder that cannot be synced is no failure.
    (void)::fsync(dir);
    return {};
}

// The file rewritten where it is, under its own lock, so that two such saves never mix
// their tables. One write of the whole content at offset 0, then the cut to its length: a
// file that grows or keeps its length is the old content or the new one at every moment.
// One that shrinks holds the new content before old bytes between the two calls, so they
// come as close together as two calls can: the slow part of a write (the file's times
// and the journal) is done first, by writing back a byte that is already there.
//
// What it writes is the file under the name once the lock is held: a file renamed over
// the name meanwhile is opened again, within the same wait. A file with other names (a
// hard link) is left alone, as writing it would change what those names hold too.
TDescritor AbreNoLugar(int dir, const std::string& caminho, const std::string& nome, Relogio::time_point limite,
                       struct stat& info)
{
    for (int volta = 0; volta < VoltasNoTemporario; ++volta) {
        const int fd = SemInterrupcao(
            [&] { return ::openat(dir, nome.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
        if (fd < 0)
            throw EArquivo(errno, caminho);
        TDescritor arquivo(fd);
        if (::fstat(fd, &info) != 0)
            throw EArquivo(errno, caminho);
        if (!S_ISREG(info.st_mode))
            throw EArquivo(ErroNaoRegular, caminho);
        if (info.st_nlink > 1)
            throw EArquivo(ErroOutrosNomes, caminho);
        if (const int erro = Trava(fd, limite))
            throw EArquivo(erro, caminho);
        struct stat nomeado;
        bool nomeadoAinda = true;
        if (::fstatat(dir, nome.c_str(), &nomeado, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                throw EArquivo(errno, caminho);
            nomeadoAinda = false;
        }
        if (::fstat(fd, &info) != 0)
            throw EArquivo(errno, caminho);
        if (nomeadoAinda && MesmoArquivo(info, nomeado)) {
            if (info.st_nlink > 1)
                throw EArquivo(ErroOutrosNomes, caminho);
            return arquivo;
        }
        if (Relogio::now() >= limite)
            break;
    }
    throw EArquivo(EBUSY, caminho);
}

void GravaNoLugar(int dir, const std::string& pasta, const std::string& nome, const std::vector<std::uint8_t>& bytes,
                  Relogio::time_point limite)
{
    const std::string caminho = CaminhoNaPasta(pasta, nome);
    struct stat info;
    const TDescritor arquivo = AbreNoLugar(dir, caminho, nome, limite, info);
    const int fd = arquivo.Fd();
    if (info.st_size > off_t(bytes.size())) {
        std::uint8_t primeiro = 0;
        if (SemInterrupcao([&] { return int(::pread(fd, &primeiro, 1, 0)); }) != 1)
            throw EArquivo(errno, caminho);
        if (SemInterrupcao([&] { return int(::pwrite(fd, &primeiro, 1, 0)); }) != 1)
            throw EArquivo(errno, caminho);
    }
    if (const int erro = EscreveDoInicio(fd, bytes))
        throw EArquivo(erro, caminho);
    if (SemInterrupcao([&] { return ::ftruncate(fd, off_t(bytes.size())); }) != 0)
        throw EArquivo(errno, caminho);
    if (const int erro = NoDisco(fd))
        throw EArquivo(erro, caminho);
}

} // namespace

void GravaArquivo(const std::string& pasta, const std::string& nome, const std::vector<std::uint8_t>& bytes)
{
    const Relogio::time_point limite = Relogio::now() + EsperaPelaTrava;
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
    TDescritor arquivo;
    TFalha falha = AbreTemporario(dir.Fd(), temporario, limite, arquivo);
    if (arquivo.Aberto()) {
        falha = Substitui(dir.Fd(), arquivo.Fd(), temporario, nome, regular ? &antigo : nullptr, bytes);
        if (!falha.Erro)
            return;
    }
    // A folder that refuses a new file, a removal or the rename may still let its file be
    // rewritten in place.
    if (regular && PastaRecusa(falha.Erro)) {
        try {
            GravaNoLugar(dir.Fd(), pasta, nome, bytes, limite);
            return;
        } catch (const EArquivo&) {
            if (!falha.NoTemporario)
                throw;
        }
    }
    if (falha.NoTemporario)
        throw FalhaNoTemporario(falha.Erro, pasta, nome);
    throw EArquivo(falha.Erro, CaminhoNaPasta(pasta, nome));
}
