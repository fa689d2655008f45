// The way to the player's data folder, under another user who may change a folder on it:
// such a folder, or a link in it, must never lead the rankings into a place of that
// user's choosing. These need two users besides the player's own files, so they run only
// where the suite runs as the superuser, who plays them as nobody and daemon.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arquivos/arquivos.h"
#include "arquivos/gravacao.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_folder.h"
#include "rankings/ranking_tables.h"
#include "rules/game_state.h"
#include "variavel_ambiente.h"

namespace {

struct TUsuario {
    uid_t Uid = 0;
    gid_t Gid = 0;
};

std::optional<TUsuario> Usuario(const char* nome)
{
    const passwd* p = getpwnam(nome);
    if (!p)
        return std::nullopt;
    return TUsuario{p->pw_uid, p->pw_gid};
}

mode_t Modo(const std::string& caminho)
{
    struct stat info;
    return lstat(caminho.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool Existe(const std::string& caminho)
{
    struct stat info;
    return lstat(caminho.c_str(), &info) == 0;
}

class RankingCaminho : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "another user's folders are made by the superuser only; the suite runs as the superuser in CI";
        const auto n = Usuario("nobody"), d = Usuario("daemon");
        if (!n || !d)
            GTEST_SKIP() << "the users nobody and daemon are missing";
        jogador = *n;
        outro = *d;
        // Below a folder anyone may enter, so that each user reaches what is theirs.
        char modelo[] = "/tmp/quenzo-caminho-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        raiz = modelo;
        ASSERT_EQ(chmod(raiz.c_str(), 0755), 0);
    }
    void TearDown() override
    {
        if (!raiz.empty()) {
            ASSERT_EQ(std::system(("rm -rf '" + raiz + "'").c_str()), 0);
        }
    }

    // A folder under the root of the test, of that owner and mode.
    std::string Pasta(const std::string& nome, const TUsuario& dono, mode_t modo) const
    {
        const std::string caminho = raiz + '/' + nome;
        EXPECT_EQ(mkdir(caminho.c_str(), 0700), 0) << caminho;
        EXPECT_EQ(chown(caminho.c_str(), dono.Uid, dono.Gid), 0);
        EXPECT_EQ(chmod(caminho.c_str(), modo), 0);
        return caminho;
    }
    std::string Link(const std::string& nome, const std::string& alvo, const TUsuario& dono) const
    {
        const std::string caminho = raiz + '/' + nome;
        EXPECT_EQ(symlink(alvo.c_str(), caminho.c_str()), 0) << caminho;
        EXPECT_EQ(lchown(caminho.c_str(), dono.Uid, dono.Gid), 0);
        return caminho;
    }

    // Runs the body as that user in a child process; its exit status.
    template <typename Corpo>
    static pid_t Como(const TUsuario& u, Corpo corpo)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(u.Gid) != 0 || setuid(u.Uid) != 0)
                _exit(90);
            _exit(corpo());
        }
        return pid;
    }
    static int Espera(pid_t pid)
    {
        int estado = 0;
        if (waitpid(pid, &estado, 0) != pid)
            return -1;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    }

    // The data folder as the player, nobody, finds it with that home: 0 when used (its
    // path then in `usada`), 1 when refused (the reason in `motivo`).
    int DoJogador(const std::string& casa, std::string& motivo, std::string& usada) const
    {
        int tubo[2];
        if (pipe(tubo) != 0)
            return -1;
        const pid_t pid = Como(jogador, [&] {
            close(tubo[0]);
            const TVariavel home("HOME", casa.c_str());
            const TVariavel dados("XDG_DATA_HOME", nullptr);
            std::string texto;
            const std::optional<std::string> pasta = PastaDoJogador(&texto);
            texto = pasta ? *pasta : texto;
            (void)!write(tubo[1], texto.data(), texto.size());
            return pasta ? 0 : 1;
        });
        close(tubo[1]);
        std::string lido;
        char bloco[4096];
        for (ssize_t n; (n = read(tubo[0], bloco, sizeof bloco)) > 0;)
            lido.append(bloco, std::size_t(n));
        close(tubo[0]);
        const int estado = Espera(pid);
        (estado == 0 ? usada : motivo) = lido;
        return estado;
    }

    TUsuario jogador, outro, superusuario{0, 0};
    std::string raiz;
};

// A folder on the way that another user owns, or may write, or a link there that another
// user put in a sticky folder: the data folder is refused, saying which folder and why,
// and nothing is made or changed where the way would have led. A link in a safe folder
// is followed, and what it leads to is judged the same way.
TEST_F(RankingCaminho, AFolderOnTheWayThatAnotherUserMayChangeRefusesTheDataFolder)
{
    enum TArranjo { LocalDeOutro, LocalDeOutroFixo, LinkDeOutroNoFixo, PastaDoJogadorNoFixo, CasaLinkParaOutro,
                    CasaLinkSeguro, LocalAbertoAoGrupo };
    const struct {
        const char* nome;
        TArranjo arranjo;
        bool usada;
        const char* motivo;   // after "porque ", with the test's root as @
    } casos[] = {
        {"~/.local another user's, 0777, share a link to the player's 2770 folder", LocalDeOutro, false,
         "a pasta @/casa/.local pertence a outro usuário"},
        {"~/.local another user's, 1777", LocalDeOutroFixo, false, "a pasta @/casa/.local pertence a outro usuário"},
        {"~/.local the superuser's, 1777, share another user's link", LinkDeOutroNoFixo, false,
         "o link @/casa/.local/share é de outro usuário"},
        {"~/.local the superuser's, 1777, share the player's own", PastaDoJogadorNoFixo, true, ""},
        {"HOME a link to another user's 0777 folder", CasaLinkParaOutro, false, "a pasta @/outro pertence a outro usuário"},
        {"HOME a link, in a safe folder, to the player's home", CasaLinkSeguro, true, ""},
        {"~/.local the player's, 0770", LocalAbertoAoGrupo, false, "outros usuários podem gravar na pasta @/casa/.local"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(std::system(("rm -rf '" + raiz + "'/*").c_str()), 0);
        std::string casa = Pasta("casa", jogador, 0755);
        const std::string alvo = Pasta("alvo", jogador, 02770);   // the player's, for a group
        switch (c.arranjo) {
        case LocalDeOutro:
            Pasta("casa/.local", outro, 0777);
            Link("casa/.local/share", alvo, outro);
            break;
        case LocalDeOutroFixo:
            Pasta("casa/.local", outro, 01777);
            Pasta("casa/.local/share", jogador, 0700);
            break;
        case LinkDeOutroNoFixo:
            Pasta("casa/.local", superusuario, 01777);
            Link("casa/.local/share", alvo, outro);
            break;
        case PastaDoJogadorNoFixo:
            Pasta("casa/.local", superusuario, 01777);
            Pasta("casa/.local/share", jogador, 0700);
            break;
        case CasaLinkParaOutro:
            Pasta("outro", outro, 0777);
            casa = Link("link", raiz + "/outro", superusuario);
            break;
        case CasaLinkSeguro:
            casa = Link("link", "casa", superusuario);   // as /home may be a link to var/home
            break;
        case LocalAbertoAoGrupo: Pasta("casa/.local", jogador, 0770); break;
        }
        const std::string esperada = casa + "/.local/share/quenzo/";
        std::string motivo, usada;
        const int estado = DoJogador(casa, motivo, usada);
        ASSERT_TRUE(estado == 0 || estado == 1) << estado;
        EXPECT_EQ(estado == 0, c.usada) << motivo;
        if (c.usada) {
            EXPECT_EQ(usada, esperada);
            EXPECT_EQ(Modo(esperada), 0700u);
        } else {
            std::string esperado = c.motivo;
            esperado.replace(esperado.find('@'), 1, raiz);
            EXPECT_EQ(motivo, "a pasta " + esperada + " não é usada para os rankings porque " + esperado);
        }
        EXPECT_EQ(Modo(alvo), 02770u);
        EXPECT_FALSE(Existe(alvo + "/quenzo"));
        EXPECT_FALSE(Existe(raiz + "/outro/.local"));
    }
}

// The player installed where they may not write, with a ~/.local that another user may
// change: that user swaps ~/.local/share for a link to a folder of theirs and back, over
// and over, while the player saves 300 times. No save ever reaches that folder: each
// walks the way again, so a name on it swapped for a link is never taken.
TEST_F(RankingCaminho, ANameSwappedOnTheWayDuringSavesNeverLeadsThemElsewhere)
{
    const std::string programa = Pasta("programa", superusuario, 0755) + '/';
    const std::string casa = Pasta("casa", jogador, 0755);
    Pasta("casa/.local", outro, 0777);
    Pasta("casa/.local/share", jogador, 0700);
    const std::string deOutro = Pasta("deOutro", outro, 0777);
    Pasta("deOutro/quenzo", outro, 0777);

    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t trocas = Como(outro, [&] {
        const std::string share = casa + "/.local/share", guardada = casa + "/.local/guardada";
        for (bool primeira = true;; primeira = false) {
            if (primeira)
                (void)!write(tubo[1], "x", 1);
            if (rename(share.c_str(), guardada.c_str()) != 0 || symlink(deOutro.c_str(), share.c_str()) != 0)
                return 2;
            usleep(200);
            if (unlink(share.c_str()) != 0 || rename(guardada.c_str(), share.c_str()) != 0)   // the folder back
                return 3;
            usleep(200);
        }
    });
    char comecou = 0;
    ASSERT_EQ(read(tubo[0], &comecou, 1), 1);
    close(tubo[0]);
    close(tubo[1]);
    const pid_t salvas = Como(jogador, [&] {
        const TVariavel home("HOME", casa.c_str());
        const TVariavel dados("XDG_DATA_HOME", nullptr);
        GameState.BasePath = programa;
        int falhas = 0;
        for (int k = 0; k < 300; ++k) {
            ZeraRankings();
            RankingTables.WinnerCount = 1;
            try {
                SalvaRankings();
            } catch (const ERankingIO& e) {
                ++falhas;
                // The program folder's failure tells why the data folder was refused.
                if (std::strstr(e.what(), "não é usada para os rankings porque") == nullptr)
                    return 4;
            }
        }
        return falhas == 300 ? 0 : 5;
    });
    const int estado = Espera(salvas);
    kill(trocas, SIGKILL);
    EXPECT_EQ(Espera(trocas), 128 + SIGKILL) << "the other user stopped swapping";
    EXPECT_EQ(estado, 0);
    EXPECT_FALSE(Existe(deOutro + "/quenzo/Wrank.txt"));
    EXPECT_FALSE(Existe(deOutro + "/quenzo/Lrank.txt"));
    EXPECT_FALSE(Existe(deOutro + "/quenzo/Wrank.txt.novo"));
}

// Once checked, the data folder is used only by the way it was checked: a folder on the
// way that others may write afterwards stops every use of it, with a message that names
// the folder and why.
TEST_F(RankingCaminho, AWayThatTurnsUnsafeAfterTheCheckStopsEveryUse)
{
    const std::string casa = Pasta("casa", jogador, 0755);
    Pasta("casa/.local", jogador, 0700);
    Pasta("casa/.local/share", jogador, 0700);
    const pid_t pid = Como(jogador, [&] {
        const TVariavel home("HOME", casa.c_str());
        const TVariavel dados("XDG_DATA_HOME", nullptr);
        const std::optional<std::string> pasta = PastaDoJogador();
        if (!pasta)
            return 2;
        GravaArquivo(*pasta, "Wrank.txt", {1, 2, 3});
        // The player's own .local opened to all: the next save is refused, naming it.
        if (chmod((casa + "/.local").c_str(), 0777) != 0)
            return 3;
        try {
            GravaArquivo(*pasta, "Wrank.txt", {4, 5, 6});
            return 4;
        } catch (const EArquivo& e) {
            const std::string esperado = *pasta + ": outros usuários podem mudar o caminho até a pasta. Outros usuários "
                                                  "podem gravar na pasta " + casa + "/.local.";
            if (e.Erro() != ErroCaminhoInseguro || e.what() != esperado)
                return 5;
        }
        return 0;
    });
    EXPECT_EQ(Espera(pid), 0);
    EXPECT_EQ(QFile(QString::fromStdString(casa + "/.local/share/quenzo/Wrank.txt")).size(), 3);
}

}  // namespace
