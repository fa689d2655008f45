#pragma once
// The window descriptions ask for Windows fonts by name. Linux has none of them, so each
// name gets a metric-alike substitute that the project installs, and the texts fit the
// panels and buttons they were laid out for.

#include <QFont>

// Registers the substitutes; call once after the application object exists.
void InstalaSubstitutosDeFontes();

// The font for a Windows name at a pixel height, asked for by its installed substitutes
// first, the Windows name last. The window's texts are all Latin, which each substitute
// holds itself, so it asks for no fallback faces either.
QFont FonteSubstituta(const char* nomeWindows, int pixels);

inline constexpr const char* FonteJanela = "MS Sans Serif";
inline constexpr const char* FonteStatus = "Verdana";
