#include "rules/tiles.h"

namespace {

inline constexpr TTileFace FirstSeason = 27;
inline constexpr TTileFace LastSeason = 30;
inline constexpr TTileFace FirstFlower = 35;
inline constexpr TTileFace LastFlower = 38;

struct TFamily {
    TTileFace Last;
    const char* Name;
};

// Families in face order; each ends at its last face.
inline constexpr TFamily Families[] = {
    {8, "Dot"}, {17, "Bamboo"}, {26, "Crack"}, {30, "Season"},
    {34, "Wind"}, {38, "Flower"}, {41, "Dragon"},
};

bool Between(TTileFace f, TTileFace first, TTileFace last)
{
    return f >= first && f <= last;
}

}

TTileFace FaceCanonica(TSlotIndex s)
{
    int face;
    if (s <= 35)
        face = s % 9;
    else if (s <= 71)
        face = 9 + s % 9;
    else if (s <= 107)
        face = 18 + s % 9;
    else if (s <= 111)
        face = s - 81;
    else if (s <= 127)
        face = 31 + s % 4;
    else if (s <= 131)
        face = s - 93;
    else
        face = 39 + s % 3;
    return static_cast<TTileFace>(face);
}

void PreencheFacesCanonicas()
{
    for (int s = 0; s < SlotCount; ++s)
        GameState.Faces[s] = FaceCanonica(static_cast<TSlotIndex>(s));
}

TTileFace FaceDoGrupo(TTileFace face)
{
    if (Between(face, FirstSeason, LastSeason))
        return FirstSeason;
    if (Between(face, FirstFlower, LastFlower))
        return FirstFlower;
    return face;
}

// Seasons match any season and flowers any flower; every other face only itself.
bool Combinam(TSlotIndex a, TSlotIndex b, const TFaceArray& faces)
{
    return FaceDoGrupo(faces[a]) == FaceDoGrupo(faces[b]);
}

std::string NomeFamilia(TSlotIndex slot)
{
    const TTileFace face = GameState.Faces[slot];
    for (const TFamily& family : Families)
        if (face <= family.Last)
            return family.Name;
    return {};
}
