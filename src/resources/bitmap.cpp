/*
 * Cuts one rectangle out of a decoded picture into a new picture of its own, refusing a rectangle
 * that reaches outside the source.
 */
#include "resources/bitmap.h"

#include "resources/resource_error.h"

#include <string>

TBitmap CortaRetangulo(const TBitmap& source, int x, int y, int w, int h)
{
    // The sums are made in 64 bits so a large x + w cannot overflow int. A zero width or height
    // passes and gives an empty picture.
    if (x < 0 || y < 0 || w < 0 || h < 0 || std::int64_t(x) + w > source.Width ||
        std::int64_t(y) + h > source.Height)
        throw EResourceError("retângulo " + std::to_string(w) + " x " + std::to_string(h) + " em (" +
                             std::to_string(x) + ", " + std::to_string(y) + ") fora da figura de " +
                             std::to_string(source.Width) + " x " + std::to_string(source.Height));
    TBitmap part;
    part.Width = w;
    part.Height = h;
    part.Pixels.resize(std::size_t(w) * std::size_t(h));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            part.Pixels[std::size_t(row) * std::size_t(w) + std::size_t(col)] = source.Pixel(x + col, y + row);
    return part;
}
