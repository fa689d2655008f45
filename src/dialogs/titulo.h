#pragma once
// The application's title, kept by the program itself: the entry sets it, start-up
// extends it with the version, and every message box is captioned with it. The toolkit's
// display name stays unset, because the toolkit would append it to every window's caption.

#include <QString>

inline constexpr const char* NomePrograma = "Quenzo";

// The version as the windows show it, two blanks on each side; the build's project version.
inline QString TextoVersao()
{
    return QStringLiteral("  " QUENZO_VERSAO "  ");
}

inline QString& TituloGuardado()
{
    static QString titulo = QString::fromLatin1(NomePrograma);
    return titulo;
}

inline QString TituloAplicacao()
{
    return TituloGuardado();
}

inline void DefineTituloAplicacao(const QString& titulo)
{
    TituloGuardado() = titulo;
}
