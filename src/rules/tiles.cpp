/*
 * Maps slots to faces, and faces to matching groups and family names, by ranges of consecutive
 * numbers. Matching compares group faces, while a name comes from the first entry of Familias
 * whose last face is not below the slot's face, so that table must stay in ascending order.
 */
#include "rules/tiles.h"

namespace {

struct TFamilia {
    TTileFace Ultima;
    const char* Nome;
};

// Familias in face order; each ends at its last face.
inline constexpr TFamilia Familias[] = {
    {PrimeiroBambu - 1, "Dot"},     {PrimeiroCaractere - 1, "Bamboo"}, {PrimeiraEstacao - 1, "Crack"},
    {PrimeiroVento - 1, "Season"},  {PrimeiraFlor - 1, "Wind"},        {PrimeiroDragao - 1, "Flower"},
    {FaceCount - 1, "Dragon"},
};

bool Entre(TTileFace f, TTileFace primeira, TTileFace ultima)
{
    return f >= primeira && f <= ultima;
}

}

TTileFace FaceCanonica(TSlotIndex s)
{
    int face;
    // Blocks that use a remainder start at a multiple of it, so each starts at its first face:
    // slot 112 gives 31 + 0, slot 132 gives 39 + 0. Slots 108 to 111 and 128 to 131 get one face
    // each, 27 to 30 and 35 to 38.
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
    if (Entre(face, PrimeiraEstacao, PrimeiroVento - 1))
        return PrimeiraEstacao;
    if (Entre(face, PrimeiraFlor, PrimeiroDragao - 1))
        return PrimeiraFlor;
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
    for (const TFamilia& familia : Familias)
        if (face <= familia.Ultima)
            return familia.Nome;
    return {};
}
