// The two ranking files: whole records back to back, no header, at most ten.
//
// A record is serialised field by field, little-endian, so the files are the same on any
// host. Every byte of a record is kept in memory as read and written back as it stands,
// so a load followed by a save changes nothing but a name length that was out of range.

#include "rankings/ranking_tables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "rankings/ranking_folder.h"
#include "resources/arquivos.h"
#include "rules/game_state.h"

namespace {

constexpr const char* WinnersFileName = NomeVencedores;
constexpr const char* LosersFileName = NomePerdedores;

constexpr int NameCapacity = sizeof(TNome::Chars);
constexpr int TempoOffset = 24;
constexpr int PecasOffset = 28;
constexpr int WinnerRecordSize = 28;
constexpr int LoserRecordSize = 32;

static_assert(NameCapacity == 20);
static_assert(sizeof(TWinnerEntry) == WinnerRecordSize && sizeof(TLoserEntry) == LoserRecordSize);

// The file layer's failure, with its path and Portuguese reason, as the rankings' error.
template <typename Operacao>
auto NoArquivo(Operacao operacao)
{
    try {
        return operacao();
    } catch (const EArquivo& e) {
        throw ERankingIO(e.what());
    }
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

template <typename Entry, std::size_t N>
void CarregaArquivo(const std::string& pasta, const char* fileName, std::array<Entry, N>& places, std::int8_t& count)
{
    constexpr std::size_t recordSize = sizeof(Entry);
    // A link is a name already there: it is not followed to create a file elsewhere, and
    // reading it fails, which the start-up recovery mends by saving over the link.
    const std::vector<std::uint8_t> data = NoArquivo([&] {
        SemeiaDoPrograma(pasta, fileName);
        if (!ExisteNaPasta(pasta, fileName))
            CriaVazio(pasta, fileName);
        // Bytes past the tenth record are never read.
        return LeInicio(pasta, fileName, recordSize * RankingPlaces);
    });

    count = 0;
    while (count < RankingPlaces && (count + 1) * recordSize <= data.size()) {
        LeRegistro(data.data() + count * recordSize, places[count]);
        ++count;
    }
}

template <typename Entry, std::size_t N>
void SalvaArquivo(const std::string& pasta, const char* fileName, const std::array<Entry, N>& places,
                  std::int8_t count)
{
    constexpr int recordSize = sizeof(Entry);
    const int places_ = std::clamp<int>(count, 0, RankingPlaces);

    std::vector<std::uint8_t> data(std::size_t(places_) * recordSize, 0);
    for (int k = 0; k < places_; ++k)
        EscreveRegistro(places[k], data.data() + k * recordSize);
    // Old table or new one, whole: the file layer replaces the file atomically.
    NoArquivo([&] { GravaArquivo(pasta, fileName, data); });
}

}  // namespace

// The folder is decided once for both files: a folder whose permissions change between
// the two would otherwise leave the winners in one folder and the losers in another.
void CarregaRankings()
{
    ZeraRankings();
    const std::string pasta = PastaDosRankings();
    CarregaArquivo(pasta, WinnersFileName, RankingTables.Winners, RankingTables.WinnerCount);
    CarregaArquivo(pasta, LosersFileName, RankingTables.Losers, RankingTables.LoserCount);
}

void SalvaRankings()
{
    const std::string pasta = PastaDosRankings();
    // The winners file is committed before the losers file is touched, so a failure in
    // the first leaves the second as it was.
    SalvaArquivo(pasta, WinnersFileName, RankingTables.Winners, RankingTables.WinnerCount);
    SalvaArquivo(pasta, LosersFileName, RankingTables.Losers, RankingTables.LoserCount);
}
