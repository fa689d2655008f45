#pragma once
// The fonts the art generator draws with, loaded by file as the generator loads them.

#include "faces.h"

#include <QFontDatabase>
#include <utility>

// Empty family names when a font cannot be loaded.
inline TFonts FontesDaArte()
{
    TFonts fontes;
    for (auto [familia, arquivo] :
         {std::pair{&fontes.Cjk, QUENZO_CJK_FONT}, std::pair{&fontes.Latin, QUENZO_LATIN_FONT}}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(arquivo));
        if (id >= 0)
            *familia = QFontDatabase::applicationFontFamilies(id).first();
    }
    return fontes;
}
