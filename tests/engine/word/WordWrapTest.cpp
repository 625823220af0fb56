/*
 * Checks that WrapText breaks text into lines no wider than a column count, and that
 * CollapseDoubleBreaks shortens runs of CRLF pairs. Each suite is a table of rows fed to one
 * parameterized test, and PrintTo makes gtest print only the row name. The expected strings show
 * the inserted CRLF coming right after the space, tab or hyphen where the line breaks, so that
 * character stays at the line's end. Quoted spans, unpaired or inch-like marks, existing breaks
 * and a zero column all have their own rows.
 */
#include "WordWrap.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// One wrapping row: Text wrapped at Column must equal Expected exactly, and Name becomes the
// generated test's name.
struct TWrapCase {
    std::string Name;
    std::string Text;
    // Counted in characters, not UTF-8 bytes, as the CountsCharactersNotBytes row shows; zero
    // leaves the text unchanged.
    std::int32_t Column;
    std::string Expected;
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TWrapCase& row, std::ostream* out) {
    *out << row.Name;
}

class WordWrapTest : public testing::TestWithParam<TWrapCase> {};

// Whole strings are compared, so a stray trailing break or a dropped space fails the row as surely
// as a misplaced break.
TEST_P(WordWrapTest, WrapsAtTheColumn) {
    const TWrapCase& row = GetParam();
    EXPECT_EQ(WrapText(row.Text, row.Column), row.Expected);
}

// Worked example for the first row at column 10: "aaaa bbbb " is exactly 10 characters, so the
// break follows the second space and the rest, "cccc dddd" (9), fits. In the Tabs row at column 4,
// "a\tb\t" fills a line, so each tab counts as one character. In HyphenPastTheColumnIsNotUsed at
// column 9, "aaaa bbbb-" would be 10, so the first line ends after "aaaa ".
INSTANTIATE_TEST_SUITE_P(
    Cases, WordWrapTest,
    testing::Values(
        TWrapCase{"Spaces", "aaaa bbbb cccc dddd", 10, "aaaa bbbb \r\ncccc dddd"},
        TWrapCase{"BreakAfterLastSpaceWithinColumn", "aaaa bbbbbb cc", 10, "aaaa \r\nbbbbbb cc"},
        // No line passes the column where a break was possible within it.
        TWrapCase{"SpacePastTheColumnIsNotUsed", "aaaa bbbbb cc", 10, "aaaa \r\nbbbbb cc"},
        TWrapCase{"HyphenPastTheColumnIsNotUsed", "aaaa bbbb-cccc dd", 9,
                  "aaaa \r\nbbbb-\r\ncccc dd"},
        TWrapCase{"Hyphens", "self-made well-known", 10, "self-made \r\nwell-known"},
        TWrapCase{"HyphenWithinWord", "abcdefg-hijklmn", 10, "abcdefg-\r\nhijklmn"},
        TWrapCase{"Tabs", "a\tb\tc\td\te", 4, "a\tb\t\r\nc\td\t\r\ne"},
        TWrapCase{"NeverInsideQuotes", "say \"one two three\" now", 10,
                  "say \r\n\"one two three\" \r\nnow"},
        TWrapCase{"NeverInsideTypographicQuotes", "say \u201Cone two three\u201D now", 10,
                  "say \r\n\u201Cone two three\u201D \r\nnow"},
        TWrapCase{"WordLongerThanColumn", "abcdefghijklmno pq", 5, "abcdefghijklmno \r\npq"},
        TWrapCase{"WordLongerThanColumnWithoutBreak", "abcdefghijklmno", 5, "abcdefghijklmno"},
        TWrapCase{"BreakCharactersAfterBreakDropped", "aaaa  - bbbb", 5, "aaaa \r\nbbbb"},
        TWrapCase{"LineBreakAfterBreakDropped", "aaaa bbbb  \r\ncc", 5, "aaaa \r\nbbbb \r\ncc"},
        // Only the paragraph's own break goes: an empty paragraph and a leading tab stay.
        TWrapCase{"EmptyParagraphAndTabAfterBreakKept", "aaaa bbbb  \r\n\r\n\tcc", 5,
                  "aaaa \r\nbbbb \r\n\r\n\tcc"},
        TWrapCase{"NoBreakAddedAtTheEnd", "aaaa bbbb   ", 5, "aaaa \r\nbbbb "},
        TWrapCase{"ExistingBreaksRestartTheColumn", "aaaa\r\nbbbb\r\n", 5, "aaaa\r\nbbbb\r\n"},
        TWrapCase{"CountsCharactersNotBytes",
                  "\u00e4\u00e4\u00e4\u00e4\u00e4 \u00f6\u00f6\u00f6\u00f6\u00f6", 6,
                  "\u00e4\u00e4\u00e4\u00e4\u00e4 \r\n\u00f6\u00f6\u00f6\u00f6\u00f6"},
        // A mark whose partner does not follow in the paragraph is no quote.
        TWrapCase{"UnpairedQuoteIsNoQuote", "\"open quote\r\naaaa bbbb cccc", 10,
                  "\"open \r\nquote\r\naaaa bbbb \r\ncccc"},
        TWrapCase{"InchMarkIsNoQuote", "a 15\" screen and more", 10,
                  "a 15\" \r\nscreen \r\nand more"},
        TWrapCase{"SecondsMarkIsNoQuote", "at 12\u00b032'20\" aaaa bbbb", 10,
                  "at \r\n12\u00b032'20\" \r\naaaa bbbb"},
        TWrapCase{"GershayimIsNoQuote", "\u05ea\u05e0\"\u05da aaaa bbbb", 6,
                  "\u05ea\u05e0\"\u05da \r\naaaa \r\nbbbb"},
        TWrapCase{"GermanQuotesPair", "er sagte \u201eeins zwei\u201c dann mehr", 10,
                  "er sagte \r\n\u201eeins zwei\u201c \r\ndann mehr"},
        TWrapCase{"TwoOpeningMarksAreNoQuote", "\u201ceins\u201c zwei drei vier", 10,
                  "\u201ceins\u201c \r\nzwei drei \r\nvier"},
        TWrapCase{"StraightQuoteInsideAWordClosesNothing", "say \"one tw\"o three\" now", 10,
                  "say \r\n\"one tw\"o three\" \r\nnow"},
        TWrapCase{"ApostropheIsNoQuote", "don't stop me now", 8, "don't \r\nstop me \r\nnow"},
        TWrapCase{"ZeroColumnLeavesText", "aaaa bbbb cccc", 0, "aaaa bbbb cccc"}),
    TCaseName());

// One collapse row: Text passed through CollapseDoubleBreaks must equal Expected.
struct TCollapseCase {
    std::string Name;
    std::string Text;
    std::string Expected;
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TCollapseCase& row, std::ostream* out) {
    *out << row.Name;
}

class CollapseDoubleBreaksTest : public testing::TestWithParam<TCollapseCase> {};

// The rows show a left-to-right pairing. In a run of three breaks, the first two become one and
// the third stays, giving two. Four become two, one per pair. A single break and bare line feeds
// stay as they are.
TEST_P(CollapseDoubleBreaksTest, ReplacesLeftToRight) {
    EXPECT_EQ(CollapseDoubleBreaks(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollapseDoubleBreaksTest,
    testing::Values(TCollapseCase{"SingleBreakStays", "a\r\nb", "a\r\nb"},
                    TCollapseCase{"TwoBecomeOne", "a\r\n\r\nb", "a\r\nb"},
                    TCollapseCase{"ThreeBecomeTwo", "a\r\n\r\n\r\nb", "a\r\n\r\nb"},
                    TCollapseCase{"FourBecomeTwo", "a\r\n\r\n\r\n\r\nb", "a\r\n\r\nb"},
                    TCollapseCase{"LoneLineFeedsUntouched", "a\n\nb", "a\n\nb"}),
    TCaseName());

} // namespace
