// The folder of the ranking files as the program's folder stops being writable: the answer
// of the system about the program folder is the test's own, so the superuser, whom
// permissions never stop, runs these too.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "chamadas_vigiadas.h"
#include "ranking_folder_test.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_tables.h"
#include "variavel_ambiente.h"

namespace {

class RankingPasta : public RankingFolderTest {
protected:
    void SetUp() override
    {
        RankingFolderTest::SetUp();
        ASSERT_TRUE(casa.isValid());
        dados.emplace("XDG_DATA_HOME", QFile::encodeName(casa.path()).constData());
    }
    void TearDown() override
    {
        Vigia() = TVigia{};
        dados.reset();
        RankingFolderTest::TearDown();
    }

    // Only the program folder is ever asked about: from now on it refuses new files, and
    // its ranking files refuse writes, after the first `livres` questions about the folder.
    void ProgramaSemEscrita(int livres)
    {
        Vigia().Acesso = [livres](int, const char* nome, int, int) mutable -> std::optional<int> {
            if (std::strcmp(nome, ".") == 0 && livres > 0) {
                --livres;
                return std::nullopt;
            }
            if (livres > 0)
                return std::nullopt;
            errno = EACCES;
            return -1;
        };
    }

    std::string NoPrograma() const { return Arquivos(dir.path()); }
    std::string NoJogador() const { return Arquivos(casa.path() + "/quenzo"); }
    static std::string Arquivos(const QString& pasta)
    {
        return QDir(pasta).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    }
    QByteArray LeDoJogador(const char* nome) const
    {
        QFile f(casa.path() + "/quenzo/" + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    QTemporaryDir casa;
    std::optional<TVariavel> dados;
};

// The folder is decided once for a load or a save: the program folder that stops taking
// new files after the winners file leaves both files where the operation began.
TEST_F(RankingPasta, APermissionChangeInTheMiddleDoesNotSplitTheFiles)
{
    for (const bool carrega : {true, false}) {
        SCOPED_TRACE(carrega ? "load" : "save");
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        QDir(casa.path()).removeRecursively();
        QDir().mkpath(casa.path());
        ZeraRankings();
        ProgramaSemEscrita(1);
        if (carrega)
            CarregaRankings();
        else
            SalvaRankings();
        Vigia() = TVigia{};
        EXPECT_EQ(NoPrograma(), "Lrank.txt Wrank.txt");
        EXPECT_EQ(NoJogador(), "");
    }
}

// The player's files, once there, are the player's: the next start reads them and leaves
// the program folder's copies where they are.
TEST_F(RankingPasta, ThePlayersRankingsSurviveTheNextStart)
{
    // Records of equal bytes but the time's high ones, so that the time is in range.
    QByteArray vencedor(28, '\x05'), perdedor(32, '\x06');
    vencedor[26] = vencedor[27] = perdedor[26] = perdedor[27] = 0;
    const QByteArray vencedores = vencedor.repeated(3), perdedores = perdedor.repeated(2);
    Write("Wrank.txt", vencedores);
    Write("Lrank.txt", perdedores);
    ProgramaSemEscrita(0);

    CarregaRankings();
    ASSERT_EQ(RankingTables.WinnerCount, 3);
    RankingTables.WinnerCount = 1;
    RankingTables.LoserCount = 0;
    SalvaRankings();

    CarregaRankings();
    EXPECT_EQ(RankingTables.WinnerCount, 1);
    EXPECT_EQ(RankingTables.LoserCount, 0);
    EXPECT_EQ(LeDoJogador("Wrank.txt"), vencedores.left(28));
    EXPECT_EQ(LeDoJogador("Lrank.txt"), QByteArray());
    Vigia() = TVigia{};
    QFile w(Path("Wrank.txt")), l(Path("Lrank.txt"));
    ASSERT_TRUE(w.open(QIODevice::ReadOnly) && l.open(QIODevice::ReadOnly));
    EXPECT_EQ(w.readAll(), vencedores);
    EXPECT_EQ(l.readAll(), perdedores);
}

}  // namespace
