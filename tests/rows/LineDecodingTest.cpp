/*
 * Checks that DecodedLine and LineCharacters read raw line bytes as the screen shows them. A line
 * that is valid UTF-8 is kept as it is; otherwise every byte is read as one Windows-1252
 * character, and unassigned positions are read as Latin-1. Both parameterized tests share one
 * table, so the shown UTF-8 and the character list must agree row by row. Windows1252Character is
 * checked directly at the end.
 */
#include "LineDecoding.h"

#include "TUtf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TDecodingCase {
    std::string Name;
    std::string Raw;
    std::string Shown; // UTF-8
};

void PrintTo(const TDecodingCase& c, std::ostream* os) {
    *os << c.Name;
}

class DecodedLineTest : public testing::TestWithParam<TDecodingCase> {};

TEST_P(DecodedLineTest, ReadsTheLineAsTheScreenShowsIt) {
    const TDecodingCase& c = GetParam();
    // An empty scratch string is passed in, and only the return value is checked.
    std::string scratch;
    EXPECT_EQ(DecodedLine(c.Raw, scratch), c.Shown);
}

// In-line differences count these characters; they must be the ones shown.
TEST_P(DecodedLineTest, CharactersAreThoseShown) {
    const TDecodingCase& c = GetParam();
    std::u32string shown;
    // Decodes Shown one UTF-8 sequence at a time. The ASSERT on a zero length stops the loop
    // before it could repeat without advancing.
    for (std::size_t i = 0; i < c.Shown.size();) {
        const std::size_t n = TUtf8::SequenceLength(c.Shown, i);
        ASSERT_GT(n, 0u);
        shown += TUtf8::Decode(c.Shown, i, n);
        i += n;
    }
    EXPECT_EQ(LineCharacters(c.Raw), shown);
}

// In MixedLineIsReadByteByByte, the trailing byte makes the line invalid UTF-8, so even the two
// bytes that form a valid pair come out as two separate characters, three in all. An overlong pair
// is likewise rejected as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Lines, DecodedLineTest,
    testing::Values(
        TDecodingCase{"Ascii", "plain\ttext", "plain\ttext"},
        TDecodingCase{"ValidUtf8AsItIs", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        TDecodingCase{"BeyondTheBasicPlane", "a \xf0\x9f\x98\x80 b", "a \xf0\x9f\x98\x80 b"},
        TDecodingCase{"EuroOfWindows1252", "5 \x80", "5 \xe2\x82\xac"},
        TDecodingCase{"Latin1Letter", "caf\xe9", "caf\xc3\xa9"},
        // 0x81 is unassigned in Windows-1252: read as Latin-1.
        TDecodingCase{"UnassignedAsLatin1", "\x81", "\xc2\x81"},
        TDecodingCase{"QuotesAndTrademark", "\x93x\x94\x99",
                      "\xe2\x80\x9cx\xe2\x80\x9d\xe2\x84\xa2"},
        // One stray byte makes the whole line one character per byte.
        TDecodingCase{"MixedLineIsReadByteByByte", "\xc3\xa9\xff", "\xc3\x83\xc2\xa9\xc3\xbf"},
        TDecodingCase{"OverlongIsNotUtf8", "\xc0\xaf", "\xc3\x80\xc2\xaf"}),
    [](const testing::TestParamInfo<TDecodingCase>& c) { return c.param.Name; });

// An unassigned position comes back as the same code point, while ASCII and the upper Latin-1
// range map unchanged.
TEST(Windows1252Character, HighControlRangeAndLatin1) {
    EXPECT_EQ(Windows1252Character(0x80), U'\u20AC');
    EXPECT_EQ(Windows1252Character(0x9F), U'\u0178');
    EXPECT_EQ(Windows1252Character(0x8D), char32_t{0x8D});
    EXPECT_EQ(Windows1252Character(0xE9), U'\u00E9');
    EXPECT_EQ(Windows1252Character('A'), U'A');
}

} // namespace
