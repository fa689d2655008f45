#pragma once
// The window descriptions ask for Windows fonts by name. Linux has none of them, so each
// name gets a metric-alike substitute that the project installs, and the texts fit the
// panels and buttons they were laid out for.

// Registers the substitutes; call once after the application object exists.
void InstalaSubstitutosDeFontes();

inline constexpr const char* FonteJanela = "MS Sans Serif";
inline constexpr const char* FonteStatus = "Verdana";
