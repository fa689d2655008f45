// The ranking files under faults of the processes that save them: a disk that fills during
// a save, several processes saving, and a process killed in the middle of a save. Whatever
// happens, each file holds a whole table: the old one or the new one.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <pwd.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "falhas_dos_rankings.h"
#include "ranking_saver_tables.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_order.h"
#include "rankings/ranking_tables.h"
#include "rankings/ranking_texts.h"
#include "rules/game_state.h"

namespace {

struct Contents {
    QByteArray winners, losers;
};

Contents ConteudoDe(int seed)
{
    QTemporaryDir scratch;
    const std::string base = GameState.BasePath;
    GameState.BasePath = QFile::encodeName(scratch.path() + '/').toStdString();
    TabelasDaSemente(seed);
    SalvaRankings();
    Contents c;
    QFile w(scratch.filePath("Wrank.txt")), l(scratch.filePath("Lrank.txt"));
    if (w.open(QIODevice::ReadOnly))
        c.winners = w.readAll();
    if (l.open(QIODevice::ReadOnly))
        c.losers = l.readAll();
    GameState.BasePath = base;
    return c;
}

// Runs body in a child process and returns its exit status; the child never returns
// into the test runner.
template <typename Body>
pid_t Filho(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            code = body();
        } catch (const ERankingIO&) {
            code = 20;
        } catch (...) {
            code = 30;
        }
        _exit(code);
    }
    return pid;
}

int Espera(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the saver program in a fresh process: a copy of this one made by fork alone
// would share its random state, and with it the names of its temporary files.
pid_t Salvador(const QTemporaryDir& dir, int seed, int saves, bool alternate)
{
    const QByteArray base = QFile::encodeName(dir.path() + '/');
    const std::string seedText = std::to_string(seed), savesText = std::to_string(saves);
    const pid_t pid = fork();
    if (pid == 0) {
        const char* args[] = {RANKING_SAVER, base.constData(), seedText.c_str(), savesText.c_str(),
                              alternate ? "alternate" : nullptr, nullptr};
        execv(RANKING_SAVER, const_cast<char* const*>(args));
        _exit(127);
    }
    return pid;
}

constexpr int Saved = 10;
constexpr int Raised = 20;

// The disk fills during the save: the process may not grow a file beyond a limit, and
// writing past it fails instead of killing the process.
TEST_F(RankingFaults, DiskThatFillsDuringASaveKeepsTheOldFiles)
{
    const Contents before = ConteudoDe(1);   // 3 winners, 10 losers
    const Contents after = ConteudoDe(2);    // 10 winners (280 bytes), 4 losers (128 bytes)
    ASSERT_EQ(after.winners.size(), 280);
    const struct {
        rlim_t limit;
        int status;
        bool winnersNew, losersNew;
    } cases[] = {
        {0, Raised, false, false},
        {100, Raised, false, false},
        {279, Raised, false, false},
        {280, Saved, true, true},   // the new losers file is shorter still
        {4096, Saved, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        Write("Wrank.txt", before.winners);
        Write("Lrank.txt", before.losers);
        const pid_t pid = Filho([&c] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 40;
            TabelasDaSemente(2);
            SalvaRankings();
            return Saved;
        });
        EXPECT_EQ(Espera(pid), c.status);
        EXPECT_EQ(Read("Wrank.txt"), c.winnersNew ? after.winners : before.winners);
        EXPECT_EQ(Read("Lrank.txt"), c.losersNew ? after.losers : before.losers);
        EXPECT_EQ(Entries().size(), 2) << Entries().join(' ').toStdString();
    }
}

// The losers file fails after the winners file has been committed: the winners are new,
// the losers old, and neither is cut.
TEST_F(RankingFaults, DiskThatFillsBetweenTheTwoFilesKeepsTheOldLosers)
{
    const Contents before = ConteudoDe(2);   // 10 winners, 4 losers
    const Contents after = ConteudoDe(1);    // 3 winners (84 bytes), 10 losers (320 bytes)
    Write("Wrank.txt", before.winners);
    Write("Lrank.txt", before.losers);
    const pid_t pid = Filho([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{200, 200};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 40;
        TabelasDaSemente(1);
        SalvaRankings();
        return Saved;
    });
    EXPECT_EQ(Espera(pid), Raised);
    EXPECT_EQ(Read("Wrank.txt"), after.winners);
    EXPECT_EQ(Read("Lrank.txt"), before.losers);
}

TEST_F(RankingFaults, TwoProcessesSavingOneAfterTheOtherLeaveTheLastTables)
{
    const Contents second = ConteudoDe(2);
    for (int seed : {1, 2})
        EXPECT_EQ(Espera(Salvador(dir, seed, 1, false)), Saved);
    EXPECT_EQ(Read("Wrank.txt"), second.winners);
    EXPECT_EQ(Read("Lrank.txt"), second.losers);
    // And a load in a third process reads exactly them.
    CarregaRankings();
    EXPECT_EQ(RankingTables.WinnerCount, 10);
    EXPECT_EQ(RankingTables.Winners[9].Tempo, 209);
}

// Two processes save at the same time, over and over, while a third reads: every read
// finds one whole table or the other, never a mixture or a cut file.
TEST_F(RankingFaults, ConcurrentSavesAlwaysLeaveWholeFiles)
{
    const Contents a = ConteudoDe(1), b = ConteudoDe(2);
    Write("Wrank.txt", a.winners);
    Write("Lrank.txt", a.losers);
    constexpr int Saves = 200;
    std::vector<pid_t> savers = {Salvador(dir, 1, Saves, false), Salvador(dir, 2, Saves, false)};
    std::vector<int> statuses(savers.size(), -1);
    int reads = 0;
    for (bool running = true; running;) {
        const QByteArray w = Read("Wrank.txt"), l = Read("Lrank.txt");
        ASSERT_TRUE(w == a.winners || w == b.winners) << "winners file of " << w.size() << " bytes";
        ASSERT_TRUE(l == a.losers || l == b.losers) << "losers file of " << l.size() << " bytes";
        ++reads;
        running = false;
        for (std::size_t k = 0; k < savers.size(); ++k) {
            int status = 0;
            if (statuses[k] == -1 && waitpid(savers[k], &status, WNOHANG) == savers[k])
                statuses[k] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            running = running || statuses[k] == -1;
        }
    }
    EXPECT_EQ(statuses, (std::vector<int>{Saved, Saved}));
    EXPECT_GT(reads, 0);
    EXPECT_EQ(Entries().size(), 2) << Entries().join(' ').toStdString();
}

// A saver killed at a random moment, round after round. After each kill each file is the
// whole old or the whole new table, and the next start loads it. The saver is started with
// the other table than the winners file holds, so the first change of that file shows it
// is saving; the kill comes at a random moment after that. QUENZO_KILL_ROUNDS sets the
// number of rounds for a long run.
//
// A file rewritten in place that shrinks can only be written and then cut, in two calls:
// a kill between them leaves the new records followed by the old ones past them. With
// noLugar that one state is counted apart; any other file that is not whole fails.
template <typename Inicia>
void LacoDeMortes(RankingFaults& t, int rodadas, bool noLugar, Inicia inicia)
{
    const Contents contents[2] = {ConteudoDe(1), ConteudoDe(2)};
    t.Write("Wrank.txt", contents[0].winners);
    t.Write("Lrank.txt", contents[0].losers);
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> delayMicros(0, 2000);
    int changed = 0, mixed = 0, betweenCalls = 0;
    auto which = [&contents, &betweenCalls, noLugar](const QByteArray& bytes, bool winners) {
        auto of = [&](int k) { return winners ? contents[k].winners : contents[k].losers; };
        for (int k = 0; k < 2; ++k)
            if (bytes == of(k))
                return k;
        for (int k = 0; k < 2; ++k)
            if (noLugar && of(k).size() < of(1 - k).size() && bytes == of(k) + of(1 - k).mid(of(k).size())) {
                ++betweenCalls;
                return k;
            }
        return -1;
    };
    for (int round = 0; round < rodadas; ++round) {
        const QByteArray before = t.Read("Wrank.txt");
        const int counted = betweenCalls;
        const pid_t pid = inicia(2 - which(before, true));
        betweenCalls = counted;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (t.Read("Wrank.txt") == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "round " << round << ": the child never saved";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(pid, SIGKILL);
        ASSERT_EQ(Espera(pid), 128 + SIGKILL) << "round " << round;

        const QByteArray w = t.Read("Wrank.txt"), l = t.Read("Lrank.txt");
        const int wi = which(w, true), li = which(l, false);
        ASSERT_NE(wi, -1) << "round " << round << ": winners file of " << w.size() << " bytes";
        ASSERT_NE(li, -1) << "round " << round << ": losers file of " << l.size() << " bytes";
        changed += w != before;   // an odd number of saves was complete
        mixed += wi != li;   // killed between the two files: allowed, each is whole
        ASSERT_NO_THROW(CarregaRankings()) << "round " << round;
    }
    t.RecordProperty("rounds", rodadas);
    t.RecordProperty("winners_changed", changed);
    t.RecordProperty("killed_between_files", mixed);
    t.RecordProperty("killed_between_write_and_cut", betweenCalls);
    std::printf("kill loop: %d rounds, winners file changed in %d, killed between the files in %d, "
                "0 empty files, 0 files mixed by two saves, %d killed between the write and the cut "
                "of a shorter table\n",
                rodadas, changed, mixed, betweenCalls);
}

int Rodadas(int normal)
{
    const char* env = std::getenv("QUENZO_KILL_ROUNDS");
    const int rounds = env ? std::atoi(env) : 0;
    return rounds > 0 ? rounds : normal;
}

TEST_F(RankingFaults, KilledInTheMiddleOfASaveLeavesWholeFiles)
{
    LacoDeMortes(*this, Rodadas(40), false, [this](int seed) { return Salvador(dir, seed, 0, true); });
    const int leftovers = Entries().size() - 2;
    // An interrupted save leaves at most its one temporary per file, which the next save
    // takes over: after a clean save there is none.
    EXPECT_LE(leftovers, 2) << Entries().join(' ').toStdString();
    EXPECT_EQ(Espera(Salvador(dir, 1, 1, false)), Saved);
    EXPECT_EQ(Entries(), (QStringList{"Lrank.txt", "Wrank.txt"}));
    std::printf("%d temporary files left\n", leftovers);
}

// The folder refuses new files and the ranking files are writable: each save rewrites
// them in place, and a kill at any moment still leaves a whole table in each.
class RankingInPlace : public RankingFaults {
protected:
    void SetUp() override
    {
        RankingFaults::SetUp();
        if (geteuid() == 0)
            GTEST_SKIP() << "a read-only folder does not stop the superuser";
        Write("Wrank.txt", {});
        Write("Lrank.txt", {});
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        RankingFaults::TearDown();
    }
    // Saves in a child process, for ever with 0 saves, alternating the seeds if asked.
    static pid_t SalvaSempre(int seed, int saves, bool alterna)
    {
        return Filho([seed, saves, alterna]() mutable {
            for (int k = 0; saves == 0 || k < saves; ++k) {
                TabelasDaSemente(seed);
                SalvaRankings();
                if (alterna)
                    seed = 3 - seed;
            }
            return Saved;
        });
    }
};

TEST_F(RankingInPlace, KilledInTheMiddleOfAnInPlaceSaveLeavesWholeFiles)
{
    LacoDeMortes(*this, Rodadas(300), true, [](int seed) { return SalvaSempre(seed, 0, true); });
    EXPECT_EQ(Entries(), (QStringList{"Lrank.txt", "Wrank.txt"}));
}

// Two processes rewrite the files in place at the same time while a third reads them as
// the lock allows: every read and the end find one whole table or the other.
TEST_F(RankingInPlace, ConcurrentInPlaceSavesNeverMixTwoTables)
{
    const Contents a = ConteudoDe(1), b = ConteudoDe(2);
    Write("Wrank.txt", a.winners);
    Write("Lrank.txt", a.losers);
    const std::vector<pid_t> savers = {SalvaSempre(2, 300, false), SalvaSempre(1, 300, false)};
    auto leSobTrava = [this](const char* name) {
        const int fd = open(QFile::encodeName(Path(name)).constData(), O_RDONLY);
        flock(fd, LOCK_SH);
        QByteArray bytes(1024, '\0');
        const ssize_t n = read(fd, bytes.data(), bytes.size());
        close(fd);
        return bytes.left(int(std::max<ssize_t>(n, 0)));
    };
    int reads = 0;
    for (bool running = true; running; ++reads) {
        running = false;
        for (pid_t pid : savers)
            running = running || waitpid(pid, nullptr, WNOHANG) == 0;
        const QByteArray w = leSobTrava("Wrank.txt"), l = leSobTrava("Lrank.txt");
        ASSERT_TRUE(w == a.winners || w == b.winners) << "winners file of " << w.size() << " bytes";
        ASSERT_TRUE(l == a.losers || l == b.losers) << "losers file of " << l.size() << " bytes";
    }
    for (pid_t pid : savers)
        waitpid(pid, nullptr, 0);
    EXPECT_TRUE(Read("Wrank.txt") == a.winners || Read("Wrank.txt") == b.winners);
    EXPECT_TRUE(Read("Lrank.txt") == a.losers || Read("Lrank.txt") == b.losers);
}

}  // namespace
