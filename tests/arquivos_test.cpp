// The file layer: what it opens and what it refuses, without ever blocking, folders of any
// name and length, and the reasons a player reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"
#include "arquivos/sistema_posix.h"
#include "chamadas_vigiadas.h"

namespace {

class Arquivos : public testing::Test {
protected:
    void SetUp() override
    {
        char modelo[] = "/tmp/arquivos-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = std::string(modelo) + '/';
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + pasta + "'").c_str()), 0); }

    void Planta(const std::string& nome, std::size_t tamanho) const
    {
        const int fd = open((pasta + nome).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t(tamanho)), 0);
        close(fd);
    }
    // The error number a reading fails with; 0 when it does not.
    template <class FLeitura>
    static int ErroDe(FLeitura leitura)
    {
        try {
            leitura();
            return 0;
        } catch (const EArquivo& e) {
            return e.Erro();
        }
    }
    int ErroAoLer(const std::string& nome, std::size_t limite) const
    {
        return ErroDe([&] { LeInteiro(pasta, nome, limite); });
    }
    int ErroAoMapear(const std::string& nome, std::size_t limite) const
    {
        return ErroDe([&] { TArquivoInteiro(pasta, nome, limite); });
    }

    std::string pasta;
};

// What a help file or a module may be: a regular file, also through a link, of at most
// the size allowed. Anything else is refused at once, a FIFO with no writer included.
TEST_F(Arquivos, WholeFileReadsOnlyRegularFilesOfBoundedSize)
{
    constexpr std::size_t Limite = 4 * 1024 * 1024;
    Planta("pequeno", 5000);
    Planta("grande", 10 * 1024 * 1024);
    Planta("no limite", Limite);
    ASSERT_EQ(symlink((pasta + "pequeno").c_str(), (pasta + "link").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (pasta + "zero").c_str()), 0);
    ASSERT_EQ(mkfifo((pasta + "fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((pasta + "pasta").c_str(), 0755), 0);
    const struct {
        const char* nome;
        int erro;
    } casos[] = {{"pequeno", 0},         {"link", 0},
                 {"no limite", 0},       {"grande", ErroGrandeDemais},
                 {"zero", ErroNaoRegular}, {"fifo", ErroNaoRegular},
                 {"pasta", EISDIR},      {"ausente", ENOENT}};
    for (const auto& c : casos) {
        EXPECT_EQ(ErroAoLer(c.nome, Limite), c.erro) << c.nome;
        EXPECT_EQ(ErroAoMapear(c.nome, Limite), c.erro) << c.nome << ", mapped";
    }
    EXPECT_EQ(LeInteiro(pasta, "link", Limite).size(), 5000u);
}

// The module is mapped rather than read: the same bytes, an empty file included, and the
// same bytes still after the mapping has changed hands.
TEST_F(Arquivos, AWholeFileMappedHoldsWhatReadingItGives)
{
    std::string conteudo;
    for (int i = 0; i < 20000; ++i)
        conteudo += char(i * 7 % 251);
    {
        const int fd = open((pasta + "dados").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, conteudo.data(), conteudo.size()), ssize_t(conteudo.size()));
        close(fd);
    }
    Planta("vazio", 0);
    for (const char* nome : {"dados", "vazio"}) {
        const std::vector<std::uint8_t> lidos = LeInteiro(pasta, nome, 1 << 20);
        TArquivoInteiro mapeado(pasta, nome, 1 << 20);
        TArquivoInteiro movido(std::move(mapeado));
        ASSERT_EQ(movido.Tamanho(), lidos.size()) << nome;
        EXPECT_TRUE(std::equal(lidos.begin(), lidos.end(), movido.Dados())) << nome;
        TArquivoInteiro outro(std::vector<std::uint8_t>{1, 2, 3});
        outro = std::move(movido);
        ASSERT_EQ(outro.Tamanho(), lidos.size()) << nome;
        EXPECT_TRUE(std::equal(lidos.begin(), lidos.end(), outro.Dados())) << nome;
    }
}

// Ranking files are never read through a link, nor from a FIFO, which would block.
TEST_F(Arquivos, StartOfAFileRefusesLinksAndSpecialFiles)
{
    Planta("alvo", 100);
    ASSERT_EQ(symlink((pasta + "alvo").c_str(), (pasta + "link").c_str()), 0);
    ASSERT_EQ(mkfifo((pasta + "fifo").c_str(), 0644), 0);
    EXPECT_EQ(LeInicio(pasta, "alvo", 28).size(), 28u);
    for (const char* nome : {"link", "fifo"}) {
        try {
            LeInicio(pasta, nome, 28);
            ADD_FAILURE() << nome << " was read";
        } catch (const EArquivo& e) {
            EXPECT_EQ(e.Erro(), std::strcmp(nome, "link") == 0 ? ELOOP : ErroNaoRegular) << nome;
        }
    }
}

// A folder whose name is not UTF-8 and one whose path is longer than a single system
// call takes: files are made, replaced and read there, and nowhere else.
TEST_F(Arquivos, FoldersOfAnyNameAndLength)
{
    std::string estranha = pasta + "pasta\xff\xfe<nome>/";
    ASSERT_EQ(mkdir(estranha.c_str(), 0755), 0);
    std::string funda = pasta;
    ASSERT_EQ(chdir(pasta.c_str()), 0);
    const std::string nivel(200, 'p');
    while (funda.size() <= PATH_MAX + 100) {
        ASSERT_EQ(mkdir(nivel.c_str(), 0755), 0);
        ASSERT_EQ(chdir(nivel.c_str()), 0);
        funda += nivel + '/';
    }
    for (const std::string& destino : {estranha, funda}) {
        SCOPED_TRACE(destino.size());
        EXPECT_FALSE(ExisteNaPasta(destino, "Wrank.txt"));
        CriaVazio(destino, "Wrank.txt");
        GravaArquivo(destino, "Wrank.txt", {1, 2, 3});
        GravaArquivo(destino, "Wrank.txt", {4, 5});
        EXPECT_EQ(LeInicio(destino, "Wrank.txt", 280), (std::vector<std::uint8_t>{4, 5}));
        EXPECT_TRUE(PastaGravavel(destino));
    }
    // The deep one is the current directory: the file is there, its temporary is not.
    struct stat info;
    EXPECT_EQ(stat("Wrank.txt", &info), 0);
    EXPECT_EQ(info.st_size, 2);
    EXPECT_NE(stat(NomeTemporario("Wrank.txt").c_str(), &info), 0);
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_NE(stat("/Wrank.txt", &info), 0);
}

// A path cut into pieces for the system calls: a piece that ends just at the limit of one
// call, its separator included, is still one the system takes.
TEST_F(Arquivos, AFolderWhoseSeparatorFallsOnTheLimitOfOneCall)
{
    std::string funda = pasta;
    ASSERT_EQ(chdir(pasta.c_str()), 0);
    while (funda.size() < PATH_MAX) {
        const std::size_t resta = PATH_MAX - funda.size() - 1;
        const std::string nivel(std::min<std::size_t>(resta > 300 ? 200 : resta, 255), 'q');
        ASSERT_FALSE(nivel.empty());
        ASSERT_EQ(mkdir(nivel.c_str(), 0755), 0);
        ASSERT_EQ(chdir(nivel.c_str()), 0);
        funda += nivel + '/';
    }
    ASSERT_EQ(funda.size(), std::size_t(PATH_MAX));
    ASSERT_EQ(mkdir("fim", 0755), 0);
    ASSERT_EQ(chdir("/"), 0);
    funda += "fim/";
    CriaVazio(funda, "Wrank.txt");
    GravaArquivo(funda, "Wrank.txt", {7, 8});
    EXPECT_EQ(LeInicio(funda, "Wrank.txt", 280), (std::vector<std::uint8_t>{7, 8}));
}

// A save puts the new file on the disk before it takes the file's name, so a crash just
// after the rename cannot leave an empty file where the old one was.
TEST_F(Arquivos, ASaveIsOnTheDiskBeforeItReplacesTheFile)
{
    std::set<std::pair<dev_t, ino_t>> sincronizados;
    Vigia().Sincroniza = [&](int fd) {
        struct stat aberto, nomeado;
        if (fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode))
            return;
        const bool jaNomeado = stat((pasta + "Wrank.txt").c_str(), &nomeado) == 0 &&
                               nomeado.st_ino == aberto.st_ino && nomeado.st_dev == aberto.st_dev;
        if (!jaNomeado)
            sincronizados.insert({aberto.st_dev, aberto.st_ino});
    };
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{1, 2, 3}, std::vector<std::uint8_t>{4}}) {
        GravaArquivo(pasta, "Wrank.txt", bytes);
        struct stat salvo;
        ASSERT_EQ(stat((pasta + "Wrank.txt").c_str(), &salvo), 0);
        EXPECT_EQ(salvo.st_size, off_t(bytes.size()));
        EXPECT_EQ(sincronizados.count({salvo.st_dev, salvo.st_ino}), 1u) << bytes.size();
    }
    Vigia() = TVigia{};
}

// A link planted under the temporary file's name is neither followed (its target is
// neither made nor written) nor a reason for the save to go round for ever.
TEST_F(Arquivos, ALinkUnderTheTemporaryNameIsNotFollowed)
{
    const std::string temporario = pasta + NomeTemporario("Wrank.txt");
    Planta("alvo", 5);
    for (const char* alvo : {"alvo", "ausente"}) {
        SCOPED_TRACE(alvo);
        unlink(temporario.c_str());
        ASSERT_EQ(symlink((pasta + alvo).c_str(), temporario.c_str()), 0);
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            try {
                GravaArquivo(pasta, "Wrank.txt", {1, 2, 3});
            } catch (const EArquivo&) {
            }
            _exit(0);
        }
        // A generous bound: a save is done in a few milliseconds.
        int estado = 0;
        pid_t terminou = 0;
        for (int k = 0; k < 300 && terminou == 0; ++k) {
            terminou = waitpid(filho, &estado, WNOHANG);
            if (terminou == 0)
                usleep(50'000);
        }
        if (terminou == 0) {
            kill(filho, SIGKILL);
            waitpid(filho, &estado, 0);
        }
        EXPECT_EQ(terminou, filho) << "the save does not return";
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        struct stat info;
        EXPECT_EQ(stat((pasta + "alvo").c_str(), &info), 0);
        EXPECT_EQ(info.st_size, 5);
        EXPECT_NE(lstat((pasta + "ausente").c_str(), &info), 0);
    }
}

// What the save finds at its temporary's name may change between its look at the name
// and its open: a leftover that becomes a link to another file is not opened through the
// link. The link's target is held locked here, so a save that followed it would wait on
// that lock and give up; one that does not follow it takes a new temporary at once.
TEST_F(Arquivos, ALeftoverThatBecomesALinkBeforeItIsOpenedIsNotFollowed)
{
    const std::string temporario = pasta + NomeTemporario("Wrank.txt");
    Planta("alvo", 5);
    Planta(NomeTemporario("Wrank.txt"), 0);
    ASSERT_EQ(chmod(temporario.c_str(), 0600), 0);
    const int alvo = open((pasta + "alvo").c_str(), O_RDONLY);
    ASSERT_GE(alvo, 0);
    ASSERT_EQ(flock(alvo, LOCK_EX), 0);
    bool trocou = false;
    Vigia().Abre = [&](int, const char* nome, int opcoes) {
        if (!trocou && !(opcoes & O_CREAT) && nome == NomeTemporario("Wrank.txt")) {
            trocou = true;
            unlink(temporario.c_str());
            (void)!symlink((pasta + "alvo").c_str(), temporario.c_str());
        }
    };
    EXPECT_NO_THROW(GravaArquivo(pasta, "Wrank.txt", {1, 2, 3}));
    Vigia() = TVigia{};
    close(alvo);
    EXPECT_TRUE(trocou);
    struct stat info;
    ASSERT_EQ(stat((pasta + "alvo").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 5);
    ASSERT_EQ(lstat((pasta + "Wrank.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 3);
}

// A leftover temporary that others could read and write (0666) is made private before
// the tables go into it, as a new temporary is.
TEST_F(Arquivos, ALeftoverTemporaryIsPrivateBeforeItIsWritten)
{
    const std::string temporario = pasta + NomeTemporario("Wrank.txt");
    Planta(NomeTemporario("Wrank.txt"), 7);
    ASSERT_EQ(chmod(temporario.c_str(), 0666), 0);
    mode_t visto = 0;
    bool sincronizou = false;
    Vigia().Sincroniza = [&](int fd) {
        struct stat aberto, nomeado;
        if (fstat(fd, &aberto) == 0 && lstat(temporario.c_str(), &nomeado) == 0 && aberto.st_ino == nomeado.st_ino &&
            aberto.st_dev == nomeado.st_dev) {
            sincronizou = true;
            visto |= aberto.st_mode & 0777;
        }
    };
    GravaArquivo(pasta, "Wrank.txt", {1, 2, 3});
    Vigia() = TVigia{};
    EXPECT_TRUE(sincronizou);
    EXPECT_EQ(visto, 0600u);
}

// Makes the folder refuse new names and renames, for a save in place: append-only for
// the superuser, read-only for anyone else; and lets it take them again.
bool Recusa(const std::string& pasta, bool recusa)
{
    if (geteuid() == 0)
        return std::system(("chattr " + std::string(recusa ? "+a" : "-a") + " '" + pasta + "' 2>/dev/null").c_str()) == 0;
    return chmod(pasta.c_str(), recusa ? 0555 : 0755) == 0;
}

// In place, the name looked at as a regular file may be something else by the time it is
// opened: a device (a FIFO for a user, who cannot make devices). Nothing is written to it.
TEST_F(Arquivos, InPlaceTheNameThatBecomesADeviceIsNotWritten)
{
    const std::string arquivo = pasta + "Wrank.txt";
    Planta("Wrank.txt", 4);
    if (!Recusa(pasta, true))
        GTEST_SKIP() << "this file system cannot make the folder refuse renames";
    bool trocou = false;
    Vigia().Abre = [&](int, const char* nome, int opcoes) {
        if (trocou || (opcoes & O_CREAT) || std::string(nome) != "Wrank.txt")
            return;
        trocou = true;
        Recusa(pasta, false);
        unlink(arquivo.c_str());
        if (geteuid() == 0)
            (void)!mknod(arquivo.c_str(), S_IFCHR | 0666, makedev(1, 3));
        else
            (void)!mkfifo(arquivo.c_str(), 0666);
        Recusa(pasta, true);
    };
    const int erro = ErroDe([&] { GravaArquivo(pasta, "Wrank.txt", {1, 2, 3}); });
    Vigia() = TVigia{};
    Recusa(pasta, false);
    EXPECT_TRUE(trocou);
    EXPECT_EQ(erro, ErroNaoRegular);
}

// The safe walk resolves the path itself: "..", links relative and absolute, missing
// folders made on the way; a loop of links or a link to a file fails, naming the name.
TEST_F(Arquivos, TheSafeWalkResolvesThePathItself)
{
    ASSERT_EQ(mkdir((pasta + "a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((pasta + "b").c_str(), 0755), 0);
    Planta("arquivo", 1);
    ASSERT_EQ(symlink("b", (pasta + "relativo").c_str()), 0);
    ASSERT_EQ(symlink((pasta + "a").c_str(), (pasta + "absoluto").c_str()), 0);
    ASSERT_EQ(symlink("volta2", (pasta + "volta1").c_str()), 0);
    ASSERT_EQ(symlink("volta1", (pasta + "volta2").c_str()), 0);
    ASSERT_EQ(symlink("arquivo", (pasta + "paraArquivo").c_str()), 0);
    struct stat b, a;
    ASSERT_EQ(stat((pasta + "b").c_str(), &b), 0);
    ASSERT_EQ(stat((pasta + "a").c_str(), &a), 0);
    const struct {
        std::string caminho;
        int modo;
        const struct stat* chega;   // where the walk ends, or none for an error
        int erro;
    } casos[] = {
        {pasta + "a/../b", -1, &b, 0},
        {pasta + "relativo/", -1, &b, 0},
        {pasta + "absoluto/../relativo", -1, &b, 0},
        {pasta + "absoluto/./", -1, &a, 0},
        {pasta + "volta1", -1, nullptr, ELOOP},
        {pasta + "paraArquivo/", -1, nullptr, ENOTDIR},
        {pasta + "ausente/mais", -1, nullptr, ENOENT},
        {pasta + "relativo/nova/funda", 0700, nullptr, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        std::string recusa;
        struct stat info;
        try {
            const TDescritor dir = AbrePastaSegura(c.caminho, c.modo, recusa, info);
            EXPECT_EQ(c.erro, 0);
            EXPECT_EQ(recusa, "");
            ASSERT_TRUE(dir.Aberto());
            struct stat aberto;
            ASSERT_EQ(fstat(dir.Fd(), &aberto), 0);
            EXPECT_EQ(aberto.st_ino, info.st_ino);
            if (c.chega) {
                EXPECT_EQ(aberto.st_ino, c.chega->st_ino);
            } else {
                struct stat feita;
                ASSERT_EQ(stat((pasta + "b/nova/funda").c_str(), &feita), 0);
                EXPECT_EQ(feita.st_ino, aberto.st_ino);
                EXPECT_EQ(feita.st_mode & 0777, 0700u);
            }
        } catch (const EArquivo& e) {
            EXPECT_EQ(e.Erro(), c.erro) << e.what();
        }
    }
}

// A folder the player may enter but not list (like one of mode 0711 owned by another)
// still gives up its files.
TEST_F(Arquivos, AFolderThatMayBeEnteredButNotListedStillOpensItsFiles)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop the superuser";
    Planta("Wrank.txt", 3);
    ASSERT_EQ(chmod(pasta.c_str(), 0111), 0);
    EXPECT_TRUE(ExisteNaPasta(pasta, "Wrank.txt"));
    EXPECT_EQ(LeInicio(pasta, "Wrank.txt", 280).size(), 3u);
    EXPECT_EQ(LeInteiro(pasta, "Wrank.txt", 280).size(), 3u);
    ASSERT_EQ(chmod(pasta.c_str(), 0700), 0);
}

// A player reads every reason in Portuguese: each error the file calls can give (open,
// read, write, fsync, rename, unlink, flock, mkdir) has its text, and any other is told
// as a system error with its number, never in the system's own language.
TEST_F(Arquivos, ReasonsArePortuguese)
{
    EXPECT_EQ(MotivoDaFalha(ENOSPC), "não há espaço livre no disco");
    EXPECT_EQ(MotivoDaFalha(EROFS), "o sistema de arquivos é somente para leitura");
    EXPECT_EQ(MotivoDaFalha(EACCES), "sem permissão de acesso");
    EXPECT_EQ(std::string(EArquivo(ENOSPC, "/p/Wrank.txt").what()), "/p/Wrank.txt: não há espaço livre no disco");
    const int doSistema[] = {EACCES, EPERM,  EROFS,  ENOSPC, EDQUOT, EFBIG,  EISDIR, ENAMETOOLONG, ENOENT,
                             ENOTDIR, ELOOP, ENXIO,  EIO,    EEXIST, ENOTEMPTY, EBUSY, EXDEV, EMLINK,
                             ETXTBSY, EWOULDBLOCK, EINTR, ENOLCK, EBADF, EINVAL, EMFILE, ENFILE, ENOMEM,
                             ENODEV, EOVERFLOW, EOPNOTSUPP, ESTALE, EFAULT, EAGAIN};
    for (const int erro : doSistema) {
        const std::string motivo = MotivoDaFalha(erro);
        EXPECT_NE(motivo, std::strerror(erro)) << erro;
        EXPECT_EQ(motivo.find("erro do sistema"), std::string::npos) << erro << ": " << motivo;
        EXPECT_FALSE(motivo.empty()) << erro;
    }
    EXPECT_EQ(MotivoDaFalha(ENOTUNIQ), "erro do sistema número " + std::to_string(ENOTUNIQ));
    EXPECT_EQ(MotivoDaFalha(4321), "erro do sistema número 4321");
}

}  // namespace
