#pragma once
// The density of the art a screen asks for: how many device pixels each logical pixel of
// a picture has. The art is drawn at 1, 2 and 3; a screen between two of them takes the
// denser one and the toolkit scales it down, except below 1.5, where the 1x art is scaled
// up (a 125 % screen would otherwise carry twice the art for a quarter more pixels).

#include <QtGlobal>

inline constexpr int DensidadeMaxima = 3;

// 1 below a device pixel ratio of 1.5, 2 from 1.5, 3 from 2.5.
int DensidadePara(qreal razaoPixels);
