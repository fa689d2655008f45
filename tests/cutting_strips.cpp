// Writes the cutting test's strips as 24-bit bitmap files into a folder:
//   cutting_strips <folder>
// oriental.bmp (the faces, a gap column after each), oriental2.bmp (the bases, edge to
// edge) and Fundo.bmp (a small grey square).

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cutting_strips.h"

namespace {

void Poe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

// Bottom-up rows of blue, green, red, each padded to four bytes.
bool EscreveBmp(const std::string& path, int largura, int altura, const std::function<std::uint32_t(int, int)>& cor)
{
    const int linha = (largura * 3 + 3) & ~3;
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Poe(b, std::uint32_t(54 + linha * altura), 4);
    Poe(b, 0, 4);
    Poe(b, 54, 4);
    Poe(b, 40, 4);
    Poe(b, std::uint32_t(largura), 4);
    Poe(b, std::uint32_t(altura), 4);
    Poe(b, 1, 2);
    Poe(b, 24, 2);
    Poe(b, 0, 4);
    Poe(b, std::uint32_t(linha * altura), 4);
    Poe(b, 2835, 4);
    Poe(b, 2835, 4);
    Poe(b, 0, 4);
    Poe(b, 0, 4);
    for (int y = altura - 1; y >= 0; --y) {
        for (int x = 0; x < largura; ++x)
            Poe(b, cor(x, y) & 0xFFFFFFu, 3);
        for (int p = largura * 3; p < linha; ++p)
            b.push_back(0);
    }
    std::ofstream arquivo(path, std::ios::binary);
    arquivo.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return bool(arquivo);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cutting_strips <folder>\n");
        return 2;
    }
    const std::string pasta = std::string(argv[1]) + "/";
    constexpr int passo = LarguraFaceTira + ColunaEntreFaces;
    const bool ok =
        EscreveBmp(pasta + "oriental.bmp", passo * FacesDaTira, AlturaFaceTira,
                   [](int x, int) { return x % passo < LarguraFaceTira ? CorDaFace(x / passo) : CorDoVao; }) &&
        EscreveBmp(pasta + "oriental2.bmp", LarguraBaseTira * BasesDaTira, AlturaBaseTira,
                   [](int x, int) { return CorDaBase(x / LarguraBaseTira); }) &&
        EscreveBmp(pasta + "Fundo.bmp", 8, 8, [](int, int) { return 0xFF808080u; });
    return ok ? 0 : 1;
}
