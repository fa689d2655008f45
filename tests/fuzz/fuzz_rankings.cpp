// The ranking files over any bytes. The input is one flags byte (bit 0: no winners file,
// bit 1: no losers file), the winners file's length as 16 bits little-endian, then the
// winners file and the losers file. Whatever the files hold, a load followed by a save
// and a second load must give the same tables.

#include "rankings/ranking_files.h"
#include "rankings/ranking_tables.h"
#include "rules/game_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path Directory;

void RemoveDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(Directory, ignored);
}

void Escreve(const char* name, bool present, const std::uint8_t* data, std::size_t size)
{
    std::filesystem::path path = Directory / name;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (present)
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

bool Iguais(const TRankingTables& a, const TRankingTables& b)
{
    return a.WinnerCount == b.WinnerCount && a.LoserCount == b.LoserCount &&
           std::memcmp(a.Winners.data(), b.Winners.data(), sizeof a.Winners) == 0 &&
           std::memcmp(a.Losers.data(), b.Losers.data(), sizeof a.Losers) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quenzo-fuzz-rankings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    Directory = pattern;
    std::atexit(RemoveDirectory);
    ZeraGameState();
    GameState.BasePath = Directory.string() + "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    std::uint8_t flags = data[0];
    std::size_t winners = std::size_t(data[1]) | (std::size_t(data[2]) << 8);
    data += 3;
    size -= 3;
    if (winners > size)
        winners = size;
    Escreve("Wrank.txt", (flags & 1) == 0, data, winners);
    Escreve("Lrank.txt", (flags & 2) == 0, data + winners, size - winners);

    try {
        CarregaRankings();
    } catch (const ERankingIO&) {
        return 0;
    }
    if (RankingTables.WinnerCount < 0 || RankingTables.WinnerCount > RankingPlaces ||
        RankingTables.LoserCount < 0 || RankingTables.LoserCount > RankingPlaces)
        std::abort();
    for (const TWinnerEntry& e : RankingTables.Winners)
        if (e.Nome.Length > sizeof e.Nome.Chars)
            std::abort();
    for (const TLoserEntry& e : RankingTables.Losers)
        if (e.Nome.Length > sizeof e.Nome.Chars)
            std::abort();

    TRankingTables loaded = RankingTables;
    SalvaRankings();   // the directory is ours and writable: a failure here is a fault
    CarregaRankings();
    if (!Iguais(loaded, RankingTables))
        std::abort();
    return 0;
}
