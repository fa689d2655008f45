// Names are Windows-1252 bytes on disk, whatever the host's own encoding; the conversion
// happens here and nowhere else.

#include "rankings/ranking_texts.h"

#include <QList>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int CapacidadeNome = sizeof(TNome::Chars);
constexpr char SemEquivalente = '?';
constexpr char32_t PrimeiroEspecial = 0x80;
constexpr char32_t PrimeiroLatin1Alto = 0xA0;
constexpr char32_t UltimoLatin1 = 0xFF;
// Shown for a control byte read from a file. No Windows-1252 byte reads as this
// character, so it can never be taken for a real letter of a name, and the fonts the
// windows use all draw it.
constexpr char32_t MarcaDeControle = 0x25A1;

// Bytes 0x80 to 0x9F. The five bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters of the same number, as Windows itself maps them.
constexpr char32_t Especiais[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ByteDe(char32_t c)
{
    if (c < PrimeiroEspecial || (c >= PrimeiroLatin1Alto && c <= UltimoLatin1))
        return static_cast<char>(c);
    const auto* achado = std::find(std::begin(Especiais), std::end(Especiais), c);
    if (achado != std::end(Especiais))
        return static_cast<char>(PrimeiroEspecial + (achado - std::begin(Especiais)));
    return SemEquivalente;
}

char32_t CaractereDe(unsigned char b)
{
    if (b >= PrimeiroEspecial && b < PrimeiroLatin1Alto)
        return Especiais[b - PrimeiroEspecial];
    return b;
}

constexpr std::int64_t SegundosPorMinuto = 60;
constexpr int DoisDigitos = 2;

bool EControle(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control;
}

}  // namespace

QString SemControles(const QString& texto)
{
    QString limpo = texto;
    limpo.removeIf([](QChar c) { return EControle(c.unicode()); });
    return limpo;
}

// Composed first: an accent typed or pasted as a letter followed by a combining mark is
// one Windows-1252 byte, not a letter and a "?".
TNome NomeDeTexto(const QString& texto)
{
    const QList<uint> caracteres = SemControles(texto).normalized(QString::NormalizationForm_C).toUcs4();
    TNome nome;
    nome.Length = static_cast<std::uint8_t>(std::min<qsizetype>(caracteres.size(), CapacidadeNome));
    for (int k = 0; k < nome.Length; ++k)
        nome.Chars[k] = ByteDe(caracteres[k]);
    return nome;
}

QString TextoDeNome(const TNome& nome)
{
    QString texto;
    const int tamanho = std::min<int>(nome.Length, CapacidadeNome);
    for (int k = 0; k < tamanho; ++k) {
        char32_t c = CaractereDe(static_cast<unsigned char>(nome.Chars[k]));
        // A tab or a line break would split the name's row in two.
        if (EControle(c))
            c = MarcaDeControle;
        texto += QString::fromUcs4(&c, 1);
    }
    return texto;
}

// Computed in 64 bits, so every value a file can hold gives its true minutes.
QString FormataTempo(std::int32_t segundos)
{
    const std::int64_t valor = segundos;
    const std::int64_t modulo = valor < 0 ? -valor : valor;
    const QChar zero(u'0');
    return QString(valor < 0 ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1:%2")
               .arg(modulo / SegundosPorMinuto, DoisDigitos, 10, zero)
               .arg(modulo % SegundosPorMinuto, DoisDigitos, 10, zero);
}

namespace {

// "1 minuto", "54 segundos": the number first, as a reader says it.
QString Quantos(std::int64_t n, const char* um, const char* varios)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
}

} // namespace

QString TempoPorExtenso(std::int32_t segundos)
{
    const std::int64_t valor = segundos;
    const std::int64_t modulo = valor < 0 ? -valor : valor;
    const std::int64_t minutos = modulo / SegundosPorMinuto;
    const std::int64_t resto = modulo % SegundosPorMinuto;
    QString texto = Quantos(resto, "segundo", "segundos");
    if (minutos > 0)
        texto = resto == 0 ? Quantos(minutos, "minuto", "minutos")
                           : Quantos(minutos, "minuto", "minutos") + QStringLiteral(" e ") + texto;
    return valor < 0 ? QStringLiteral("menos ") + texto : texto;
}

QString LugarPorExtenso(int lugar)
{
    static const char* const ordinais[] = {"primeiro", "segundo", "terceiro", "quarto", "quinto",
                                           "sexto", "sétimo", "oitavo", "nono", "décimo"};
    if (lugar < 1 || lugar > int(std::size(ordinais)))
        return QStringLiteral("lugar %1").arg(lugar);
    return QString::fromUtf8(ordinais[lugar - 1]) + QStringLiteral(" lugar");
}
