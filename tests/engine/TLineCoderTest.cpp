/*
 * Tests that a line coder built from comparison options gives two lines the same code exactly when
 * those options call them equal, and that with nothing left out it codes a line as LineCode does.
 * They also check that IsBlank tells blank lines under each option set, and that IgnoredText and
 * IgnoringText put the ignored options into words. The parameterized suites pair an option set
 * with lines and the expected answer, and TCaseName turns each case's Name into its test name.
 */
#include "TLineCoder.h"

#include "LineCode.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using O = TCompareOptions;
// Option sets are built from pointers to the flag members of TCompareOptions, with O shortening
// them; each set is named for the flags it turns on.
const TCompareOptions AllSpace = Ignoring({&O::IgnoreAllSpace});
const TCompareOptions SpaceChange = Ignoring({&O::IgnoreSpaceChange});
const TCompareOptions Trailing = Ignoring({&O::IgnoreTrailingSpace});
const TCompareOptions Case = Ignoring({&O::IgnoreCase});
const TCompareOptions CaseAndAllSpace = Ignoring({&O::IgnoreCase, &O::IgnoreAllSpace});

struct TLinePair {
    std::string Name;
    TCompareOptions Options;
    std::string Line1;
    std::string Line2;
    // Whether the two lines must share a code under Options.
    bool Equal;
};

class TLineCoderPairs : public testing::TestWithParam<TLinePair> {};

// Two lines have the same code exactly when GNU diff with the same option calls them equal.
TEST_P(TLineCoderPairs, CodesAreEqualExactlyWhenTheOptionsSaySo) {
    const TLinePair& c = GetParam();
    TLineCoder coder(c.Options);
    const std::int32_t code1 = coder.Code(c.Line1);
    const std::int32_t code2 = coder.Code(c.Line2);
    // Only agreement of the codes is compared, not their values, so both directions are tested:
    // lines called equal must share a code and lines called different must not.
    EXPECT_EQ(code1 == code2, c.Equal);
}

const std::string Long(4095, 'x'); // a space run at the end of the coder's first piece

// Only ASCII space, tab, vertical tab, form feed and CR count as white space here; a no-break
// space or em space stays as its bytes. Case is folded for ASCII letters only, so the two bytes of
// a UTF-8 Ä never match those of ä, and Äx against ÄX is equal only through the x. Long places a
// space run right after byte 4095, where the coder's first piece ends; a run split across pieces
// must still count as one change.
INSTANTIATE_TEST_SUITE_P(
    Options, TLineCoderPairs,
    testing::Values(
        TLinePair{"AllSpaceTabAgainstSpace", AllSpace, "a\tb", "a b", true},
        TLinePair{"AllSpaceNoSpaceAtAll", AllSpace, "a b", "ab", true},
        TLinePair{"AllSpaceLeading", AllSpace, " \t a", "a", true},
        TLinePair{"AllSpaceVerticalTabAndFormFeed", AllSpace, "a\v\fb", "ab", true},
        TLinePair{"AllSpaceCarriageReturn", AllSpace, "a\r", "a", true},
        TLinePair{"AllSpaceOtherLetters", AllSpace, "a b", "a c", false},
        TLinePair{"AllSpaceNoBreakSpaceIsNotWhiteSpace", AllSpace,
                  "a\xC2\xA0"
                  "b",
                  "ab", false},
        TLinePair{"AllSpaceEmSpaceIsNotWhiteSpace", AllSpace,
                  "a\xE2\x80\x83"
                  "b",
                  "a b", false},
        TLinePair{"AllSpaceKeepsCase", AllSpace, "A b", "ab", false},
        TLinePair{"AllSpaceWhiteLineIsEmpty", AllSpace, " \t ", "", true},
        TLinePair{"SpaceChangeTabAgainstSpaces", SpaceChange, "a\tb", "a   b", true},
        TLinePair{"SpaceChangeSpaceAgainstNone", SpaceChange, "a b", "ab", false},
        TLinePair{"SpaceChangeLeadingCountsOnce", SpaceChange, " a", "\t\t a", true},
        TLinePair{"SpaceChangeLeadingAgainstNone", SpaceChange, " a", "a", false},
        TLinePair{"SpaceChangeTrailing", SpaceChange, "a \t", "a", true},
        TLinePair{"SpaceChangeCarriageReturnBeforeLineEnd", SpaceChange, "a\r", "a", true},
        TLinePair{"SpaceChangeNoBreakSpace", SpaceChange, "a\xC2\xA0", "a", false},
        TLinePair{"SpaceChangeRunAcrossPieces", SpaceChange, Long + "   \t y", Long + " y", true},
        TLinePair{"SpaceChangeRunAtPieceEndAgainstNone", SpaceChange, Long + " y", Long + "y",
                  false},
        TLinePair{"TrailingSpaceAndTab", Trailing, "a \t", "a", true},
        TLinePair{"TrailingCarriageReturn", Trailing, "a\r", "a", true},
        TLinePair{"TrailingKeepsLeading", Trailing, " a", "a", false},
        TLinePair{"TrailingKeepsInner", Trailing, "a  b", "a b", false},
        TLinePair{"TrailingNoBreakSpace", Trailing, "a\xC2\xA0", "a", false},
        TLinePair{"CaseAscii", Case, "Hello World", "hELLO wORLD", true},
        TLinePair{"CaseKeepsSpace", Case, "a b", "A  B", false},
        TLinePair{"CaseBeyondAsciiIsKept", Case, "\xC3\x84", "\xC3\xA4", false},     // Ä ä
        TLinePair{"CaseDottedCapitalI", Case, "\xC4\xB0", "i", false},               // İ
        TLinePair{"CaseSameBytesBeyondAscii", Case, "\xC3\x84x", "\xC3\x84X", true}, // Äx
        TLinePair{"CaseAndAllSpace", CaseAndAllSpace, "Int X = 1;", "int x=1;", true},
        TLinePair{"NoOptionsTabAgainstSpace", TCompareOptions(), "a\tb", "a b", false}),
    TCaseName());

// With no option, or only -Z on a line without trailing white space, a line is coded as
// LineCode() codes it: the plain path and the options path agree.
TEST(TLineCoder, CodesAsLineCodeWhereNothingIsLeftOut) {
    // Trailing, Case and SpaceChange leave "abc def" unchanged, since it has no capitals, one
    // inner space and nothing trailing, so the options path must give LineCode's result; the empty
    // line codes as 0 under every set.
    for (const TCompareOptions& options : {TCompareOptions(), Trailing, Case, SpaceChange}) {
        TLineCoder coder(options);
        EXPECT_EQ(coder.Code("abc def"), LineCode("abc def"));
        EXPECT_EQ(coder.Code(""), 0);
    }
    // Ignoring all space removes every white byte before coding, so " a b " codes as "ab" and a
    // line of only white space codes as the empty line, 0.
    TLineCoder coder(AllSpace);
    EXPECT_EQ(coder.Code(" a b "), LineCode("ab"));
    EXPECT_EQ(coder.Code(" \t"), 0);
}

struct TBlankCase {
    std::string Name;
    TCompareOptions Options;
    std::string Line;
    bool Blank;
};

class TLineCoderBlank : public testing::TestWithParam<TBlankCase> {};

// GNU diff's -B: an empty line is blank; with a white-space option, a line of white space too.
TEST_P(TLineCoderBlank, TellsBlankLines) {
    const TBlankCase& c = GetParam();
    // IsBlank is static and takes the options, so no coder is needed to ask it.
    EXPECT_EQ(TLineCoder::IsBlank(c.Line, c.Options), c.Blank);
}

// Case alone leaves spaces as text, any one of the three white-space options makes a white-only
// line blank, and a no-break space is never white space.
INSTANTIATE_TEST_SUITE_P(
    Lines, TLineCoderBlank,
    testing::Values(TBlankCase{"EmptyAlone", TCompareOptions(), "", true},
                    TBlankCase{"SpacesAlone", TCompareOptions(), "  ", false},
                    TBlankCase{"SpacesWithCase", Case, " ", false},
                    TBlankCase{"SpacesWithTrailing", Trailing, " \t", true},
                    TBlankCase{"SpacesWithSpaceChange", SpaceChange, "\t", true},
                    TBlankCase{"SpacesWithAllSpace", AllSpace, " \f ", true},
                    TBlankCase{"TextWithAllSpace", AllSpace, " x ", false},
                    TBlankCase{"NoBreakSpaceWithAllSpace", AllSpace, "\xC2\xA0", false}),
    TCaseName());

// The words come in a fixed order, white space then case then blank lines, joined by commas and a
// final "and". The broadest white-space flag set hides the narrower ones: all space over space
// change over trailing. IgnoringText adds "ignoring " in front and stays empty when nothing is
// ignored.
TEST(TCompareOptions, IgnoredTextNamesWhatIsLeftOut) {
    EXPECT_EQ(IgnoredText(TCompareOptions()), "");
    EXPECT_EQ(IgnoredText(AllSpace), "white space");
    TCompareOptions all = CaseAndAllSpace;
    all.IgnoreSpaceChange = true;
    all.IgnoreTrailingSpace = true;
    all.IgnoreBlankLines = true;
    EXPECT_EQ(IgnoredText(all), "white space, case and blank lines");
    TCompareOptions change = SpaceChange;
    change.IgnoreTrailingSpace = true;
    EXPECT_EQ(IgnoredText(change), "changes in white space");
    TCompareOptions trailingCase = Trailing;
    trailingCase.IgnoreCase = true;
    EXPECT_EQ(IgnoredText(trailingCase), "trailing white space and case");
    EXPECT_EQ(IgnoringText(trailingCase), "ignoring trailing white space and case");
    EXPECT_EQ(IgnoringText(TCompareOptions()), "");
}

} // namespace
