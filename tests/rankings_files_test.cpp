// The ranking files: creation, whole records, the ten-place bound, byte layout, and
// saves that never lose what was on disk.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ranking_folder_test.h"
#include "rankings/ranking_files.h"
#include "rankings/ranking_folder.h"
#include "rankings/ranking_tables.h"
#include "rules/game_state.h"
#include "variavel_ambiente.h"

namespace {

// Drives the load and save of the two ranking files against a temporary folder and compares both
// the global RankingTables and the bytes on disk with what is expected. A typical test writes
// crafted records, calls CarregaRankings, changes counts or fields, calls SalvaRankings and reads
// the files back. Winner records take 28 bytes and loser records 32, and a save writes winners
// before losers, an order that the failure tests rely on. The later tests also steer where the
// rankings are kept, through folder permissions and the XDG_DATA_HOME and HOME variables. The
// current directory and the folder's permissions are shared state, so a test that changes them
// puts them back before it ends.
class RankingFiles : public RankingFolderTest {
protected:
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A file that
    // does not open fails the test, yet the call still returns an empty array and the caller goes
    // on.
    QByteArray Read(const char* name) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    }
};

// A record whose every byte of no meaning differs, so that a lost or moved byte shows,
// and whose time and tiles are ones a game can end with.
QByteArray Record(int size, int seed, unsigned char nameLength)
{
    QByteArray r(size, '\0');
    for (int k = 0; k < size; ++k)
        r[k] = char((seed * 37 + k * 11 + 1) & 0xFF);
    r[0] = char(nameLength);
    const int tempo = 100 * seed + 7;
    r[24] = char(tempo & 0xFF);
    r[25] = char(tempo >> 8);
    r[26] = r[27] = 0;
    if (size == 32)
        r[28] = char(2 + 2 * seed);
    return r;
}

QByteArray Records(int size, int count)
{
    QByteArray all;
    // Lengths run 0, 2, 4 and so on, so the ten records that fit a table end at 18 and none is
    // cut. Record 11 would have 22, but it lies past the tenth place and is not loaded.
    for (int k = 0; k < count; ++k)
        all += Record(size, k, static_cast<unsigned char>(k * 2));
    return all;
}

// Takes the length from the entry instead of looking for a terminator, because a name of 20
// characters fills its field.
std::string Name(const TNome& n) { return std::string(n.Chars, n.Length); }

// Checks the winner places behind the loaded ones: after 3 records, places 3 to 9 must hold the
// default entry. With firstIndex 10 the loop has nothing to check.
void ExpectDefaultFrom(int firstIndex)
{
    for (int k = firstIndex; k < RankingPlaces; ++k) {
        EXPECT_EQ(Name(RankingTables.Winners[k].Nome), "---");
        EXPECT_EQ(RankingTables.Winners[k].Tempo, 0);
    }
}

TEST_F(RankingFiles, FirstStartCreatesBothFilesEmptyAndDefaultTables)
{
    // A count left over from before, so that the 0 expected below can only come from the load
    // resetting it.
    RankingTables.WinnerCount = 7;
    CarregaRankings();
    EXPECT_TRUE(QFile::exists(Path("Wrank.txt")));
    EXPECT_TRUE(QFile::exists(Path("Lrank.txt")));
    EXPECT_EQ(QFile(Path("Wrank.txt")).size(), 0);
    EXPECT_EQ(QFile(Path("Lrank.txt")).size(), 0);
    EXPECT_EQ(RankingTables.WinnerCount, 0);
    EXPECT_EQ(RankingTables.LoserCount, 0);
    for (int k = 0; k < RankingPlaces; ++k) {
        EXPECT_EQ(Name(RankingTables.Winners[k].Nome), "---");
        EXPECT_EQ(Name(RankingTables.Losers[k].Nome), "---");
        EXPECT_EQ(RankingTables.Losers[k].Tempo, 0);
        EXPECT_EQ(RankingTables.Losers[k].Pecas, 0);
    }
}

TEST_F(RankingFiles, DefaultEntryIsDashesAndZeros)
{
    ZeraRankings();
    // Value initialisation zeroes the characters behind the dashes, so the memcmp below compares
    // whole entries and also catches stale bytes that the name's length would hide.
    TWinnerEntry expectedWinner{};
    expectedWinner.Nome.Length = 3;
    std::memcpy(expectedWinner.Nome.Chars, "---", 3);
    TLoserEntry expectedLoser{};
    expectedLoser.Nome = expectedWinner.Nome;
    for (int k = 0; k < RankingPlaces; ++k) {
        EXPECT_EQ(std::memcmp(&RankingTables.Winners[k], &expectedWinner, sizeof expectedWinner), 0);
        EXPECT_EQ(std::memcmp(&RankingTables.Losers[k], &expectedLoser, sizeof expectedLoser), 0);
    }
}

// File length -> records loaded, and the length the next save writes back. A piece of a
// record within the first ten is a damaged file; past them it is never read.
struct LengthCase {
    const char* file;
    int recordSize;
    int bytes;
    int loaded;
    int saved;
    bool damaged;
};

TEST_F(RankingFiles, LoadsWholeRecordsUpToTenAndSavesThemBack)
{
    const LengthCase cases[] = {
        {"Wrank.txt", 28, 0, 0, 0, false},     {"Wrank.txt", 28, 27, 0, 0, true},
        {"Wrank.txt", 28, 30, 1, 28, true},    {"Wrank.txt", 28, 84, 3, 84, false},
        {"Wrank.txt", 28, 280, 10, 280, false}, {"Wrank.txt", 28, 337, 10, 280, false},
        {"Lrank.txt", 32, 31, 0, 0, true},     {"Lrank.txt", 32, 100, 3, 96, true},
        {"Lrank.txt", 32, 384, 10, 320, false},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.bytes) + " bytes");
        const QByteArray content = Records(c.recordSize, 12).left(c.bytes);
        Write("Wrank.txt", {});
        Write("Lrank.txt", {});
        Write(c.file, content);
        if (c.damaged) {
            try {
                CarregaRankings();
                ADD_FAILURE() << "a piece of a record loaded as if whole";
            } catch (const ERankingDanificado& e) {
                EXPECT_EQ(e.Nomes(), std::vector<std::string>{c.file});
                EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            }
            EXPECT_EQ(Read(c.file), content);   // a load never writes
            continue;
        }
        CarregaRankings();
        const bool winners = c.recordSize == 28;
        EXPECT_EQ(winners ? RankingTables.WinnerCount : RankingTables.LoserCount, c.loaded);
        if (winners)
            ExpectDefaultFrom(c.loaded);
        SalvaRankings();
        const QByteArray saved = Read(c.file);
        EXPECT_EQ(saved.size(), c.saved);
        EXPECT_EQ(saved, content.left(c.saved));
    }
}

TEST_F(RankingFiles, WinnerAbcOf263SecondsHasTheRecordBytes)
{
    RankingTables.WinnerCount = 1;
    TWinnerEntry& e = RankingTables.Winners[0];
    // Clears the whole entry first, so the characters behind "abc" do not keep what the place held
    // before.
    e = TWinnerEntry{};
    e.Nome.Length = 3;
    std::memcpy(e.Nome.Chars, "abc", 3);
    e.Tempo = 263;
    SalvaRankings();
    const QByteArray w = Read("Wrank.txt");
    ASSERT_EQ(w.size(), 28);
    // The literal is split because a hex escape takes every hex digit after it: written as one
    // piece, a, b and c would be read as part of the number.
    EXPECT_EQ(w.left(4), QByteArray("\x03" "abc"));
    // 263 is 1 * 256 + 7, stored lowest byte first at offset 24. The explicit size 4 is needed
    // because the bytes contain zeros, at which a plain C string would end.
    EXPECT_EQ(w.mid(24), QByteArray("\x07\x01\x00\x00", 4));
    EXPECT_EQ(Read("Lrank.txt").size(), 0);

    // Wipes the tables, so that the values checked next must come from the file.
    ZeraRankings();
    CarregaRankings();
    ASSERT_EQ(RankingTables.WinnerCount, 1);
    EXPECT_EQ(Name(RankingTables.Winners[0].Nome), "abc");
    EXPECT_EQ(RankingTables.Winners[0].Tempo, 263);
}

TEST_F(RankingFiles, LoserFieldsSitAtTheirOffsets)
{
    QByteArray r(32, '\0');
    r[0] = 20;
    for (int k = 1; k <= 20; ++k)
        r[k] = char('A' + k - 1);
    const char tempo[] = {'\x4B', '\x0E', '\x00', '\x00'};   // 3659, the clock's 60:59
    r.replace(24, 4, QByteArray(tempo, 4));
    r[28] = char(144);
    Write("Lrank.txt", r);
    CarregaRankings();
    ASSERT_EQ(RankingTables.LoserCount, 1);
    const TLoserEntry& e = RankingTables.Losers[0];
    EXPECT_EQ(Name(e.Nome), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(e.Tempo, 3659);
    EXPECT_EQ(e.Pecas, 144);
}

// One full table and one partly filled, with different counts, so a save that used one table's
// count for the other would show in the sizes.
TEST_F(RankingFiles, RoundTripKeepsEveryByteOfValidRecords)
{
    const QByteArray winners = Records(28, 10);
    const QByteArray losers = Records(32, 7);
    Write("Wrank.txt", winners);
    Write("Lrank.txt", losers);
    CarregaRankings();
    SalvaRankings();
    EXPECT_EQ(Read("Wrank.txt"), winners);
    EXPECT_EQ(Read("Lrank.txt"), losers);
}

TEST_F(RankingFiles, SaveWritesOnlyTheCountedPlaces)
{
    // The load creates the files and sets default tables. Raising the count to 2 then makes two
    // default entries count, which gives 2 * 28 = 56 bytes, while the other eight places stay out
    // of the file.
    CarregaRankings();
    RankingTables.WinnerCount = 2;
    RankingTables.LoserCount = 0;
    SalvaRankings();
    EXPECT_EQ(Read("Wrank.txt").size(), 56);
    EXPECT_EQ(Read("Lrank.txt").size(), 0);
}

// The file that replaces the old one is made privately, but must end with the old file's
// permissions, so that the rankings stay readable as they were.
TEST_F(RankingFiles, SaveKeepsTheFilesPermissions)
{
    // Run first so that both files exist and their permissions can be set before the save.
    CarregaRankings();
    const auto created = QFile(Path("Wrank.txt")).permissions();
    EXPECT_TRUE(created & QFileDevice::ReadOwner);
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(Path("Wrank.txt"), readable));
    ASSERT_TRUE(QFile::setPermissions(Path("Lrank.txt"), readable));
    RankingTables.WinnerCount = 1;
    SalvaRankings();
    // QFile also reports flags for the current user, which are not part of the file's own mode.
    // The mask leaves the owner, group and other bits that can be compared with the ones set
    // above.
    const auto mask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile(Path("Wrank.txt")).permissions() & mask, readable);
    EXPECT_EQ(QFile(Path("Lrank.txt")).permissions() & mask, readable);
}

TEST_F(RankingFiles, NeitherLoadNorSaveTouchesTheCurrentDirectory)
{
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // The current directory is moved to an empty folder, so any file created through a relative
    // path would turn up there.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    Write("Wrank.txt", Records(28, 2));
    CarregaRankings();
    SalvaRankings();
    // Goes back before the checks, so that the process is no longer inside the temporary folder
    // when that folder is removed.
    QDir::setCurrent(previous);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(Read("Wrank.txt"), Records(28, 2));
}

TEST_F(RankingFiles, UnknownOrRelativeProgramDirectoryIsAnErrorNotTheCurrentDirectory)
{
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    for (const char* base : {"", "relative/"}) {
        // A relative base would resolve against the current directory, so both load and save have
        // to refuse it. The empty folder checked at the end shows that neither made anything there
        // before raising.
        GameState.BasePath = base;
        EXPECT_THROW(CarregaRankings(), ERankingIO) << '"' << base << '"';
        EXPECT_THROW(SalvaRankings(), ERankingIO) << '"' << base << '"';
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(RankingFiles, LoadFailureIsRaisedNamingTheFile)
{
    Write("Wrank.txt", Records(28, 1));
    // A directory under the losers name cannot be read as a file. The winners file is valid, so
    // the error has to come from the second file and carry its name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Lrank.txt"));
    try {
        CarregaRankings();
        FAIL() << "no error raised";
    } catch (const ERankingIO& e) {
        EXPECT_NE(std::string(e.what()).find("Lrank.txt"), std::string::npos) << e.what();
    }
}

TEST_F(RankingFiles, UnreadableFileIsALoadFailure)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop the superuser; the suite runs this again unprivileged";
    Write("Wrank.txt", Records(28, 1));
    // The file exists and may be written but not read, so the refusal comes from its permissions
    // and not from a missing file, which a load would simply create.
    QFile::setPermissions(Path("Wrank.txt"), QFileDevice::WriteOwner);
    EXPECT_THROW(CarregaRankings(), ERankingIO);
}

TEST_F(RankingFiles, FailedWinnersSaveLeavesBothFilesAsTheyWere)
{
    // A directory where the winners file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Wrank.txt"));
    const QByteArray losers = Records(32, 4);
    Write("Lrank.txt", losers);
    // The counts differ from what is on disk: had the save gone on to the losers, their file would
    // shrink from 4 records to 1 and the comparison below would show it.
    RankingTables.WinnerCount = 3;
    RankingTables.LoserCount = 1;
    try {
        SalvaRankings();
        FAIL() << "no error raised";
    } catch (const ERankingIO& e) {
        EXPECT_NE(std::string(e.what()).find("Wrank.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read("Lrank.txt"), losers);
    // A failed save leaves the tables in memory alone, so the results are still there for another
    // attempt.
    EXPECT_EQ(RankingTables.WinnerCount, 3);
    // Only regular files are listed, so the directory named Wrank.txt does not count and the
    // single entry is the losers file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "a temporary file was left behind";
}

TEST_F(RankingFiles, FailedLosersSaveKeepsTheCommittedWinnersFile)
{
    Write("Wrank.txt", Records(28, 5));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Lrank.txt"));
    // The file on disk has 5 records and the save writes 2, so 56 bytes prove that the winners
    // were committed before the losers failed. There is no rollback of the first file.
    RankingTables.WinnerCount = 2;
    RankingTables.Winners[1].Tempo = 99;
    EXPECT_THROW(SalvaRankings(), ERankingIO);
    const QByteArray winners = Read("Wrank.txt");
    ASSERT_EQ(winners.size(), 56);
    // The second record starts at 28 and its time lies 24 bytes further, at 52. There 99 is stored
    // as 0x63 followed by three zeros.
    EXPECT_EQ(winners.mid(28 + 24, 4), QByteArray("\x63\0\0\0", 4));
}

// A folder that refuses new files still lets the ranking files be cut and rewritten in
// place when both may be written. With either of them read-only the program is taken for
// one installed where the player may not write: the rankings go to the player's data
// folder and the program folder's files keep what they held. Only without a data folder
// does the save fail there, and the reason is told.
TEST_F(RankingFiles, ReadOnlyDirectorySavesInPlaceOnlyWhenBothFilesAreWritable)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "directory permissions do not stop the superuser; the suite runs this again unprivileged";
    const QByteArray winners = Records(28, 3);
    const QByteArray losers = Records(32, 2);
    QByteArray salvos = losers;
    // Offset 28 is the tile count of the first loser, so this is the losers file expected once
    // Pecas of place 0 has been set to 77.
    salvos[28] = char(77);
    const auto leitura = QFileDevice::ReadOwner;
    const auto escrita = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto pastaAberta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Where the save is expected to land: in the program folder, in the player's data folder, or
    // nowhere because it fails.
    enum Destino { NoPrograma, NosDados, Falha };
    const struct {
        const char* Caso;
        bool VencedoresGravavel, PerdedoresGravavel, ComPastaDeDados;
        Destino Onde;
    } casos[] = {
        {"both files writable", true, true, true, NoPrograma},
        {"winners read-only", false, true, true, NosDados},
        {"losers read-only", true, false, true, NosDados},
        {"both read-only", false, false, true, NosDados},
        {"both read-only, no data folder", false, false, false, Falha},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Caso);
        QTemporaryDir casa;
        ASSERT_TRUE(casa.isValid());
        // A data folder that cannot be made: its parent is a file.
        QFile bloqueio(casa.filePath("arquivo"));
        ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        // Without a data folder the path runs through "arquivo", a regular file, so no folder can
        // be made below it.
        const QByteArray raiz = QFile::encodeName(casa.path()) + (caso.ComPastaDeDados ? "/dados" : "/arquivo/dados");
        const TVariavel dados("XDG_DATA_HOME", raiz.constData());
        const QString jogador = QFile::decodeName(raiz) + "/quenzo/";

        // The previous case left the folder closed, and files cannot be removed from it until it
        // may be written again.
        QFile::setPermissions(dir.path(), pastaAberta);
        QFile::remove(Path("Wrank.txt"));
        QFile::remove(Path("Lrank.txt"));
        Write("Wrank.txt", winners);
        Write("Lrank.txt", losers);
        QFile::setPermissions(Path("Wrank.txt"), caso.VencedoresGravavel ? escrita : leitura);
        QFile::setPermissions(Path("Lrank.txt"), caso.PerdedoresGravavel ? escrita : leitura);
        // Closed last, since the files above have to be replaced first. The execute bit stays,
        // because without it nothing inside the folder could be opened at all.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        CarregaRankings();
        EXPECT_EQ(RankingTables.WinnerCount, 3);
        // Each table gets one change, so each file tells on its own whether the save reached it:
        // winners shrink to 28 bytes and the first loser gets 77 tiles.
        RankingTables.WinnerCount = 1;
        RankingTables.Losers[0].Pecas = 77;
        if (caso.Onde == Falha) {
            try {
                SalvaRankings();
                ADD_FAILURE() << "no error raised";
            } catch (const ERankingIO& e) {
                EXPECT_NE(std::string(e.what()).find("Wrank.txt: sem permissão"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(SalvaRankings());
        }
        const bool noPrograma = caso.Onde == NoPrograma;
        EXPECT_EQ(Read("Wrank.txt"), noPrograma ? winners.left(28) : winners);
        EXPECT_EQ(Read("Lrank.txt"), noPrograma ? salvos : losers);
        if (caso.Onde == NosDados) {
            QFile w(jogador + "Wrank.txt"), l(jogador + "Lrank.txt");
            ASSERT_TRUE(w.open(QIODevice::ReadOnly) && l.open(QIODevice::ReadOnly));
            EXPECT_EQ(w.readAll(), winners.left(28));
            EXPECT_EQ(l.readAll(), salvos);
        } else {
            // Holds for the save in place as well as for the failed one: neither may leave an
            // empty data folder behind.
            EXPECT_FALSE(QFileInfo::exists(jogador)) << "the player's data folder was made";
        }
    }
    // Opened again so that the files can be removed when the test's folder is cleaned up.
    QFile::setPermissions(dir.path(), pastaAberta);
}

// A program folder the player may write keeps the files beside the program, and the
// player's data folder is never made.
TEST_F(RankingFiles, WritableProgramFolderKeepsTheRankingsBesideTheProgram)
{
    QTemporaryDir dados;
    const TVariavel xdg("XDG_DATA_HOME", QFile::encodeName(dados.path()).constData());
    CarregaRankings();
    RankingTables.WinnerCount = 2;
    SalvaRankings();
    EXPECT_EQ(PastaDosRankings(), GameState.BasePath);
    EXPECT_EQ(Read("Wrank.txt").size(), 56);
    EXPECT_TRUE(QDir(dados.path()).isEmpty());
}

// Installed where the player may not write, the rankings live in the player's own data
// folder, private to the player, and start as a copy of the program folder's files,
// which stay as they were.
TEST_F(RankingFiles, ReadOnlyProgramFolderKeepsTheRankingsInThePlayersDataFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "directory permissions do not stop the superuser; the suite runs this again unprivileged";
    const QByteArray winners = Records(28, 3);
    const QByteArray losers = Records(32, 2);
    Write("Wrank.txt", winners);
    Write("Lrank.txt", losers);
    for (const char* name : {"Wrank.txt", "Lrank.txt"})
        QFile::setPermissions(Path(name), QFileDevice::ReadOwner);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    for (const bool xdg : {true, false}) {
        SCOPED_TRACE(xdg ? "XDG_DATA_HOME" : "HOME");
        QTemporaryDir casa;
        const QByteArray raiz = QFile::encodeName(casa.path());
        // In the second round XDG_DATA_HOME is given as null, and the expected folder is then
        // .local/share/quenzo below HOME.
        const TVariavel dados("XDG_DATA_HOME", xdg ? (raiz + "/dados").constData() : nullptr);
        const TVariavel home("HOME", raiz.constData());
        const QString jogador = casa.path() + (xdg ? "/dados/quenzo/" : "/.local/share/quenzo/");

        CarregaRankings();
        EXPECT_EQ(PastaDosRankings(), QFile::encodeName(jogador).toStdString());
        EXPECT_EQ(RankingTables.WinnerCount, 3);
        EXPECT_EQ(RankingTables.LoserCount, 2);
        struct stat pasta;
        ASSERT_EQ(stat(QFile::encodeName(jogador).constData(), &pasta), 0);
        // The load alone has already made the folder, open to its owner only, before anything is
        // saved.
        EXPECT_EQ(pasta.st_mode & 0777, 0700u);
        RankingTables.WinnerCount = 1;
        SalvaRankings();
        QFile w(jogador + "Wrank.txt"), l(jogador + "Lrank.txt");
        ASSERT_TRUE(w.open(QIODevice::ReadOnly) && l.open(QIODevice::ReadOnly));
        EXPECT_EQ(w.readAll(), winners.left(28));
        // The losers were not changed, so the player's copy must equal the program folder's file,
        // which shows that both tables moved over and not just the changed one.
        EXPECT_EQ(l.readAll(), losers);
        EXPECT_EQ(Read("Wrank.txt"), winners);
        EXPECT_EQ(Read("Lrank.txt"), losers);
        // Hidden entries are listed too, so a temporary file with a leading dot would also be
        // counted.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Installed where the player may not write, with the data folder refused: the failure
// says that folder was refused, where it is and why, beside the file's own reason.
TEST_F(RankingFiles, ARefusedDataFolderIsNamedInTheFailure)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "directory permissions do not stop the superuser; the suite runs this again unprivileged";
    QTemporaryDir dados;
    const std::string quenzo = QFile::encodeName(dados.path()).toStdString() + "/quenzo";
    const TVariavel xdg("XDG_DATA_HOME", QFile::encodeName(dados.path()).constData());
    ASSERT_EQ(close(open(quenzo.c_str(), O_CREAT | O_WRONLY, 0644)), 0);   // a file, not a folder
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const std::string recusa = ". A pasta " + quenzo + "/ não é usada para os rankings porque não é uma pasta.";
    for (const bool salva : {true, false}) {
        SCOPED_TRACE(salva ? "save" : "load");
        try {
            salva ? SalvaRankings() : CarregaRankings();
            ADD_FAILURE() << "nothing raised";
        } catch (const ERankingIO& e) {
            EXPECT_EQ(std::string(e.what()), GameState.BasePath + "Wrank.txt: sem permissão de acesso" + recusa);
        }
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // With the program folder writable again, the rankings are kept there and nothing
    // more is said.
    EXPECT_NO_THROW(CarregaRankings());
}

// The player's data folder is used only when it is a folder the player owns and no one
// else may write; a looser one of the player's is closed to 0700. Anything else is left
// as it is, the program folder's rule applies, and the reason is there to be told.
TEST_F(RankingFiles, DataFolderIsUsedOnlyWhenThePlayerAloneMayWriteIt)
{
    const passwd* ninguem = getpwnam("nobody");
    enum TPreparo { Ausente, Modo, DeOutroUsuario, Arquivo };
    const struct {
        const char* nome;
        TPreparo preparo;
        mode_t modo;
        bool usada;
        mode_t modoDepois;
        const char* motivo;
    } casos[] = {
        {"missing", Ausente, 0, true, 0700, ""},
        {"the player's, 0700", Modo, 0700, true, 0700, ""},
        {"the player's, 0750", Modo, 0750, true, 0750, ""},
        {"the player's, 0770", Modo, 0770, true, 0700, ""},
        {"the player's, 0777", Modo, 0777, true, 0700, ""},
        {"the player's, 0722", Modo, 0722, true, 0700, ""},
        {"another user's", DeOutroUsuario, 0777, false, 0777, "pertence a outro usuário"},
        {"a file", Arquivo, 0644, false, 0644, "não é uma pasta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dados;
        const std::string raiz = QFile::encodeName(dados.path()).toStdString();
        const std::string quenzo = raiz + "/quenzo";
        const TVariavel xdg("XDG_DATA_HOME", raiz.c_str());
        switch (c.preparo) {
        case Ausente: break;
        case Modo:
            ASSERT_EQ(mkdir(quenzo.c_str(), 0700), 0);
            ASSERT_EQ(chmod(quenzo.c_str(), c.modo), 0);
            break;
        case DeOutroUsuario:
            if (geteuid() == 0) {
                ASSERT_NE(ninguem, nullptr);
                ASSERT_EQ(mkdir(quenzo.c_str(), 0700), 0);
                ASSERT_EQ(chmod(quenzo.c_str(), c.modo), 0);
                ASSERT_EQ(chown(quenzo.c_str(), ninguem->pw_uid, ninguem->pw_gid), 0);
            } else {
                // A folder the player does not own, reached through a link: the root folder.
                ASSERT_EQ(symlink("/", quenzo.c_str()), 0);
            }
            break;
        case Arquivo: ASSERT_EQ(close(open(quenzo.c_str(), O_CREAT | O_WRONLY, 0644)), 0); break;
        }
        std::string motivo;
        const std::optional<std::string> pasta = PastaDoJogador(&motivo);
        EXPECT_EQ(pasta.has_value(), c.usada);
        if (c.usada) {
            EXPECT_EQ(*pasta, quenzo + '/');
            EXPECT_EQ(motivo, "");
        } else {
            EXPECT_NE(motivo.find(c.motivo), std::string::npos) << motivo;
            EXPECT_NE(motivo.find(quenzo), std::string::npos) << motivo;
        }
        struct stat info;
        ASSERT_EQ(stat(quenzo.c_str(), &info), 0);
        if (c.preparo != DeOutroUsuario || geteuid() == 0) {
            EXPECT_EQ(info.st_mode & 07777, c.modoDepois);
        }
        if (c.preparo == DeOutroUsuario && geteuid() == 0) {
            ASSERT_EQ(chown(quenzo.c_str(), 0, 0), 0);
        }
    }
}

// A data folder whose path is longer than the system takes in one call is made a piece
// at a time and used, as the program folder is.
TEST_F(RankingFiles, DataFolderOfAnyLengthIsMadeAndUsed)
{
    QTemporaryDir dados;
    const QString previous = QDir::currentPath();
    std::string funda = QFile::encodeName(dados.path()).toStdString() + '/';
    ASSERT_EQ(chdir(funda.c_str()), 0);
    // 200 characters stay within the usual limit of 255 for one name, so only the length of the
    // whole path is put to the test.
    const std::string nivel(200, 'd');
    // Each round makes one level and steps into it, using short relative names, because a call
    // with the whole path would be refused once it passes PATH_MAX. The path grows by 201
    // characters a round, and the loop ends with the current directory at the deepest level.
    while (funda.size() <= PATH_MAX) {
        ASSERT_EQ(mkdir(nivel.c_str(), 0755), 0);
        ASSERT_EQ(chdir(nivel.c_str()), 0);
        funda += nivel + '/';
    }
    // Beyond what exists, more levels that the program makes itself.
    const std::string falta = nivel + '/' + nivel + '/' + nivel;
    const TVariavel xdg("XDG_DATA_HOME", (funda + falta).c_str());
    const std::optional<std::string> pasta = PastaDoJogador();
    ASSERT_TRUE(pasta.has_value());
    EXPECT_EQ(*pasta, funda + falta + "/quenzo/");
    // Makes the new folder the program folder as well, so that the save and load below have to
    // work on a path longer than PATH_MAX.
    GameState.BasePath = *pasta;
    RankingTables.WinnerCount = 2;
    SalvaRankings();
    ZeraRankings();
    CarregaRankings();
    EXPECT_EQ(RankingTables.WinnerCount, 2);
    struct stat info;
    // The path is relative to the deepest level made above, where the process still stands. The
    // full path would be too long for stat.
    ASSERT_EQ(stat((falta + "/quenzo/Wrank.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 56);
    ASSERT_EQ(stat((falta + "/quenzo").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Leaves the deep folder only after the relative checks, and before the tree is removed.
    QDir::setCurrent(previous);
    // Deeper than a single path reaches: removed by a tool that walks it a folder at a time.
    EXPECT_EQ(std::system(("rm -rf '" + QFile::encodeName(dados.path()).toStdString() + "'").c_str()), 0);
}

}  // namespace
