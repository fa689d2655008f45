#pragma once
// Ranking entries as text: names between Windows-1252 bytes and Qt strings, and times
// as minutes and seconds.

#include <QString>
#include <cstdint>

#include "rankings/ranking_tables.h"

// The first 20 characters of text as a name, composed (NFC) and without control
// characters; a character Windows-1252 cannot hold is stored as "?".
TNome NomeDeTexto(const QString& texto);
// Text without its control characters, as the name prompt takes it.
QString SemControles(const QString& texto);
// The meaningful bytes of a name as text for the eye: a control byte (only a file can
// hold one) shows as a placeholder, so the name stays on one line.
QString TextoDeNome(const TNome& nome);

// "mm:ss", minutes with at least two digits and no upper bound; a negative time (only
// from a damaged file) is shown with a leading "-".
QString FormataTempo(std::int32_t segundos);

// The same time for the ear, in words: "3 minutos e 54 segundos", "1 minuto", "0 segundos";
// a negative one "menos 5 segundos".
QString TempoPorExtenso(std::int32_t segundos);
// A place of a ranking for the ear, 1 to 10: "primeiro lugar" to "décimo lugar".
QString LugarPorExtenso(int lugar);
