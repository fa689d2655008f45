#pragma once
// The tile set: face numbering, canonical order, matching and family names.

#include <string>

#include "rules/game_state.h"

// The first face of each family after the dots, which start at face 0, in face order:
// bamboos, characters, seasons, winds, flowers and dragons, the last ending at FaceCount.
inline constexpr TTileFace PrimeiroBambu = 9;
inline constexpr TTileFace PrimeiroCaractere = 18;
inline constexpr TTileFace PrimeiraEstacao = 27;
inline constexpr TTileFace PrimeiroVento = 31;
inline constexpr TTileFace PrimeiraFlor = 35;
inline constexpr TTileFace PrimeiroDragao = 39;

// Face of slot s in the arrangement every game is first dealt from.
TTileFace FaceCanonica(TSlotIndex s);
// Writes the canonical order into GameState.Faces.
void PreencheFacesCanonicas();

bool Combinam(TSlotIndex a, TSlotIndex b, const TFaceArray& faces);
// The face that stands for the whole matching group of a face (the first season for any
// season, the first flower for any flower, the face itself otherwise): two tiles match
// exactly when their faces have the same group face.
TTileFace FaceDoGrupo(TTileFace face);
std::string NomeFamilia(TSlotIndex slot);
