/*
 * Tests how raw line bytes become displayed text and how tabs are expanded. When the whole line is
 * valid UTF-8, DecodeLineBytes decodes it as UTF-8. Otherwise each byte becomes one character,
 * with some bytes from 0x80 to 0x9F given Windows-1252 characters, as the cases show.
 * ExpandTabStops pads every tab to the next multiple of eight columns, and DisplayText applies it
 * only when its flag is true.
 */
#include "DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TDecodeCase {
    const char* Name;
    std::string Raw;
    QString Shown;
};

// One invalid sequence sends the whole line to the per-byte fallback: "ab" followed by a lone lead
// byte gives three characters.
TEST(DisplayText, DecodesUtf8OrFallsBackOneCharacterPerByte) {
    const TDecodeCase cases[] = {
        {"ascii", "plain", QStringLiteral("plain")},
        {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC", QStringLiteral(u"caf\u00E9 \u20AC")},
        {"latin-1 e acute", "caf\xE9", QStringLiteral(u"caf\u00E9")},
        {"windows-1252 euro and quotes", "\x80 \x93x\x94", QStringLiteral(u"\u20AC \u201Cx\u201D")},
        {"unassigned 0x81 kept as itself", "a\x81z", QStringLiteral(u"a\u0081z")},
        {"truncated utf-8 sequence", "ab\xC3", QStringLiteral(u"ab\u00C3")},
        {"overlong slash is not utf-8", "\xC0\xAF", QStringLiteral(u"\u00C0\u00AF")},
        {"byte order mark kept", "\xEF\xBB\xBFx", QStringLiteral(u"\uFEFFx")},
        {"nul byte kept", std::string("a\0b", 3),
         QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
    };
    for (const TDecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeLineBytes(c.Raw), c.Shown);
    }
}

// The 256 byte values together are not valid UTF-8, so the fallback is used. Every byte must give
// exactly one character. The range 0x80 to 0x9F is not checked, because some of those bytes map to
// other characters.
TEST(DisplayText, FallbackKeepsEveryByteInOrder) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString shown = DecodeLineBytes(all);
    ASSERT_EQ(shown.size(), 256);
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(shown.at(b).unicode(), b);
    for (int b = 0xA0; b < 256; ++b)
        EXPECT_EQ(shown.at(b).unicode(), b);
}

struct TTabCase {
    const char* Name;
    QString Raw;
    QString Expanded;
};

// Columns count from zero. In "1234567\tz" the tab is at column 7, so one space reaches column 8.
// At column 8 a tab needs a full eight spaces to reach 16.
TEST(DisplayText, TabsGoToTheNextMultipleOfEight) {
    const TTabCase cases[] = {
        {"inside a word", QStringLiteral("ab\tc"), QStringLiteral("ab      c")},
        {"at the start", QStringLiteral("\tx"), QStringLiteral("        x")},
        {"two in a row", QStringLiteral("a\t\tb"), QStringLiteral("a               b")},
        {"at column 8", QStringLiteral("12345678\tz"), QStringLiteral("12345678        z")},
        {"at column 7", QStringLiteral("1234567\tz"), QStringLiteral("1234567 z")},
        {"none", QStringLiteral("no tab"), QStringLiteral("no tab")},
    };
    for (const TTabCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ExpandTabStops(c.Raw), c.Expanded);
    }
    EXPECT_EQ(DisplayText("ab\tc", true), QStringLiteral("ab      c"));
    EXPECT_EQ(DisplayText("ab\tc", false), QStringLiteral("ab\tc"));
}

} // namespace
