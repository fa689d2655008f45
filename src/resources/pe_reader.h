#pragma once
// The PE image format, as far as reading resources goes: headers, sections and the
// three-level resource tree (type, then name or number, then language).

#include "resources/byte_view.h"

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

inline constexpr std::uint16_t RtBitmap = 2;
inline constexpr std::uint16_t RtRcData = 10;

struct TSecaoPe {
    std::uint32_t VirtualAddress = 0;
    std::uint32_t Extent = 0;        // bytes of the section backed by the file
    std::uint32_t RawOffset = 0;
};

struct TImagemPe {
    std::vector<TSecaoPe> Secoes;
    std::uint32_t ResourceRva = 0;
    std::uint32_t ResourceSize = 0;
};

// Checks the headers and the section table and finds the resource directory.
TImagemPe LeImagemPe(TByteView file);

// The file bytes of [rva, rva + size), which must lie within one section's file data.
TByteView MapeiaRva(TByteView file, const TImagemPe& image, std::uint32_t rva, std::uint32_t size,
                    const char* what);

// A resource's key: a name (matched case-insensitively) or a number.
using TChaveRecurso = std::variant<std::string_view, std::uint16_t>;

// The bytes of the first language of resource (type, key); throws when it is absent.
TByteView LocalizaRecurso(TByteView file, const TImagemPe& image, std::uint16_t type,
                          const TChaveRecurso& key);
