/*
 * Finds one resource inside a Windows module held in memory and returns a view of its bytes
 * without copying them. LeImagemPe comes first: it walks the DOS, PE, COFF and optional headers
 * and keeps the sections and the place of the resource directory. LocalizaRecurso then takes that
 * TImagemPe with the same file, walks the resource tree by type, name and language, and has
 * MapeiaRva turn the address it finds into a file position. The views point into the caller's
 * buffer, which must outlive them. Malformed headers or trees end in EResourceError.
 */
#include "resources/pe_reader.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::uint16_t DosMagic = 0x5A4D;                    // "MZ"
constexpr std::uint32_t PeSignature = 0x00004550;             // "PE\0\0"
constexpr std::size_t DosHeaderSize = 64;
constexpr std::size_t LfanewOffset = 0x3C;
constexpr std::size_t CoffHeaderSize = 20;
constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t Pe32PlusMagic = 0x20B;
// Where NumberOfRvaAndSizes sits in each optional header; the directories follow it.
constexpr std::size_t Pe32RvaCountOffset = 92;
constexpr std::size_t Pe32PlusRvaCountOffset = 108;
constexpr std::uint32_t ResourceDirectoryIndex = 2;
constexpr std::size_t DataDirectorySize = 8;
constexpr std::size_t SectionHeaderSize = 40;
constexpr std::size_t ResourceDirectorySize = 16;
constexpr std::size_t ResourceEntrySize = 8;
constexpr std::size_t ResourceDataEntrySize = 16;
// In an entry's Name this bit marks the offset of a string instead of a number; in its Target it
// marks a subdirectory instead of a data entry. The other 31 bits are then an offset within the
// tree.
constexpr std::uint32_t HighBit = 0x80000000u;

// Type, name, language: a lookup never goes deeper than this.
constexpr int ResourceTreeLevels = 3;

std::uint16_t MaiusculaAscii(std::uint16_t c)
{
    return (c >= 'a' && c <= 'z') ? std::uint16_t(c - 'a' + 'A') : c;
}

// Resource compilers store names upper-cased as UTF-16; callers ask in any case.
bool NomeIgual(TByteView tree, std::uint32_t nameOffset, std::string_view wanted)
{
    // The length prefix counts UTF-16 units, not bytes, so the text takes twice as many bytes
    // after it.
    std::uint16_t length = tree.U16(nameOffset, "nome de recurso");
    if (length != wanted.size())
        return false;
    tree.Exige(std::uint64_t(nameOffset) + 2, std::uint64_t(length) * 2, "nome de recurso");
    for (std::size_t i = 0; i < length; ++i) {
        std::uint16_t unit = tree.U16(std::uint64_t(nameOffset) + 2 + 2 * i, "nome de recurso");
        // Going through unsigned char keeps a byte above 127 from being sign-extended into a
        // different unit.
        std::uint16_t want = static_cast<unsigned char>(wanted[i]);
        if (MaiusculaAscii(unit) != MaiusculaAscii(want))
            return false;
    }
    return true;
}

// One directory entry as stored, with the flag bits still in both fields; whoever uses it must
// mask HighBit off.
struct TEntrada {
    std::uint32_t Name;
    std::uint32_t Target;
};

// Reads the entries of the directory at dirOffset of the resource tree, after checking
// that the directory was not reached before: a crafted tree may point back at itself.
std::vector<TEntrada> LeDiretorio(TByteView tree, std::uint32_t dirOffset, std::vector<std::uint32_t>& visited)
{
    if (std::find(visited.begin(), visited.end(), dirOffset) != visited.end())
        throw EResourceError("a árvore do diretório de recursos volta sobre si mesma");
    visited.push_back(dirOffset);

    tree.Exige(dirOffset, ResourceDirectorySize, "diretório de recursos");
    // Entries with string names and entries with numbers are counted apart but stored in one run.
    // Two 16-bit counts cannot overflow the 32-bit sum.
    std::uint32_t count = std::uint32_t(tree.U16(std::uint64_t(dirOffset) + 12, "diretório de recursos")) +
                          tree.U16(std::uint64_t(dirOffset) + 14, "diretório de recursos");
    std::uint64_t first = std::uint64_t(dirOffset) + ResourceDirectorySize;
    // Checked before the vector is made, so the count can never ask for more entries than the tree
    // has bytes for.
    tree.Exige(first, std::uint64_t(count) * ResourceEntrySize, "lista de entradas do diretório de recursos");
    std::vector<TEntrada> entries(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        entries[i].Name = tree.U32(first + std::uint64_t(i) * ResourceEntrySize, "entrada de recurso");
        entries[i].Target = tree.U32(first + std::uint64_t(i) * ResourceEntrySize + 4, "entrada de recurso");
    }
    return entries;
}

// A numeric key matches only numbered entries and a text key only named ones, so the text "5" does
// not find resource 5.
bool EntradaCasa(TByteView tree, const TEntrada& entry, const TChaveRecurso& key)
{
    if (const auto* id = std::get_if<std::uint16_t>(&key))
        return (entry.Name & HighBit) == 0 && entry.Name == *id;
    if ((entry.Name & HighBit) == 0)
        return false;
    return NomeIgual(tree, entry.Name & ~HighBit, std::get<std::string_view>(key));
}

// Builds the wording for error messages only; the lookup does not depend on it.
std::string DescreveChave(std::uint16_t type, const TChaveRecurso& key)
{
    std::string kind = type == RtBitmap ? "bitmap" : type == RtRcData ? "recurso de dados brutos" : "recurso";
    if (const auto* id = std::get_if<std::uint16_t>(&key))
        return kind + " " + std::to_string(*id);
    return kind + " \"" + std::string(std::get<std::string_view>(key)) + "\"";
}

// Returns the first section whose file-backed part holds rva, or null. With VirtualAddress 0x1000
// and Extent 0x200 it accepts 0x1000 to 0x11FF. The lower bound is tested first so the subtraction
// cannot wrap.
const TSecaoPe* SecaoDe(const TImagemPe& image, std::uint32_t rva)
{
    for (const TSecaoPe& section : image.Secoes)
        if (rva >= section.VirtualAddress && std::uint64_t(rva) - section.VirtualAddress < section.Extent)
            return &section;
    return nullptr;
}

} // namespace

TImagemPe LeImagemPe(TByteView file)
{
    if (file.Size() < DosHeaderSize || file.U16(0, "cabeçalho DOS") != DosMagic)
        throw EResourceError("não é um módulo do Windows: falta o cabeçalho DOS");
    std::uint32_t peOffset = file.U32(LfanewOffset, "cabeçalho DOS");
    // Contem is asked first so that an offset past the end gives this message and not the one
    // about truncated data.
    if (!file.Contem(peOffset, 4 + CoffHeaderSize) || file.U32(peOffset, "assinatura PE") != PeSignature)
        throw EResourceError("não é um módulo do Windows: falta o cabeçalho PE");

    std::uint64_t coff = std::uint64_t(peOffset) + 4;
    std::uint16_t sectionCount = file.U16(coff + 2, "cabeçalho COFF");
    std::uint16_t optionalSize = file.U16(coff + 16, "cabeçalho COFF");
    std::uint64_t optional = coff + CoffHeaderSize;
    // Later reads of the optional header go through this view, so a directory entry beyond the
    // size the header declares is refused even if the file goes on.
    TByteView header = file.Parte(optional, optionalSize, "cabeçalho opcional");

    std::size_t rvaCountOffset = 0;
    switch (header.U16(0, "cabeçalho opcional")) {
    case Pe32Magic: rvaCountOffset = Pe32RvaCountOffset; break;
    case Pe32PlusMagic: rvaCountOffset = Pe32PlusRvaCountOffset; break;
    default: throw EResourceError("tipo desconhecido de cabeçalho opcional");
    }
    std::uint32_t rvaCount = header.U32(rvaCountOffset, "cabeçalho opcional");
    if (rvaCount <= ResourceDirectoryIndex)
        throw EResourceError("o módulo não tem diretório de recursos");
    // Skips the 4-byte count and the two directories before this one: 92 + 4 + 16 = 112 in PE32,
    // 108 + 4 + 16 = 128 in PE32+.
    std::uint64_t resourceEntry = rvaCountOffset + 4 + ResourceDirectoryIndex * DataDirectorySize;

    TImagemPe image;
    image.ResourceRva = header.U32(resourceEntry, "diretório de dados de recursos");
    image.ResourceSize = header.U32(resourceEntry + 4, "diretório de dados de recursos");
    if (image.ResourceRva == 0 || image.ResourceSize == 0)
        throw EResourceError("o módulo não tem recursos");

    // The section table starts after the declared size of the optional header, whatever part of
    // that header was read.
    TByteView table = file.Parte(optional + optionalSize, std::uint64_t(sectionCount) * SectionHeaderSize,
                                 "tabela de seções");
    for (std::size_t i = 0; i < sectionCount; ++i) {
        std::size_t at = i * SectionHeaderSize;
        // With 0x400 raw bytes, a VirtualSize of 0x300 gives an Extent of 0x300, one of 0x1800
        // gives 0x400, and zero falls back to the raw size.
        std::uint32_t virtualSize = table.U32(at + 8, "cabeçalho de seção");
        TSecaoPe section;
        section.VirtualAddress = table.U32(at + 12, "cabeçalho de seção");
        std::uint32_t rawSize = table.U32(at + 16, "cabeçalho de seção");
        section.RawOffset = table.U32(at + 20, "cabeçalho de seção");
        // The loader maps VirtualSize bytes; only the part that also has raw data exists in the file.
        section.Extent = virtualSize != 0 ? std::min(virtualSize, rawSize) : rawSize;
        image.Secoes.push_back(section);
    }
    return image;
}

// The whole range must lie in one section, since neighbours in memory need not be neighbours in
// the file. With VirtualAddress 0x1000 and RawOffset 0x400, rva 0x1010 is read at 0x410.
TByteView MapeiaRva(TByteView file, const TImagemPe& image, std::uint32_t rva, std::uint32_t size, const char* what)
{
    const TSecaoPe* section = SecaoDe(image, rva);
    if (section == nullptr)
        throw EResourceError("fora de qualquer seção: " + std::string(what));
    std::uint32_t inSection = rva - section->VirtualAddress;
    // SecaoDe guarantees inSection is below Extent, so this subtraction cannot wrap, whereas
    // inSection + size could.
    if (size > section->Extent - inSection)
        throw EResourceError("passa do fim da sua seção: " + std::string(what));
    return file.Parte(std::uint64_t(section->RawOffset) + inSection, size, what);
}

TByteView LocalizaRecurso(TByteView file, const TImagemPe& image, std::uint16_t type, const TChaveRecurso& key)
{
    // The tree's own offsets are relative to its start; it is bounded by the smaller of the
    // size its directory entry claims and what its section holds.
    const TSecaoPe* section = SecaoDe(image, image.ResourceRva);
    if (section == nullptr)
        throw EResourceError("diretório de recursos fora de qualquer seção");
    std::uint32_t available = section->Extent - (image.ResourceRva - section->VirtualAddress);
    TByteView tree = MapeiaRva(file, image, image.ResourceRva, std::min(image.ResourceSize, available),
                               "diretório de recursos");

    // Shared by all the levels, so that a directory pointing back at one of its ancestors is
    // caught.
    std::vector<std::uint32_t> visited;
    std::uint32_t dirOffset = 0;
    for (int level = 0; level < ResourceTreeLevels; ++level) {
        std::vector<TEntrada> entries = LeDiretorio(tree, dirOffset, visited);
        const TEntrada* chosen = nullptr;
        for (const TEntrada& entry : entries) {
            // The type is matched by number only; a type stored under a string name is never
            // chosen.
            bool matches = level == 0   ? (entry.Name & HighBit) == 0 && entry.Name == type
                           : level == 1 ? EntradaCasa(tree, entry, key)
                                        : true;   // any language will do; take the first
            if (matches) {
                chosen = &entry;
                break;
            }
        }
        if (chosen == nullptr)
            throw EResourceError("o módulo não tem " + DescreveChave(type, key));

        // The type and name levels must lead to another directory and the language level to data,
        // so equal flags mean the tree is too shallow or too deep.
        bool isDirectory = (chosen->Target & HighBit) != 0;
        bool lastLevel = level == ResourceTreeLevels - 1;
        if (isDirectory == lastLevel)
            throw EResourceError("diretório de recursos malformado para " + DescreveChave(type, key));
        if (!lastLevel) {
            // The offset is copied out here because chosen points into entries, which is gone when
            // the next level starts.
            dirOffset = chosen->Target & ~HighBit;
            continue;
        }
        // The data entry itself sits at an offset within the tree, but the address it holds is an
        // RVA of the image. That is why the bytes are fetched through MapeiaRva and may lie in
        // another section than the tree.
        std::uint32_t dataEntry = chosen->Target;
        tree.Exige(dataEntry, ResourceDataEntrySize, "entrada de dados de recurso");
        std::uint32_t dataRva = tree.U32(dataEntry, "entrada de dados de recurso");
        std::uint32_t dataSize = tree.U32(std::uint64_t(dataEntry) + 4, "entrada de dados de recurso");
        return MapeiaRva(file, image, dataRva, dataSize, "dados de recurso");
    }
    throw EResourceError("o módulo não tem " + DescreveChave(type, key));
}
