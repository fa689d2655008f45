// Ranking texts: names between Windows-1252 bytes and text, and the minutes-and-seconds
// form of a time, for every value a file can hold.

#include <gtest/gtest.h>

#include <QString>
#include <climits>
#include <string>

#include "rankings/ranking_texts.h"

namespace {

std::string Bytes(const TNome& n) { return std::string(n.Chars, n.Length); }

TEST(FormataTempo, MinutesAndSecondsForEveryTime)
{
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {9, "00:09"},
        {75, "01:15"},
        {3599, "59:59"},
        {3600, "60:00"},
        {6000, "100:00"},
        {32767 * 60 + 59, "32767:59"},
        {32768 * 60, "32768:00"},   // past the 16-bit minutes: no wrap to negative
        {INT_MAX, "35791394:07"},
        {-1, "-00:01"},
        {-75, "-01:15"},
        {INT_MIN, "-35791394:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormataTempo(c.seconds).toStdString(), c.text) << c.seconds;
}

TEST(NomeDeTexto, CutsToTwentyCharactersOfWindows1252)
{
    const struct {
        QString text;
        std::string bytes;
    } cases[] = {
        {QString(), ""},
        {QStringLiteral("  abc  "), "  abc  "},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrst"},
        {QStringLiteral("João Conceição"), "Jo\xE3o Concei\xE7\xE3o"},
        {QStringLiteral("€ “x” — ™ Ÿ ž"), "\x80 \x93x\x94 \x97 \x99 \x9F \x9E"},
        // Neither a check mark nor a character beyond the basic plane fits in one byte.
        {QStringLiteral("a✓b") + QString::fromUcs4(U"\U0001F600"), "a?b?"},
        {QStringLiteral("<b>x</b>"), "<b>x</b>"},
        // Decomposed accents are composed into the one byte of the composed letter.
        {QStringLiteral("Jose\u0301 Ma\u0303e"), "Jos\xE9 M\xE3" "e"},
        {QStringLiteral("Jos\u00E9"), "Jos\xE9"},
        // A mark with no composed form stays a character of its own.
        {QStringLiteral("q\u0301"), "q?"},
        // Control characters (C0, DEL, C1) are dropped, and do not count to twenty.
        {QStringLiteral("a\tb\nc\rd\u0000e\u007Ff\u0085g\u009Dh"), "abcdefgh"},
        {QString(QChar(u'\t')) + QStringLiteral("abcdefghijklmnopqrst"), "abcdefghijklmnopqrst"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(NomeDeTexto(c.text)), c.bytes) << c.text.toStdString();
    // Twenty characters of two UTF-16 units each are still twenty characters.
    QString wide;
    for (int k = 0; k < 25; ++k)
        wide += QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(Bytes(NomeDeTexto(wide)), std::string(20, '?'));
}

// Control bytes can only come from a file; the rest are what a prompt can type.
bool ControlByte(int b)
{
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

TEST(TextoDeNome, EveryPrintableByteReadsBackAsTheCharacterItWasWrittenFrom)
{
    for (int b = 0; b < 256; ++b) {
        if (ControlByte(b))
            continue;
        TNome n;
        n.Length = 1;
        n.Chars[0] = char(b);
        const QString text = TextoDeNome(n);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_EQ(Bytes(NomeDeTexto(text)), std::string(1, char(b))) << b;
    }
    TNome euro;
    euro.Length = 1;
    euro.Chars[0] = '\x80';
    EXPECT_EQ(TextoDeNome(euro), QStringLiteral("€"));
}

TEST(TextoDeNome, EveryControlByteShowsAsOnePrintablePlaceholder)
{
    const QString placeholder = QStringLiteral("\u25A1");
    for (int b = 0; b < 256; ++b) {
        if (!ControlByte(b))
            continue;
        TNome n;
        n.Length = 3;
        n.Chars[0] = 'a';
        n.Chars[1] = char(b);
        n.Chars[2] = 'z';
        EXPECT_EQ(TextoDeNome(n), QStringLiteral("a") + placeholder + QStringLiteral("z")) << b;
    }
    // The placeholder is no character a name can hold, so it cannot be taken for one.
    EXPECT_EQ(Bytes(NomeDeTexto(placeholder)), "?");
}

TEST(SemControles, DropsControlCharactersOnly)
{
    EXPECT_EQ(SemControles(QStringLiteral("\tAna\r\n Lu\u0085\u00E9\u0301\u25A1")),
              QStringLiteral("Ana Lu\u00E9\u0301\u25A1"));
}

TEST(TextoDeNome, NeverReadsPastTheTwentyNameBytes)
{
    TNome n;
    n.Length = 255;
    for (char& c : n.Chars)
        c = 'z';
    EXPECT_EQ(TextoDeNome(n), QString(20, u'z'));
}

}  // namespace
