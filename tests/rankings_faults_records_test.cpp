// The ranking files under faults of what stands in them: records made elsewhere with any
// bytes, paths that are not files, a save by the superuser, a hard link under the
// temporary's name. Whatever they hold, each file is saved back as a whole table.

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

constexpr std::int32_t LongestTime = 60 * 60 + 59;   // the clock stops at 60:59

void PutInt32(QByteArray& r, int offset, std::int32_t v)
{
    for (int k = 0; k < 4; ++k)
        r[offset + k] = char(static_cast<std::uint32_t>(v) >> (8 * k));
}

struct Crafted {
    unsigned char nameLength;
    QByteArray name;   // the 20 name bytes
    std::int32_t tempo;
    unsigned char pecas;
};

QByteArray LoserRecord(const Crafted& c)
{
    QByteArray r(LoserSize, '\xAA');   // filler that is not zero must survive too
    r[0] = char(c.nameLength);
    r.replace(1, 20, c.name.leftJustified(20, '\0', true));
    PutInt32(r, 24, c.tempo);
    r[28] = char(c.pecas);
    return r;
}

QByteArray HighBytes(unsigned char first)
{
    QByteArray b;
    for (int k = 0; k < 20; ++k)
        b += char(first + k);
    return b;
}

// Whether the program could have written the first ten records of the file: whole, with
// a name of at most 20 bytes, a time the clock counts and, for a loser, 2 to 144 tiles.
bool Plausible(const QByteArray& file, int recordSize)
{
    const int seen = std::min<int>(file.size(), RankingPlaces * recordSize);
    if (seen % recordSize != 0)
        return false;
    for (int at = 0; at < seen; at += recordSize) {
        std::int32_t tempo = 0;
        std::memcpy(&tempo, file.constData() + at + 24, 4);
        if (static_cast<unsigned char>(file[at]) > 20 || tempo < 0 || tempo > LongestTime)
            return false;
        const auto pecas = static_cast<unsigned char>(recordSize == LoserSize ? file[at + 28] : 2);
        if (pecas < 2 || pecas > 144)
            return false;
    }
    return true;
}

// Records at the edges of what a game gives, with any bytes in the name and filler: they
// load, show, and save back byte for byte.
TEST_F(RankingFaults, CraftedRecordsLoadShowAndSaveBackWhole)
{
    const std::vector<Crafted> crafted = {
        {0, "ignored bytes here!!", 0, 2},
        {20, "exactly twenty chars", 1, 144},
        {19, "<b>bold</b>&amp;<i>", LongestTime, 143},
        {20, HighBytes(0x80), LongestTime - 1, 3},
        {20, HighBytes(0x94), 60 * 60, 7},
        {20, HighBytes(0xEC), 59, 100},
        {3, QByteArray("\0\0\0", 3), 263, 2},
        {19, "<script>alert(1)</s", 3000, 128},
        {1, "\x9D", 59, 3},
        {0, "", 0, 2},
    };
    QByteArray losers, winners;
    for (const Crafted& c : crafted) {
        losers += LoserRecord(c);
        winners += LoserRecord(c).left(WinnerSize);
    }
    // A piece of a record after the ten whole ones is never read.
    losers += QByteArray(17, '\x55');
    winners += QByteArray(27, '\x55');
    Write("Lrank.txt", losers);
    Write("Wrank.txt", winners);

    CarregaRankings();
    ASSERT_EQ(RankingTables.LoserCount, 10);
    ASSERT_EQ(RankingTables.WinnerCount, 10);
    for (std::size_t k = 0; k < crafted.size(); ++k) {
        SCOPED_TRACE(k);
        const TLoserEntry& e = RankingTables.Losers[k];
        EXPECT_EQ(e.Nome.Length, crafted[k].nameLength);
        EXPECT_EQ(std::memcmp(e.Nome.Chars, crafted[k].name.leftJustified(20, '\0', true).constData(), e.Nome.Length), 0);
        EXPECT_EQ(e.Tempo, crafted[k].tempo);
        EXPECT_EQ(e.Pecas, crafted[k].pecas);
        EXPECT_EQ(RankingTables.Winners[k].Tempo, crafted[k].tempo);
        // What the window shows of it: one character per name byte, a time text.
        EXPECT_EQ(TextoDeNome(e.Nome).toUcs4().size(), crafted[k].nameLength);
        EXPECT_FALSE(FormataTempo(e.Tempo).isEmpty());
    }
    // The walks stay inside the table, also when a file made elsewhere holds it out of order.
    EXPECT_EQ(PosicaoPerdedor(145, 0), 10);
    EXPECT_EQ(PosicaoVencedor(LongestTime + 1), 10);

    SalvaRankings();
    EXPECT_EQ(Read("Lrank.txt"), losers.left(10 * LoserSize));
    EXPECT_EQ(Read("Wrank.txt"), winners.left(10 * WinnerSize));
}

// A record the program could not have written makes the file damaged, wherever it lies
// among the ten: the load fails naming it, both files are looked at, and nothing is
// written. Kept aside, each goes to the first free name beside it, and the message says
// where; the next load starts from empty files.
TEST_F(RankingFaults, RecordsOutOfRangeMakeTheFileDamagedAndItIsKeptAside)
{
    const Crafted good{3, "abc", 263, 8};
    const struct {
        const char* what;
        Crafted record;
        bool winnersToo;   // the field is one a winner's record has
    } cases[] = {
        {"name of 21", {21, "twenty-one is cut :)", 10, 8}, true},
        {"name of 255", {255, "x", 10, 8}, true},
        {"time -1, shown as -00:01", {3, "abc", -1, 8}, true},
        {"time past 60:59", {3, "abc", LongestTime + 1, 8}, true},
        {"time INT_MIN", {3, "abc", INT_MIN, 8}, true},
        {"time INT_MAX", {3, "abc", INT_MAX, 8}, true},
        {"255 tiles", {3, "abc", 10, 255}, false},
        {"145 tiles", {3, "abc", 10, 145}, false},
        {"no tiles", {3, "abc", 10, 0}, false},
        {"one tile", {3, "abc", 10, 1}, false},
    };
    for (const auto& c : cases)
        for (int place : {0, 4, 9}) {
            SCOPED_TRACE(std::string(c.what) + " at place " + std::to_string(place + 1));
            for (const QString& e : Entries())
                QFile::remove(dir.filePath(e));
            QByteArray losers, winners;
            for (int k = 0; k < 10; ++k) {
                losers += LoserRecord(k == place ? c.record : good);
                winners += LoserRecord(k == place && c.winnersToo ? c.record : good).left(WinnerSize);
            }
            Write("Lrank.txt", losers);
            Write("Wrank.txt", winners);
            Write("Lrank.txt.danificado", "kept before");
            const std::vector<std::string> damaged = c.winnersToo ? std::vector<std::string>{"Wrank.txt", "Lrank.txt"}
                                                                  : std::vector<std::string>{"Lrank.txt"};
            try {
                CarregaRankings();
                ADD_FAILURE() << "loaded as if the program had written it";
                continue;
            } catch (const ERankingDanificado& e) {
                EXPECT_EQ(e.Nomes(), damaged);
                EXPECT_NE(std::string(e.what()).find(damaged.front()), std::string::npos) << e.what();
                EXPECT_EQ(Read("Lrank.txt"), losers);
                EXPECT_EQ(Read("Wrank.txt"), winners);

                const std::string message = GuardaDanificados(e);
                const std::string folder = QFile::encodeName(dir.path() + '/').toStdString();
                std::string expected = "O arquivo " + folder + "Lrank.txt estava danificado e foi guardado como " +
                                       folder + "Lrank.txt.danificado.1.";
                if (c.winnersToo)
                    expected = "O arquivo " + folder + "Wrank.txt estava danificado e foi guardado como " + folder +
                               "Wrank.txt.danificado.\n" + expected;
                EXPECT_EQ(message, expected);
            }
            EXPECT_EQ(Read("Lrank.txt.danificado.1"), losers);
            EXPECT_EQ(Read("Lrank.txt.danificado"), QByteArray("kept before"));
            EXPECT_EQ(Read("Wrank.txt.danificado"), c.winnersToo ? winners : QByteArray("<missing>"));
            EXPECT_EQ(Read("Wrank.txt"), c.winnersToo ? QByteArray("<missing>") : winners);
            ZeraRankings();
            SalvaRankings();
            EXPECT_NO_THROW(CarregaRankings());
            EXPECT_EQ(RankingTables.LoserCount, 0);
        }
}

// Files of any length and content: a load never fails on what it reads unless the file
// is damaged, and then says so; a file that loads saves back exactly its records.
TEST_F(RankingFaults, AnyBytesOfAnyLengthLoadWholeOrAreDamaged)
{
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> length(0, 12 * LoserSize + 5);
    std::uniform_int_distribution<int> byte(0, 255);
    int loaded = 0;
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        // Every length from 0 to 200, then any; half the rounds with records in range.
        const int lw = round <= 200 ? round : length(random), ll = round <= 200 ? round : length(random);
        QByteArray w(lw - (round > 200 && round % 2 ? lw % WinnerSize : 0), '\0');
        QByteArray l(ll - (round > 200 && round % 2 ? ll % LoserSize : 0), '\0');
        for (char& c : w)
            c = char(byte(random));
        for (char& c : l)
            c = char(byte(random));
        if (round % 2) {
            for (int at = 0; at + WinnerSize <= w.size(); at += WinnerSize) {
                w[at] = char(static_cast<unsigned char>(w[at]) % 21);
                PutInt32(w, at + 24, byte(random) * 14);
            }
            for (int at = 0; at + LoserSize <= l.size(); at += LoserSize) {
                l[at] = char(static_cast<unsigned char>(l[at]) % 21);
                PutInt32(l, at + 24, byte(random) * 14);
                l[at + 28] = char(2 + byte(random) % 143);
            }
        }
        Write("Wrank.txt", w);
        Write("Lrank.txt", l);
        std::vector<std::string> damaged;
        if (!Plausible(w, WinnerSize))
            damaged.push_back("Wrank.txt");
        if (!Plausible(l, LoserSize))
            damaged.push_back("Lrank.txt");
        try {
            CarregaRankings();
            ASSERT_TRUE(damaged.empty());
        } catch (const ERankingDanificado& e) {
            ASSERT_EQ(e.Nomes(), damaged);
            continue;
        }
        ++loaded;
        EXPECT_EQ(RankingTables.WinnerCount, std::min<int>(w.size() / WinnerSize, 10));
        EXPECT_EQ(RankingTables.LoserCount, std::min<int>(l.size() / LoserSize, 10));
        SalvaRankings();
        ASSERT_EQ(Read("Wrank.txt"), w.left(10 * WinnerSize));
        ASSERT_EQ(Read("Lrank.txt"), l.left(10 * LoserSize));
    }
    EXPECT_GT(loaded, 100);   // the rounds in range did load
}

// What may stand under a ranking file's name besides a file: the load fails at once (a
// FIFO never blocks it), naming the file, and the other file keeps what it held. A save
// puts a regular file in the name's place, in the folder: a link is replaced, never
// followed, and what it points to stays as it was; a directory is never replaced.
TEST_F(RankingFaults, RankingNamesThatAreNotFilesAreNeverFollowed)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QByteArray victim("the victim's own bytes");
    const QString victimPath = outside.filePath("victim");
    const QString nodePath = outside.filePath("node");
    const QString absentPath = outside.filePath("absent");
    enum Kind { Directory, Dangling, LinkOutside, Fifo, Device, LinkToDevice };
    const struct {
        Kind kind;
        const char* what;
        bool root;
    } kinds[] = {{Directory, "a directory", false}, {Dangling, "a dangling link", false},
                 {LinkOutside, "a link to a file outside", false}, {Fifo, "a FIFO", false},
                 {Device, "a device node", true}, {LinkToDevice, "a link to a device node", true}};
    const QByteArray losers = LoserRecord({3, "abc", 263, 8}) + LoserRecord({17, "seventeen bytes!!", 11, 2});
    for (const auto& k : kinds)
        for (const char* name : {"Wrank.txt", "Lrank.txt"}) {
            SCOPED_TRACE(std::string(name) + " as " + k.what);
            if (k.root && geteuid() != 0)
                continue;   // only the superuser makes device nodes
            for (const QString& e : Entries()) {
                const QFileInfo info(dir.filePath(e));
                if (info.isDir() && !info.isSymLink())
                    QDir(info.filePath()).removeRecursively();
                else
                    QFile::remove(info.filePath());
            }
            QFile::remove(nodePath);
            {
                QFile f(victimPath);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(victim);
            }
            const bool winners = std::strcmp(name, "Wrank.txt") == 0;
            const char* other = winners ? "Lrank.txt" : "Wrank.txt";
            const QByteArray otherBytes = winners ? losers : LoserRecord({1, "w", 59, 2}).left(WinnerSize);
            Write(other, otherBytes);
            const QByteArray at = QFile::encodeName(dir.filePath(name));
            switch (k.kind) {
            case Directory: ASSERT_TRUE(QDir(dir.path()).mkdir(name)); break;
            case Dangling: ASSERT_TRUE(QFile::link(absentPath, dir.filePath(name))); break;
            case LinkOutside: ASSERT_TRUE(QFile::link(victimPath, dir.filePath(name))); break;
            case Fifo: ASSERT_EQ(mkfifo(at.constData(), 0666), 0); break;
            case Device: ASSERT_EQ(mknod(at.constData(), S_IFCHR | 0666, makedev(1, 3)), 0); break;
            case LinkToDevice:
                ASSERT_EQ(mknod(QFile::encodeName(nodePath).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
                ASSERT_TRUE(QFile::link(nodePath, dir.filePath(name)));
                break;
            }

            try {
                CarregaRankings();
                ADD_FAILURE() << "load raised nothing";
            } catch (const ERankingIO& e) {
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            }
            EXPECT_EQ(Read(other), otherBytes);

            ZeraRankings();
            RankingTables.WinnerCount = 1;
            RankingTables.LoserCount = 1;
            RankingTables.Losers[0].Pecas = 2;
            if (k.kind == Directory) {
                EXPECT_THROW(SalvaRankings(), ERankingIO);
                if (winners) {   // only a losers failure comes after a committed winners file
                    EXPECT_EQ(Read(other), otherBytes);
                }
                EXPECT_TRUE(QFileInfo(dir.filePath(name)).isDir());
            } else {
                ASSERT_NO_THROW(SalvaRankings());
                const QFileInfo saved(dir.filePath(name));
                EXPECT_TRUE(saved.isFile() && !saved.isSymLink());
                EXPECT_EQ(Read(name).size(), winners ? WinnerSize : LoserSize);
                EXPECT_NO_THROW(CarregaRankings());
            }
            EXPECT_EQ(Entries().size(), 2) << Entries().join(' ').toStdString();
            QFile v(victimPath);
            ASSERT_TRUE(v.open(QIODevice::ReadOnly));
            EXPECT_EQ(v.readAll(), victim);
            EXPECT_FALSE(QFileInfo::exists(absentPath));
            if (k.kind == LinkToDevice) {
                struct stat node;
                ASSERT_EQ(lstat(QFile::encodeName(nodePath).constData(), &node), 0);
                EXPECT_TRUE(S_ISCHR(node.st_mode));
            }
            EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
                      k.kind == LinkToDevice ? 2 : 1);
        }
}

// A save by another user who may give files away (the superuser) leaves the files with
// the player who owned them, mode included, so that the player can still save.
TEST_F(RankingFaults, SaveByTheSuperuserKeepsTheOwnerAndMode)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser saves files that others own";
    const struct passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    for (const char* name : {"Wrank.txt", "Lrank.txt"}) {
        Write(name, {});
        const QByteArray path = QFile::encodeName(Path(name));
        ASSERT_EQ(chown(path.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(chmod(path.constData(), 0640), 0);
    }
    RankingTables.WinnerCount = 2;
    SalvaRankings();
    for (const char* name : {"Wrank.txt", "Lrank.txt"}) {
        SCOPED_TRACE(name);
        struct stat info;
        ASSERT_EQ(stat(QFile::encodeName(Path(name)).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, nobody->pw_uid);
        EXPECT_EQ(info.st_gid, nobody->pw_gid);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(Read("Wrank.txt").size(), 2 * WinnerSize);
}

// The temporary file's name taken by a hard link to a file outside: the save writes a
// new file of its own, and the linked file keeps its bytes.
TEST_F(RankingFaults, HardLinkUnderTheTemporaryNameIsNotWrittenThrough)
{
    QTemporaryDir outside(dir.path() + "/../outside-XXXXXX");
    ASSERT_TRUE(outside.isValid());
    const QString victim = outside.filePath("victim");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the victim's own bytes");
    }
    ASSERT_EQ(link(QFile::encodeName(victim).constData(), QFile::encodeName(Path("Wrank.txt.novo")).constData()), 0);
    RankingTables.WinnerCount = 1;
    SalvaRankings();
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the victim's own bytes"));
    EXPECT_EQ(Read("Wrank.txt").size(), WinnerSize);
    EXPECT_EQ(Entries(), (QStringList{"Lrank.txt", "Wrank.txt"}));
}

}  // namespace
