// Saving under faults another process or user can cause: a lock held on the temporary
// file, names at the temporary that are not our file, folders that refuse removing or
// renaming. A save always returns, at once or after a short bounded wait, and either
// writes the file or names the file at fault. Each save runs in a child process, so that
// one that hangs or loops is caught and killed instead of holding the suite.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"

namespace {

using Relogio = std::chrono::steady_clock;

const std::vector<std::uint8_t> Novos = {'n', 'o', 'v', 'o', 's'};
const std::string Antigos = "os bytes antigos";

// The outcome of one save run in a child: whether it returned in time, and its message.
struct TResultado {
    bool Terminou = false;
    bool Gravou = false;
    std::string Mensagem;
    double Segundos = 0;
};

TResultado GravaNoFilho(const std::string& pasta, const std::string& nome, double prazo = 5)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return {};
    const auto inicio = Relogio::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(tubo[0]);
        int codigo = 0;
        try {
            GravaArquivo(pasta, nome, Novos);
        } catch (const EArquivo& e) {
            const std::string texto = e.what();
            (void)!write(tubo[1], texto.data(), texto.size());
            codigo = 1;
        }
        _exit(codigo);
    }
    close(tubo[1]);
    TResultado r;
    int estado = 0;
    while (waitpid(pid, &estado, WNOHANG) == 0) {
        if (Relogio::now() - inicio > std::chrono::duration<double>(prazo)) {
            kill(pid, SIGKILL);
            waitpid(pid, &estado, 0);
            close(tubo[0]);
            r.Segundos = prazo;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.Segundos = std::chrono::duration<double>(Relogio::now() - inicio).count();
    char bloco[4096];
    for (ssize_t n; (n = read(tubo[0], bloco, sizeof bloco)) > 0;)
        r.Mensagem.append(bloco, std::size_t(n));
    close(tubo[0]);
    r.Terminou = WIFEXITED(estado);
    r.Gravou = r.Terminou && WEXITSTATUS(estado) == 0;
    return r;
}

// Makes a folder refuse removing and renaming its names while its files stay writable:
// append-only where the file system and the process allow it, else read-only, which
// stops every user but the superuser.
bool FazPastaRecusar(const std::string& pasta)
{
    if (std::system(("chattr +a '" + pasta + "' 2>/dev/null").c_str()) == 0)
        return true;
    return geteuid() != 0 && chmod(pasta.c_str(), 0555) == 0;
}

// Lets the folder take removals and renames again, as before FazPastaRecusar.
void DesfazRecusa(const std::string& pasta)
{
    (void)!std::system(("chattr -a '" + pasta + "' 2>/dev/null").c_str());
    chmod(pasta.c_str(), 0755);
}

// Holds a lock on the file in a process of its own, as any user who may read it can,
// until the returned process is killed.
pid_t TravaEmOutroProcesso(const std::string& caminho)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return -1;
    const pid_t dono = fork();
    if (dono == 0) {
        const int fd = open(caminho.c_str(), O_RDONLY);
        if (fd < 0 || flock(fd, LOCK_SH) != 0)
            _exit(1);
        (void)!write(tubo[1], "x", 1);
        pause();
        _exit(0);
    }
    char pronto = 0;
    const bool travou = read(tubo[0], &pronto, 1) == 1;
    close(tubo[0]);
    close(tubo[1]);
    if (!travou) {
        waitpid(dono, nullptr, 0);
        return -1;
    }
    return dono;
}

void Solta(pid_t dono)
{
    kill(dono, SIGKILL);
    waitpid(dono, nullptr, 0);
}

// Makes a file refuse writing, also to the superuser where the file system allows it.
bool FazArquivoRecusar(const std::string& caminho)
{
    if (geteuid() != 0)
        return chmod(caminho.c_str(), 0444) == 0;
    return std::system(("chattr +i '" + caminho + "' 2>/dev/null").c_str()) == 0;
}

class Gravacao : public testing::Test {
protected:
    void SetUp() override
    {
        char modelo[] = "/tmp/gravacao-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        raiz = std::string(modelo) + '/';
        pasta = raiz + "pasta/";
        ASSERT_EQ(mkdir(pasta.c_str(), 0755), 0);
        vitima = raiz + "vitima";
        Planta(vitima, "os bytes da vítima");
        Planta(pasta + "Wrank.txt", Antigos);
    }
    void TearDown() override
    {
        (void)!std::system(("chattr -R -a -i '" + raiz + "' 2>/dev/null").c_str());
        chmod(pasta.c_str(), 0755);
        ASSERT_EQ(std::system(("rm -rf '" + raiz + "'").c_str()), 0);
    }

    static void Planta(const std::string& caminho, const std::string& bytes, mode_t modo = 0644)
    {
        const int fd = open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC, modo);
        ASSERT_GE(fd, 0) << caminho;
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        fchmod(fd, modo);
        close(fd);
    }
    static std::string Le(const std::string& caminho)
    {
        const int fd = open(caminho.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return "<nenhum>";
        std::string bytes(4096, '\0');
        const ssize_t n = read(fd, bytes.data(), bytes.size());
        close(fd);
        bytes.resize(n > 0 ? std::size_t(n) : 0);
        return bytes;
    }
    std::string Temporario() const { return pasta + NomeTemporario("Wrank.txt"); }
    std::string Gravado() const { return Le(pasta + "Wrank.txt"); }

    std::string raiz, pasta, vitima;
};

const std::string NovosTexto(Novos.begin(), Novos.end());

// A leftover temporary that another process keeps locked, as any user who can read it
// may: the save gives up within a second, with a message that names the temporary.
TEST_F(Gravacao, LockedTemporaryGivesUpWithinASecondNamingIt)
{
    Planta(Temporario(), "", 0644);
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t dono = fork();
    if (dono == 0) {
        const int fd = open(Temporario().c_str(), O_RDONLY);
        if (fd < 0 || flock(fd, LOCK_SH) != 0)
            _exit(1);
        (void)!write(tubo[1], "x", 1);
        pause();
        _exit(0);
    }
    char pronto = 0;
    ASSERT_EQ(read(tubo[0], &pronto, 1), 1);
    const TResultado r = GravaNoFilho(pasta, "Wrank.txt");
    kill(dono, SIGKILL);
    waitpid(dono, nullptr, 0);
    close(tubo[0]);
    close(tubo[1]);
    ASSERT_TRUE(r.Terminou) << "the save was still waiting after " << r.Segundos << " s";
    EXPECT_LT(r.Segundos, 1.0);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Mensagem.rfind(Temporario() + ": ", 0), 0u) << r.Mensagem;
    EXPECT_EQ(Gravado(), Antigos);
}

// Whatever stands at the temporary's name and is not our own file is removed and a fresh
// file made in its place; nothing is written through it. A folder there is left, and the
// message names it and what to do.
TEST_F(Gravacao, NamesAtTheTemporaryThatAreNotOurFileAreReplaced)
{
    const passwd* ninguem = getpwnam("nobody");
    enum TTipo { LinkParaFora, LinkPendente, Fifo, Soquete, LinkDuro, Dispositivo, DeOutroUsuario, Pasta };
    const struct {
        TTipo tipo;
        const char* nome;
    } casos[] = {{LinkParaFora, "a link to a file outside"}, {LinkPendente, "a dangling link"},
                 {Fifo, "a FIFO"},                          {Soquete, "a socket"},
                 {LinkDuro, "a hard link to a file outside"}, {Dispositivo, "a device node"},
                 {DeOutroUsuario, "another user's file"},   {Pasta, "a folder"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if ((c.tipo == Dispositivo || c.tipo == DeOutroUsuario) && (geteuid() != 0 || !ninguem))
            continue;   // only the superuser makes these
        Planta(pasta + "Wrank.txt", Antigos);
        const std::string t = Temporario();
        switch (c.tipo) {
        case LinkParaFora: ASSERT_EQ(symlink(vitima.c_str(), t.c_str()), 0); break;
        case LinkPendente: ASSERT_EQ(symlink((raiz + "ausente").c_str(), t.c_str()), 0); break;
        case Fifo: ASSERT_EQ(mkfifo(t.c_str(), 0666), 0); break;
        case Soquete: {
            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un endereco{};
            endereco.sun_family = AF_UNIX;
            ASSERT_LT(t.size(), sizeof endereco.sun_path);
            std::strcpy(endereco.sun_path, t.c_str());
            ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
            close(s);
            break;
        }
        case LinkDuro: ASSERT_EQ(link(vitima.c_str(), t.c_str()), 0); break;
        case Dispositivo: ASSERT_EQ(mknod(t.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); break;
        case DeOutroUsuario:
            // With no file to take the owner from, a leftover taken over would leave the
            // new file that user's.
            ASSERT_EQ(unlink((pasta + "Wrank.txt").c_str()), 0);
            Planta(t, "de outro", 0644);
            ASSERT_EQ(chown(t.c_str(), ninguem->pw_uid, ninguem->pw_gid), 0);
            break;
        case Pasta: ASSERT_EQ(mkdir(t.c_str(), 0755), 0); break;
        }
        const TResultado r = GravaNoFilho(pasta, "Wrank.txt");
        ASSERT_TRUE(r.Terminou) << "the save was still running after " << r.Segundos << " s";
        EXPECT_EQ(Le(vitima), "os bytes da vítima");
        EXPECT_NE(access((raiz + "ausente").c_str(), F_OK), 0);
        struct stat info;
        if (c.tipo == Pasta) {
            EXPECT_FALSE(r.Gravou);
            EXPECT_EQ(r.Mensagem.rfind(t + ": é uma pasta, não um arquivo", 0), 0u) << r.Mensagem;
            EXPECT_NE(r.Mensagem.find("Apague"), std::string::npos) << r.Mensagem;
            EXPECT_EQ(Gravado(), Antigos);
            ASSERT_EQ(rmdir(t.c_str()), 0);
        } else {
            EXPECT_TRUE(r.Gravou) << r.Mensagem;
            EXPECT_EQ(Gravado(), NovosTexto);
            EXPECT_NE(lstat(t.c_str(), &info), 0) << "a temporary was left behind";
            ASSERT_EQ(lstat((pasta + "Wrank.txt").c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, geteuid());
        }
    }
}

// A hard link at the temporary in a folder that does not let it be removed: the save
// neither loops nor writes through it. With the ranking file writable it is rewritten in
// place; otherwise the message names the temporary.
TEST_F(Gravacao, UnremovableHardLinkAtTheTemporaryNeverLoops)
{
    ASSERT_EQ(link(vitima.c_str(), Temporario().c_str()), 0);
    if (!FazPastaRecusar(pasta))
        GTEST_SKIP() << "this file system and user cannot make a folder refuse removals";
    TResultado r = GravaNoFilho(pasta, "Wrank.txt");
    ASSERT_TRUE(r.Terminou) << "the save was still running after " << r.Segundos << " s";
    EXPECT_TRUE(r.Gravou) << r.Mensagem;
    EXPECT_EQ(Gravado(), NovosTexto);
    EXPECT_EQ(Le(vitima), "os bytes da vítima");

    if (!FazArquivoRecusar(pasta + "Wrank.txt"))
        GTEST_SKIP() << "this file system cannot make the file refuse writing";
    r = GravaNoFilho(pasta, "Wrank.txt");
    ASSERT_TRUE(r.Terminou) << "the save was still running after " << r.Segundos << " s";
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Mensagem.rfind(Temporario() + ": ", 0), 0u) << r.Mensagem;
    EXPECT_EQ(Le(vitima), "os bytes da vítima");
}

// A temporary left by a save that was killed, in a folder that refuses the rename: the
// files are writable, so the save is made in place.
TEST_F(Gravacao, LeftoverTemporaryInAFolderThatRefusesTheRenameSavesInPlace)
{
    Planta(Temporario(), "metade de uma", 0600);
    if (!FazPastaRecusar(pasta))
        GTEST_SKIP() << "this file system and user cannot make a folder refuse renames";
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const TResultado r = GravaNoFilho(pasta, "Wrank.txt");
        ASSERT_TRUE(r.Terminou);
        EXPECT_TRUE(r.Gravou) << r.Mensagem;
        EXPECT_EQ(Gravado(), NovosTexto);
    }
}

// In place, the file is written through its descriptor: one with a second name (Wrank
// and Lrank one file) would change under that name too, a winners table in the losers
// file. It is left as it is, and the message says why.
TEST_F(Gravacao, AFileWithASecondNameIsNotRewrittenInPlace)
{
    ASSERT_EQ(link((pasta + "Wrank.txt").c_str(), (pasta + "Lrank.txt").c_str()), 0);
    if (!FazPastaRecusar(pasta))
        GTEST_SKIP() << "this file system and user cannot make a folder refuse new files";
    const TResultado r = GravaNoFilho(pasta, "Wrank.txt");
    ASSERT_TRUE(r.Terminou);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Mensagem, pasta + "Wrank.txt: o arquivo tem outros nomes (links físicos), que uma gravação no lugar "
                                  "também mudaria")
        << r.Mensagem;
    EXPECT_EQ(Le(pasta + "Lrank.txt"), Antigos);
    EXPECT_EQ(Gravado(), Antigos);
}

// In place, the file may be renamed over while the save waits for its lock: what it
// then holds open is no longer the file. Once locked, the descriptor is checked to be
// the file under the name still, and the new file there is opened and written instead.
TEST_F(Gravacao, AFileRenamedOverWhileTheInPlaceSaveWaitsIsTheOneWritten)
{
    if (!FazPastaRecusar(pasta))
        GTEST_SKIP() << "this file system and user cannot make a folder refuse new files";
    const pid_t dono = TravaEmOutroProcesso(pasta + "Wrank.txt");
    ASSERT_GT(dono, 0);
    TResultado r;
    std::thread grava([&] { r = GravaNoFilho(pasta, "Wrank.txt"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    DesfazRecusa(pasta);
    Planta(pasta + "outro", "o arquivo que tomou o nome");
    ASSERT_EQ(rename((pasta + "outro").c_str(), (pasta + "Wrank.txt").c_str()), 0);
    ASSERT_TRUE(FazPastaRecusar(pasta));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Solta(dono);
    grava.join();
    ASSERT_TRUE(r.Terminou);
    EXPECT_TRUE(r.Gravou) << r.Mensagem;
    EXPECT_EQ(Gravado(), NovosTexto);
}

// Another user who may read the file locks it: the save in place gives up within the
// bound, and the message says that another program holds the file.
TEST_F(Gravacao, AFileLockedByAnotherProgramGivesUpInPlaceSayingSo)
{
    if (!FazPastaRecusar(pasta))
        GTEST_SKIP() << "this file system and user cannot make a folder refuse new files";
    const pid_t dono = TravaEmOutroProcesso(pasta + "Wrank.txt");
    ASSERT_GT(dono, 0);
    const TResultado r = GravaNoFilho(pasta, "Wrank.txt");
    Solta(dono);
    ASSERT_TRUE(r.Terminou);
    EXPECT_LT(r.Segundos, 1.0);
    EXPECT_FALSE(r.Gravou);
    EXPECT_EQ(r.Mensagem, pasta + "Wrank.txt: o arquivo está bloqueado por outro programa") << r.Mensagem;
    EXPECT_EQ(Gravado(), Antigos);
}

// The temporary is private to its owner until it replaces the file, which then has the
// mode of the file it replaced.
TEST_F(Gravacao, TemporaryIsPrivateUntilItReplacesTheFile)
{
    ASSERT_EQ(chmod((pasta + "Wrank.txt").c_str(), 0644), 0);
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    // The mode of the temporary is read while the save writes it: a FIFO in its place
    // would be replaced, so a second process watches the name instead.
    const pid_t vigia = fork();
    if (vigia == 0) {
        mode_t maior = 0;
        const auto fim = Relogio::now() + std::chrono::seconds(2);
        struct stat info, depois;
        while (Relogio::now() < fim) {
            // A look-up of the name and the reading of its mode are not one step: the save
            // may rename the temporary and give it its final mode in between, and the mode
            // read is then the file's. Only a mode the name still holds once read again is
            // the temporary's.
            if (lstat(Temporario().c_str(), &info) == 0 && info.st_size > 0 && S_ISREG(info.st_mode) &&
                (info.st_mode & 0077) != 0 && lstat(Temporario().c_str(), &depois) == 0 &&
                depois.st_ino == info.st_ino && depois.st_dev == info.st_dev)
                maior |= depois.st_mode & 0077;
            if (access((pasta + "fim").c_str(), F_OK) == 0)
                break;
        }
        (void)!write(tubo[1], &maior, sizeof maior);
        _exit(0);
    }
    for (int k = 0; k < 200; ++k)
        GravaArquivo(pasta, "Wrank.txt", Novos);
    Planta(pasta + "fim", "");
    mode_t visto = 0;
    ASSERT_EQ(read(tubo[0], &visto, sizeof visto), ssize_t(sizeof visto));
    waitpid(vigia, nullptr, 0);
    close(tubo[0]);
    close(tubo[1]);
    EXPECT_EQ(visto, 0u) << "the temporary was readable by others while it was written";
    struct stat info;
    ASSERT_EQ(stat((pasta + "Wrank.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
