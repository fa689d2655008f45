#pragma once
// The colours of the cutting test's strips, shared by the program that writes them and the
// test that reads the window's pictures back. Every face, every base and the gap column
// has a colour no other has, so a picture cut one column off shows a colour it should not.

#include <cstdint>

inline constexpr int FacesDaTira = 42;
inline constexpr int BasesDaTira = 3;
// Where the pictures lie in the strips, written here apart from the window's own constants.
inline constexpr int LarguraFaceTira = 40;
inline constexpr int AlturaFaceTira = 50;
inline constexpr int ColunaEntreFaces = 1;
inline constexpr int LarguraBaseTira = 46;
inline constexpr int AlturaBaseTira = 56;

inline constexpr std::uint32_t CorDoVao = 0xFFFF00FFu;

inline constexpr std::uint32_t CorDaFace(int k)
{
    return 0xFF000000u | std::uint32_t(20 + 5 * k) << 16 | std::uint32_t(230 - 5 * k) << 8 | 90u;
}

inline constexpr std::uint32_t CorDaBase(int b)
{
    return 0xFF000000u | std::uint32_t(60 + 70 * b) << 16 | 40u << 8 | std::uint32_t(200 - 60 * b);
}
