#pragma once
// A file of the build (the resource module, the help file) that a test copies or reads:
// the build's own unless the run names a copy of it, as the unprivileged run does, whose
// user may not enter the build tree.

#include <QString>
#include <QtGlobal>

inline QString ArquivoDaConstrucao(const char* variavel, const char* padrao)
{
    const QString nome = qEnvironmentVariable(variavel);
    return nome.isEmpty() ? QString::fromUtf8(padrao) : nome;
}
