#pragma once
// The resource module's pictures as the toolkit draws them: the module of the program's own
// folder, its bitmaps as images, and its denser pictures by name.

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

#include "resources/corridas.h"

struct TBitmap;
class TResourceModule;

// A picture of the resource module as the window draws it (same 0xFFRRGGBB pixels).
QImage ImagemDeBitmap(TBitmap bitmap);

// Reads the resource module from the program's directory. Throws EResourceError.
TResourceModule AbreModulo();

// The module's tool bar picture at density n (raw data resource n, a JPEG n times the 1x
// picture's size each way), and its background at 1x. Throw EResourceError.
QImage BarraDoModulo(const TResourceModule& modulo, int n = 1);
QImage FundoDoModulo(const TResourceModule& modulo);

// The module's name of a picture at density n (1, 2 or 3): the 1x name itself, or the
// name with "_2x" or "_3x" after it for the picture n times its size each way.
std::string NomeNaDensidade(std::string_view nome, int n);

// The module's picture of that 1x name at density n of 2 or 3, as it lies in the module:
// raw data of the dense name holding runs of one colour (resources/corridas.h). Valid
// while the module is; nullopt when the module has no such picture or its bytes do not
// make one, for a module is complete without them (an older one has none, or has them in
// a format of its own).
std::optional<TFiguraCorrida> CorridaDensa(const TResourceModule& modulo, std::string_view nome, int n);

// The same picture as an image of its own, its device pixel ratio set to n; null when
// CorridaDensa finds none.
QImage FiguraDensa(const TResourceModule& modulo, std::string_view nome, int n);

// The tool bar picture and the background as the window shows them at density n: the
// module's own at that density, or its 1x ones where it has none that can be read (a
// background must be a whole number of logical pixels each way). Throw EResourceError
// when the 1x ones cannot be read either.
QImage BarraNaDensidade(const TResourceModule& modulo, int n);
QImage FundoNaDensidade(const TResourceModule& modulo, int n);
