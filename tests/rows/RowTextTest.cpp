/*
 * Checks the pure text helpers behind a comparison row: the marker for each line kind, the number
 * shown beside a row, the separators between the two sides of a header, and whether a row starts a
 * new block in each display mode.
 */
#include "RowText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RowMarker, ByKind) {
    using K = TLineKind;
    EXPECT_EQ(RowMarker({K::lkSame, 0, 3, 3}), ' ');
    EXPECT_EQ(RowMarker({K::lkOnly1, 1, 3, 0}), '<');
    EXPECT_EQ(RowMarker({K::lkOnly2, 1, 0, 3}), '>');
    // A changed row has no marker of its own; it takes '<' or '>' from whichever of the last two
    // values is non-zero, just as lkOnly1 and lkOnly2 do.
    EXPECT_EQ(RowMarker({K::lkChanged, 1, 3, 0}), '<'); // file 1's half of a change
    EXPECT_EQ(RowMarker({K::lkChanged, 1, 0, 3}), '>');
    EXPECT_EQ(RowMarker({K::lkFiller, 0, 0, 0}), ' ');
}

TEST(RowNumberText, TextAndDumpOffsets) {
    EXPECT_EQ(RowNumberText(12, false, TBinaryBase::bbHex), "12");
    // A zero number stands for no line on that side and gives empty text, in text form and in dump
    // form alike.
    EXPECT_EQ(RowNumberText(0, false, TBinaryBase::bbHex), "");
    // Dump offsets are the number less one: 497 becomes offset 496, shown as 1F0 in hex and 496 in
    // decimal, and 1 becomes offset 0.
    EXPECT_EQ(RowNumberText(497, true, TBinaryBase::bbHex), "1F0");
    EXPECT_EQ(RowNumberText(497, true, TBinaryBase::bbDecimal), "496");
    EXPECT_EQ(RowNumberText(1, true, TBinaryBase::bbHex), "0");
    EXPECT_EQ(RowNumberText(0, true, TBinaryBase::bbDecimal), "");
    EXPECT_EQ(RowNumberText(2147483647, true, TBinaryBase::bbHex), "7FFFFFFE");
}

TEST(HeaderSeparator, ComparesFirstWithSecond) {
    EXPECT_STREQ(HeaderSeparator(3, 3), "=");
    EXPECT_STREQ(HeaderSeparator(2, 3), "<");
    EXPECT_STREQ(HeaderSeparator(4, 3), ">");
    EXPECT_STREQ(FileSeparator(true), "=");
    EXPECT_STREQ(FileSeparator(false), "<>");
}

TEST(IsBlockBoundary, ByDisplayMode) {
    using K = TLineKind;
    const auto ctx = TDisplayMode::dmContext;
    const struct {
        const char* Name;
        int Current, Previous;
        K CurrentKind, PreviousKind;
        TDisplayMode Mode;
        bool Binary;
        bool Expected;
    } cases[] = {
        {"full never", 20, 6, K::lkSame, K::lkSame, TDisplayMode::dmFull, false, false},
        {"context neighbours", 5, 4, K::lkSame, K::lkSame, ctx, false, false},
        {"context skip", 20, 6, K::lkSame, K::lkSame, ctx, false, true},
        {"context empty partner", 0, 6, K::lkOnly2, K::lkSame, ctx, false, false},
        {"binary next dump line", 17, 1, K::lkSame, K::lkSame, ctx, true, true},
        {"binary width plus one", 18, 1, K::lkSame, K::lkSame, ctx, true, false},
        {"only same kind", 7, 3, K::lkOnly1, K::lkOnly1, TDisplayMode::dmDiffOnly, false, false},
        {"only kind changes", 7, 6, K::lkOnly2, K::lkChanged, TDisplayMode::dmDiffOnly, false,
         true},
    };
    // For text rows in context mode, a row starts a block when its number skips past the previous
    // one plus one, and a row numbered 0 does not; in diff-only mode a change of kind decides,
    // whatever the gap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsBlockBoundary(c.Current, c.Previous, c.CurrentKind, c.PreviousKind, c.Mode,
                                  c.Binary, 16),
                  c.Expected);
    }
}

} // namespace
