#pragma once
// The resource module's pictures as the toolkit draws them: the module of the program's own
// folder, its bitmaps as images, and its denser pictures by name.

#include <QImage>
#include <string>
#include <string_view>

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

// The module's picture of that 1x name at density n of 2 or 3, its device pixel ratio set
// to n: raw data of the dense name, holding the picture's raw pixels (a 32-bit
// little-endian width and height, then 0xAARRGGBB pixels, little-endian, row by row)
// compressed with zlib, as Qt's qCompress writes them. Null when the module has no such
// picture or its bytes do not make one, for a module is complete without them.
QImage FiguraDensa(const TResourceModule& modulo, std::string_view nome, int n);
