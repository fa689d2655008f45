#pragma once
// What the resource reader's tests are made of: resource-only PE images built here, PE32 or
// PE32+, that record where their parts lie so that a test can damage each one; DIBs of a
// known picture at every depth; a JPEG stream made with libjpeg's own encoder.

#include "resources/dib.h"
#include "resources/resource_module.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

void Poe16(TBytes& b, std::size_t at, std::uint32_t v);
void Poe32(TBytes& b, std::size_t at, std::uint32_t v);
std::uint32_t Le32(const TBytes& b, std::size_t at);
std::uint32_t Argb(int r, int g, int b);

// ---------------------------------------------------------------------------------------
// A minimal resource-only PE image, PE32 or PE32+, with one .rsrc section. It records where
// its parts are so the damage tests can hit each one.

struct TRecursoTeste {
    std::uint16_t Type;
    std::variant<std::string, std::uint16_t> Key;
    TBytes Data;
};

struct TPeTeste {
    TBytes Bytes;
    std::size_t Coff = 0;             // file offset of the COFF header
    std::size_t OptionalHeader = 0;
    std::size_t SectionTable = 0;
    std::size_t Rsrc = 0;             // file offset of the resource tree
    std::vector<std::size_t> NameDirs;   // tree offsets, one per type
    std::vector<std::size_t> LangDirs;   // tree offsets, one per resource
    std::vector<std::size_t> DataEntries;  // tree offsets, one per resource
};

constexpr std::uint32_t RsrcRva = 0x1000;
constexpr std::size_t RsrcFileOffset = 0x200;

TPeTeste ConstroiPe(bool plus, const std::vector<TRecursoTeste>& resources);

// ---------------------------------------------------------------------------------------
// DIBs as BITMAP resources hold them, with a known picture: palette depths show index
// (3x + 5y) mod colours, the others colour CorDireta(x, y).
std::uint32_t CorDaPaleta(int i);
std::uint32_t CorDireta(int x, int y);

struct TDibTeste {
    int BitCount;
    bool TopDown;
    std::uint32_t Compression = 0;
    std::uint32_t ColorsUsed = 0;
};

void PrintTo(const TDibTeste& d, std::ostream* os);
int IndiceDe(int x, int y, int colours);
int CoresDe(const TDibTeste& d);
std::uint32_t Esperado(const TDibTeste& d, int x, int y);

constexpr int DibWidth = 9;   // pads the rows of every depth
constexpr int DibHeight = 3;

TBytes ConstroiDib(const TDibTeste& d, int width = DibWidth, int height = DibHeight);
TBitmap Decodifica(const TBytes& dib);

// ---------------------------------------------------------------------------------------
// JPEG streams made here with libjpeg's own encoder (at its default chroma halving): the
// colour of each pixel comes from a function that writes its three bytes, red first. The
// plain one: left half red, right half blue.

constexpr int JpegWidth = 32;
constexpr int JpegHeight = 16;

TBytes CodificaJpeg(int width, int height, int quality, const std::function<void(int x, int y, unsigned char* rgb)>& cor);
TBytes CodificaJpeg();
bool Perto(std::uint32_t pixel, int r, int g, int b);

// The standard module of these tests: a strip with upper-cased name, a palette bitmap and
// raw data 1 holding a JPEG.
std::vector<TRecursoTeste> RecursosPadrao();
// Fails the test unless the module refuses bytes, however far it is read.
void ExigeFalha(const TBytes& bytes);
