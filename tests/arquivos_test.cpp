// The file layer: what it opens and what it refuses, without ever blocking, folders of any
// name and length, and the reasons a player reads.

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "resources/arquivos.h"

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
    int ErroAoLer(const std::string& nome, std::size_t limite) const
    {
        try {
            LeInteiro(pasta, nome, limite);
            return 0;
        } catch (const EArquivo& e) {
            return e.Erro();
        }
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
    for (const auto& c : casos)
        EXPECT_EQ(ErroAoLer(c.nome, Limite), c.erro) << c.nome;
    EXPECT_EQ(LeInteiro(pasta, "link", Limite).size(), 5000u);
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

// A player reads the reasons in Portuguese; an error outside the table keeps the system's
// own text, after a Portuguese lead.
TEST_F(Arquivos, ReasonsArePortuguese)
{
    EXPECT_EQ(MotivoDaFalha(ENOSPC), "não há espaço livre no disco");
    EXPECT_EQ(MotivoDaFalha(EROFS), "o sistema de arquivos é somente para leitura");
    EXPECT_EQ(MotivoDaFalha(EACCES), "sem permissão de acesso");
    EXPECT_EQ(MotivoDaFalha(EXDEV), "erro do sistema: " + std::string(std::strerror(EXDEV)));
    EXPECT_EQ(std::string(EArquivo(ENOSPC, "/p/Wrank.txt").what()), "/p/Wrank.txt: não há espaço livre no disco");
}

}  // namespace
