// The denser pictures' runs: every pixel read back, in whole rows and in pieces taken in any
// order, and every kind of damage refused before a row is read.

#include "recursos_de_teste.h"

#include "resources/corridas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A picture with runs of every length, one colour that comes back and a run of one pixel:
// pixel (x, y) is colour ((x + 2y) / 3) mod 5, but for the last column, colour 5.
constexpr int Largura = 17, Altura = 4;
std::uint32_t CorTeste(int i) { return Argb(40 * i, 255 - 30 * i, 7 * i); }
int IndiceEm(int x, int y) { return x == Largura - 1 ? 5 : (x + 2 * y) / 3 % 5; }

// The pixels in the format, runs as long as they go.
TBytes Corridas()
{
    TBytes b(16);
    b[0] = 'Q', b[1] = 'Z', b[2] = 'C', b[3] = '1';
    Poe32(b, 4, Largura);
    Poe32(b, 8, Altura);
    Poe32(b, 12, 6);
    for (int i = 0; i < 6; ++i) {
        b.resize(b.size() + 4);
        Poe32(b, b.size() - 4, CorTeste(i));
    }
    std::vector<std::uint32_t> primeiras, corridas;
    for (int y = 0; y < Altura; ++y) {
        primeiras.push_back(std::uint32_t(corridas.size()));
        for (int x = 0; x < Largura;) {
            int fim = x + 1;
            while (fim < Largura && IndiceEm(fim, y) == IndiceEm(x, y))
                ++fim;
            corridas.push_back(std::uint32_t(fim - x) | std::uint32_t(IndiceEm(x, y)) << 16);
            x = fim;
        }
    }
    for (const auto* parte : {&primeiras, &corridas})
        for (const std::uint32_t v : *parte) {
            b.resize(b.size() + 4);
            Poe32(b, b.size() - 4, v);
        }
    return b;
}

constexpr std::size_t Cores = 16, Linhas = 16 + 6 * 4, PrimeiraCorrida = Linhas + Altura * 4;

TFiguraCorrida Le(const TBytes& b) { return TFiguraCorrida::Le(TByteView(b.data(), b.size()), 64); }

TEST(Corridas, GiveEveryPixelInWholeRowsAndInPiecesInAnyOrder)
{
    const TBytes bytes = Corridas();
    const TFiguraCorrida figura = Le(bytes);
    ASSERT_EQ(figura.Width(), Largura);
    ASSERT_EQ(figura.Height(), Altura);
    // Pieces left to right, as the faces are cut, then back to the start, across runs, one
    // pixel, a piece inside one run, and whole rows.
    const struct { int X, N; } pecas[] = {{0, 5}, {5, 3}, {8, 9}, {2, 1}, {1, 15}, {16, 1}, {9, 2}, {0, Largura}};
    for (int y = 0; y < Altura; ++y)
        for (const auto& p : pecas) {
            std::vector<std::uint32_t> lidos(std::size_t(p.N) + 1, 0xDEADBEEF);
            figura.LeLinha(y, p.X, p.N, lidos.data());
            for (int i = 0; i < p.N; ++i)
                EXPECT_EQ(lidos[std::size_t(i)], CorTeste(IndiceEm(p.X + i, y)) | 0xFF000000u)
                    << "row " << y << " column " << p.X + i;
            EXPECT_EQ(lidos.back(), 0xDEADBEEF) << "written past the piece";
        }
}

TEST(Corridas, TakeTheColoursAsOpaque)
{
    TBytes bytes = Corridas();
    Poe32(bytes, Cores, 0x00123456);
    std::uint32_t pixel = 0;
    Le(bytes).LeLinha(0, 0, 1, &pixel);
    EXPECT_EQ(pixel, 0xFF123456u);
}

struct TCorridasRuins {
    const char* Name;
    std::function<void(TBytes&)> Apply;
};

void PrintTo(const TCorridasRuins& c, std::ostream* os) { *os << c.Name; }

class CorridasRefused : public ::testing::TestWithParam<TCorridasRuins> {};

TEST_P(CorridasRefused, WithAResourceError)
{
    TBytes bytes = Corridas();
    GetParam().Apply(bytes);
    EXPECT_THROW(Le(bytes), EResourceError);
}

// Where the first run of row y lies.
std::size_t Corrida(const TBytes& b, int y) { return PrimeiraCorrida + 4 * Le32(b, Linhas + 4 * std::size_t(y)); }

INSTANTIATE_TEST_SUITE_P(
    Bad, CorridasRefused,
    ::testing::Values(
        TCorridasRuins{"Empty", [](TBytes& b) { b.clear(); }},
        TCorridasRuins{"CutInsideTheHeader", [](TBytes& b) { b.resize(12); }},
        TCorridasRuins{"AnotherMark", [](TBytes& b) { b[3] = '2'; }},
        TCorridasRuins{"ZeroWidth", [](TBytes& b) { Poe32(b, 4, 0); }},
        TCorridasRuins{"ZeroHeight", [](TBytes& b) { Poe32(b, 8, 0); }},
        TCorridasRuins{"LargerThanAllowed", [](TBytes& b) { Poe32(b, 8, 65); }},
        TCorridasRuins{"NoColours", [](TBytes& b) { Poe32(b, 12, 0); }},
        TCorridasRuins{"ColoursPastTheEnd", [](TBytes& b) { Poe32(b, 12, 0x10000); }},
        TCorridasRuins{"MoreColoursThanIndices", [](TBytes& b) { Poe32(b, 12, 0x10001); }},
        TCorridasRuins{"CutInsideARun", [](TBytes& b) { b.pop_back(); }},
        TCorridasRuins{"CutBeforeTheLastRun", [](TBytes& b) { b.resize(b.size() - 4); }},
        TCorridasRuins{"RunsAfterTheLastRow", [](TBytes& b) { b.insert(b.end(), {1, 0, 0, 0}); }},
        TCorridasRuins{"ARowOutOfPlace", [](TBytes& b) { Poe32(b, Linhas + 4, Le32(b, Linhas + 4) + 1); }},
        TCorridasRuins{"ARunOfNoPixels", [](TBytes& b) { Poe16(b, Corrida(b, 1), 0); }},
        TCorridasRuins{"ARowPastItsWidth", [](TBytes& b) { Poe16(b, Corrida(b, 2), Le32(b, Corrida(b, 2)) + 1); }},
        TCorridasRuins{"AColourPastTheTable", [](TBytes& b) { Poe16(b, Corrida(b, 0) + 2, 6); }}),
    [](const auto& caso) { return std::string(caso.param.Name); });

} // namespace
