// The two ranking files: whole records back to back, no header, at most ten.
//
// A record is serialised field by field, little-endian, so the files are the same on any
// host. Every byte of a record is kept in memory as read and written back as it stands,
// so a load followed by a save changes nothing but a name length that was out of range.

#include "rankings/ranking_tables.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "rules/game_state.h"

namespace {

constexpr char WinnersFileName[] = "Wrank.txt";
constexpr char LosersFileName[] = "Lrank.txt";

constexpr int NameCapacity = sizeof(TNome::Chars);
constexpr int TempoOffset = 24;
constexpr int PecasOffset = 28;
constexpr int WinnerRecordSize = 28;
constexpr int LoserRecordSize = 32;

static_assert(NameCapacity == 20);
static_assert(sizeof(TWinnerEntry) == WinnerRecordSize && sizeof(TLoserEntry) == LoserRecordSize);

[[noreturn]] void Falha(const QString& path, const QString& what)
{
    throw ERankingIO((QDir::toNativeSeparators(path) + QStringLiteral(": ") + what).toStdString());
}

// The files live in the program's directory only. An empty or relative BasePath would
// make the paths fall back on the current directory, which must never be touched.
QString CaminhoRanking(const char* fileName)
{
    const QString base = QFile::decodeName(GameState.BasePath.c_str());
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        Falha(QString::fromLatin1(fileName), QStringLiteral("the program's directory is not known"));
    return base + QString::fromLatin1(fileName);
}

// A length byte above the capacity comes only from a file made elsewhere; cut it so
// that nothing past the name's own bytes is ever read as part of the name.
void LeNome(const unsigned char* record, TNome& nome)
{
    nome.Length = std::min<std::uint8_t>(record[0], NameCapacity);
    std::memcpy(nome.Chars, record + 1, NameCapacity);
}

void EscreveNome(const TNome& nome, unsigned char* record)
{
    record[0] = std::min<std::uint8_t>(nome.Length, NameCapacity);
    std::memcpy(record + 1, nome.Chars, NameCapacity);
}

std::int32_t LeInt32(const unsigned char* p)
{
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

void EscreveInt32(std::int32_t value, unsigned char* p)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<unsigned char>(v >> (8 * k));
}

void LeRegistro(const unsigned char* r, TWinnerEntry& e)
{
    LeNome(r, e.Nome);
    std::memcpy(e.Filler, r + 1 + NameCapacity, sizeof(e.Filler));
    e.Tempo = LeInt32(r + TempoOffset);
}

void LeRegistro(const unsigned char* r, TLoserEntry& e)
{
    LeNome(r, e.Nome);
    std::memcpy(e.Filler, r + 1 + NameCapacity, sizeof(e.Filler));
    e.Tempo = LeInt32(r + TempoOffset);
    e.Pecas = r[PecasOffset];
    std::memcpy(e.Filler2, r + PecasOffset + 1, sizeof(e.Filler2));
}

void EscreveRegistro(const TWinnerEntry& e, unsigned char* r)
{
    EscreveNome(e.Nome, r);
    std::memcpy(r + 1 + NameCapacity, e.Filler, sizeof(e.Filler));
    EscreveInt32(e.Tempo, r + TempoOffset);
}

void EscreveRegistro(const TLoserEntry& e, unsigned char* r)
{
    EscreveNome(e.Nome, r);
    std::memcpy(r + 1 + NameCapacity, e.Filler, sizeof(e.Filler));
    EscreveInt32(e.Tempo, r + TempoOffset);
    r[PecasOffset] = e.Pecas;
    std::memcpy(r + PecasOffset + 1, e.Filler2, sizeof(e.Filler2));
}

// Puts the written bytes on the disk; a disk that is full or failing may report it only
// here, when the space for the data is claimed. Returns the reason of a failure.
QString Sincroniza(QSaveFile& file)
{
#if defined(Q_OS_UNIX)
    int result;
    do
        result = ::fsync(file.handle());
    while (result != 0 && errno == EINTR);
    if (result != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(file);
#endif
    return QString();
}

// Reads up to the size of a full table; a short read is the end of the file, an error
// is raised. Bytes past the tenth record are never read.
QByteArray LeAte(QFile& file, const QString& path, qint64 limit)
{
    QByteArray data(limit, Qt::Uninitialized);
    qint64 got = 0;
    while (got < limit) {
        const qint64 n = file.read(data.data() + got, limit - got);
        if (n < 0)
            Falha(path, file.errorString());
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(got);
    return data;
}

template <typename Entry, std::size_t N>
void CarregaArquivo(const char* fileName, std::array<Entry, N>& places, std::int8_t& count)
{
    constexpr qint64 recordSize = sizeof(Entry);
    const QString path = CaminhoRanking(fileName);

    if (!QFileInfo::exists(path)) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            Falha(path, created.errorString());
        created.close();
        if (created.error() != QFileDevice::NoError)
            Falha(path, created.errorString());
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Falha(path, file.errorString());
    const QByteArray data = LeAte(file, path, recordSize * RankingPlaces);
    file.close();

    count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    while (count < RankingPlaces && (count + 1) * recordSize <= data.size()) {
        LeRegistro(bytes + count * recordSize, places[count]);
        ++count;
    }
}

// The new content goes to a temporary file in the same directory, which replaces the
// old file only once it is complete: whatever fails, or wherever the process is
// stopped, the file holds either the old table or the new one, never a part of either.
template <typename Entry, std::size_t N>
void SalvaArquivo(const char* fileName, const std::array<Entry, N>& places, std::int8_t count)
{
    constexpr int recordSize = sizeof(Entry);
    const QString path = CaminhoRanking(fileName);
    const int places_ = std::clamp<int>(count, 0, RankingPlaces);

    QByteArray data(places_ * recordSize, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    for (int k = 0; k < places_; ++k)
        EscreveRegistro(places[k], bytes + k * recordSize);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Falha(path, file.errorString());
    // commit() renames the temporary file over the old one even when the data could not
    // be flushed out of its buffer (a full disk), and it ignores a failed sync; so both
    // are checked here, before the commit, and abandon the temporary file.
    errno = 0;
    const bool written = file.write(data) == data.size() && file.flush();
    // The buffered write reports a full disk only as an unknown error; the system's
    // reason is more use to the player.
    const QString why = written ? Sincroniza(file)
                        : errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                     : file.errorString();
    if (!written || !why.isEmpty()) {
        file.cancelWriting();
        Falha(path, why.isEmpty() ? QStringLiteral("could not be written") : why);
    }
    if (!file.commit())
        Falha(path, file.errorString());
}

}  // namespace

void CarregaRankings()
{
    ZeraRankings();
    CarregaArquivo(WinnersFileName, RankingTables.Winners, RankingTables.WinnerCount);
    CarregaArquivo(LosersFileName, RankingTables.Losers, RankingTables.LoserCount);
}

void SalvaRankings()
{
    // The winners file is committed before the losers file is touched, so a failure in
    // the first leaves the second as it was.
    SalvaArquivo(WinnersFileName, RankingTables.Winners, RankingTables.WinnerCount);
    SalvaArquivo(LosersFileName, RankingTables.Losers, RankingTables.LoserCount);
}
