#pragma once
// What the program's entry sets up before it makes its window, for tests that make one:
// the font substitutes, the one look the layout was measured with, the application title
// and the help file's name.

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "dialogs/titulo.h"
#include "window/fonts.h"
#include "window/help_viewer.h"

inline void PreparaComoOPrograma()
{
    InstalaSubstitutosDeFontes();
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    DefineTituloAplicacao(QString::fromLatin1(NomePrograma));
    DefineArquivoAjuda(QStringLiteral("quenzo.HLP"));
}
