#pragma once
// Where the tile pictures lie in the resource module's two strips, and how a face sits on
// its base: known alike to the art generator that draws the strips and to the tile set
// that cuts them. A header alone, so that the generator needs nothing else of the program.

inline constexpr int LarguraFace = 40;
inline constexpr int AlturaFace = 50;
inline constexpr int LarguraPeca = 46;
inline constexpr int AlturaPeca = 56;
// The face sits right of the base's side edge and above its bottom edge.
inline constexpr int DeslocamentoFace = 6;
// Faces lie in their strip with one unused column after each; bases lie edge to edge.
inline constexpr int PassoFaces = 41;
inline constexpr int PassoBases = 46;
inline constexpr int FacesNaTira = 42;
inline constexpr int BasesPecas = 3;

// The least sizes of the strips, so that every rectangle cut from them exists.
inline constexpr int LarguraTiraFaces = PassoFaces * (FacesNaTira - 1) + LarguraFace;   // 1721
inline constexpr int LarguraTiraBases = PassoBases * BasesPecas;                         // 138
