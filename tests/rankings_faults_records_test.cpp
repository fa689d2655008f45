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

// What a save after loading these bytes must write: the first ten whole records, each as
// read except for a name length above 20, which is cut to 20.
QByteArray Normalised(const QByteArray& file, int recordSize)
{
    const int records = std::min<int>(file.size() / recordSize, RankingPlaces);
    QByteArray out = file.left(records * recordSize);
    for (int k = 0; k < records; ++k)
        out[k * recordSize] = char(std::min<unsigned char>(static_cast<unsigned char>(out[k * recordSize]), 20));
    return out;
}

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

TEST_F(RankingFaults, CraftedRecordsLoadShowAndSaveBackWhole)
{
    const std::vector<Crafted> crafted = {
        {0, "ignored bytes here!!", 0, 0},
        {20, "exactly twenty chars", 1, 1},
        {21, "twenty-one is cut :)", -1, 255},
        {255, "<b>bold</b>&amp;<i>", INT_MAX, 0},
        {20, HighBytes(0x80), INT_MIN, 144},
        {20, HighBytes(0x94), 32768 * 60, 7},
        {20, HighBytes(0xEC), -3600, 200},
        {3, QByteArray("\0\0\0", 3), 263, 2},
        {19, "<script>alert(1)</s", 100000000, 128},
        {1, "\x9D", 59, 3},
    };
    QByteArray losers, winners;
    for (const Crafted& c : crafted) {
        losers += LoserRecord(c);
        winners += LoserRecord(c).left(WinnerSize);
    }
    // A piece of a record after the ten whole ones.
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
        const int length = std::min<int>(crafted[k].nameLength, 20);
        EXPECT_EQ(e.Nome.Length, length);
        EXPECT_EQ(std::memcmp(e.Nome.Chars, crafted[k].name.leftJustified(20, '\0', true).constData(), length), 0);
        EXPECT_EQ(e.Tempo, crafted[k].tempo);
        EXPECT_EQ(e.Pecas, crafted[k].pecas);
        EXPECT_EQ(RankingTables.Winners[k].Tempo, crafted[k].tempo);
        // What the window shows of it: one character per name byte, a time text.
        EXPECT_EQ(TextoDeNome(e.Nome).toUcs4().size(), length);
        EXPECT_FALSE(FormataTempo(e.Tempo).isEmpty());
    }
    // The walks compare extreme values without overflow and stay inside the table, also
    // when a file made elsewhere holds it out of order: tiles 0 stop the first phase at
    // place 4, whose longer time lets INT_MIN pass; place 3 has other tiles.
    EXPECT_EQ(PosicaoPerdedor(0, INT_MIN), 3);
    EXPECT_EQ(PosicaoPerdedor(255, INT_MAX), 10);
    EXPECT_EQ(PosicaoVencedor(INT_MAX), 10);

    SalvaRankings();
    EXPECT_EQ(Read("Lrank.txt"), Normalised(losers, LoserSize));
    EXPECT_EQ(Read("Wrank.txt"), Normalised(winners, WinnerSize));
}

// Files of any length and content: a load never fails on what it reads, and the save
// writes back exactly the whole records, at most ten.
TEST_F(RankingFaults, AnyBytesOfAnyLengthSurviveLoadAndSave)
{
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> length(0, 12 * LoserSize + 5);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        QByteArray w(length(random), '\0'), l(length(random), '\0');
        for (char& c : w)
            c = char(byte(random));
        for (char& c : l)
            c = char(byte(random));
        Write("Wrank.txt", w);
        Write("Lrank.txt", l);
        CarregaRankings();
        EXPECT_EQ(RankingTables.WinnerCount, std::min<int>(w.size() / WinnerSize, 10));
        EXPECT_EQ(RankingTables.LoserCount, std::min<int>(l.size() / LoserSize, 10));
        for (const TWinnerEntry& e : RankingTables.Winners)
            ASSERT_LE(e.Nome.Length, 20);
        for (const TLoserEntry& e : RankingTables.Losers)
            ASSERT_LE(e.Nome.Length, 20);
        SalvaRankings();
        ASSERT_EQ(Read("Wrank.txt"), Normalised(w, WinnerSize));
        ASSERT_EQ(Read("Lrank.txt"), Normalised(l, LoserSize));
    }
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
    const QByteArray losers = QByteArray(2 * LoserSize, '\x11');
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
            const QByteArray otherBytes = winners ? losers : QByteArray(WinnerSize, 'w');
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
