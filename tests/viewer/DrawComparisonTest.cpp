/*
 * Drives DrawComparison with a recording canvas to check what it paints in each view, mode and
 * wrap setting. Each test compares a pair, sets choices and request fields, calls Draw, then finds
 * the recorded text, fill and line calls by position. TDrawRows goes in with the rows asked for
 * and comes back with the rows drawn, rows a page, column width and widest line. FWrap persists
 * between calls, so a row cut off by the bottom of the area can continue in the next call.
 */
#include "DrawComparison.h"

#include "ComparedPair.h"
#include "TRecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TKind = TCanvasCall::TKind;

// The recording canvas measures 6 pixels a character and 10 a row; at 96 dots per inch design
// pixels are screen pixels, so with an area 600 wide: Both view column 294, divider at 297,
// number gutter 42; Combined view marker 12, gutter 84.
class DrawComparisonTest : public testing::Test {
protected:
    // Each of the nine colours has a distinct grey value, so a recorded fill can be matched to its
    // role. 96 dots per inch lets the pixel figures in the class comment hold unscaled.
    DrawComparisonTest() {
        FRequest.Area = QRect(0, 0, 600, 105);
        FRequest.ProportionalFont = {QStringLiteral("Arial"), 9};
        FRequest.FixedFont = {QStringLiteral("Courier New"), 8};
        FRequest.Colours = {QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3),
                            QColor(4, 4, 4), QColor(5, 5, 5), QColor(6, 6, 6),
                            QColor(7, 7, 7), QColor(8, 8, 8), QColor(9, 9, 9)};
        FRequest.ScreenDotsPerInch = 96;
    }

    // The canvas is cleared first, so each call's records stand alone. The three trailing fields
    // start at zero and are filled in by DrawComparison.
    TDrawRows Draw(int topRow, int lastRow = 0) {
        FCanvas.Clear();
        TDrawRows rows{topRow, lastRow, 0, 0, 0};
        DrawComparison(FCanvas, FModel, FRequest, FWrap, rows);
        return rows;
    }

    std::vector<TCanvasCall> Texts() const { return FCanvas.CallsOf(TKind::ckTextOut); }
    // Text written at this y whose clip starts at x.
    const TCanvasCall* TextAt(int x, int y) const {
        for (const TCanvasCall& call : FCanvas.Calls())
            if (call.Kind == TKind::ckTextOut && call.Rect.left() == x && call.Y1 == y)
                return &call;
        return nullptr;
    }
    // Skips the first fill of the whole area, which would otherwise match at (0, 0) before any row
    // fill.
    const TCanvasCall* FillAt(int x, int y) const {
        for (const TCanvasCall& call : FCanvas.Calls())
            if (call.Kind == TKind::ckFillRect && call.Rect.left() == x && call.Rect.top() == y &&
                call.Rect != FRequest.Area)
                return &call;
        return nullptr;
    }
    // Horizontal lines are the separators between rows; vertical lines are dividers and gutter
    // edges.
    std::vector<int> SeparatorYs() const {
        std::vector<int> ys;
        for (const TCanvasCall& call : FCanvas.CallsOf(TKind::ckLine))
            if (call.Y1 == call.Y2)
                ys.push_back(call.Y1);
        return ys;
    }
    std::vector<int> VerticalXs() const {
        std::vector<int> xs;
        for (const TCanvasCall& call : FCanvas.CallsOf(TKind::ckLine))
            if (call.X1 == call.X2)
                xs.push_back(call.X1);
        // Sorted, so the checks do not depend on the order in which the lines are drawn.
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    TComparedPair FPair;
    TViewChoices FChoices;
    TDisplayModel FModel{FPair.Diff(), FChoices};
    TRecordingCanvas FCanvas{6, 10};
    TDrawRequest FRequest;
    TWrapState FWrap;
};

// With 10-pixel rows, the count is the whole rows, less one when under 5 pixels are left, but
// never below zero. 105 gives 10 whole rows with 5 left, so 10. 104 leaves 4, so 9. 100 leaves 0,
// so 9. 0 gives 0.
TEST(RowsPerPage, WholeRowsLessOneWhenUnderHalfARowIsLeft) {
    const struct {
        int Height;
        int Expected;
    } cases[] = {{105, 10}, {104, 9}, {100, 9}, {15, 1}, {14, 0}, {4, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Height);
        EXPECT_EQ(RowsPerPage(c.Height, 10), c.Expected);
    }
}

TEST_F(DrawComparisonTest, AskingForTheLastRowsFillsTheLastPage) {
    FPair.Compare(TComparedPair::NumberedLines(100), TComparedPair::NumberedLines(100));
    const TDrawRows rows = Draw(95);
    EXPECT_EQ(rows.RowsPerPage, 10);
    EXPECT_EQ(rows.TopRow, 90);
    EXPECT_EQ(rows.LastRow, 99);
    ASSERT_NE(TextAt(0, 0), nullptr);
    EXPECT_EQ(TextAt(0, 0)->Text, QStringLiteral("line 91"));
    ASSERT_NE(TextAt(0, 90), nullptr);
    EXPECT_EQ(TextAt(0, 90)->Text, QStringLiteral("line 100"));
}

// Only three rows exist, so the top asked for (2) is pulled back to 0.
TEST_F(DrawComparisonTest, FewerRowsThanTheAreaHoldsStartAtTheTop) {
    FPair.Compare({"a", "b", "c"}, {"a", "b", "c"});
    const TDrawRows rows = Draw(2);
    EXPECT_EQ(rows.TopRow, 0);
    EXPECT_EQ(rows.LastRow, 2);
    // The whole area is filled with the background first; only three rows of text follow.
    const TCanvasCall first = FCanvas.CallsOf(TKind::ckFillRect).front();
    EXPECT_EQ(first.Rect, FRequest.Area);
    EXPECT_EQ(first.Colour, FRequest.Colours.Background);
    EXPECT_EQ(TextAt(0, 30), nullptr);
}

// In wrap mode the top is not moved back; drawing stops at the last row, 99.
TEST_F(DrawComparisonTest, WrapModeKeepsTheTopRowAsked) {
    FPair.Compare(TComparedPair::NumberedLines(100), TComparedPair::NumberedLines(100));
    FRequest.Wrap = true;
    const TDrawRows rows = Draw(95);
    EXPECT_EQ(rows.TopRow, 95);
    EXPECT_EQ(rows.LastRow, 99);
}

// Differences Only on identical files leaves an empty list. The last row asked for is returned
// unchanged, and no text is drawn, only the gutter edges at 40 and 346 and the divider at 297.
TEST_F(DrawComparisonTest, EmptyListDrawsBackgroundAndDividerOnly) {
    FPair.Compare({"a", "b"}, {"a", "b"});
    FChoices.ChooseDisplayMode(TDisplayMode::dmDiffOnly);
    FChoices.LineNos = true;
    const TDrawRows rows = Draw(0, 7);
    EXPECT_EQ(rows.LastRow, 7);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(VerticalXs(), (std::vector<int>{40, 297, 346}));
}

// Both view: each column is 294 pixels, and line numbers take 42 of them, leaving 252. The right
// gutter's edge is at 306 + 40 = 346. Combined: 600 less the 12-pixel marker, less a further 84
// for the two number gutters. There is one gutter line at 82 and no divider.
TEST_F(DrawComparisonTest, ColumnsAndGutterLines) {
    FPair.Compare({"a"}, {"b"});
    FChoices.LineNos = true;
    TDrawRows rows = Draw(0);
    EXPECT_EQ(rows.ColumnWidth, 294 - 42);
    EXPECT_EQ(VerticalXs(), (std::vector<int>{40, 297, 346}));

    FChoices.LineNos = false;
    rows = Draw(0);
    EXPECT_EQ(rows.ColumnWidth, 294);
    EXPECT_EQ(VerticalXs(), (std::vector<int>{297}));

    FChoices.ChooseView(TViewKind::vkCombined);
    rows = Draw(0);
    EXPECT_EQ(rows.ColumnWidth, 600 - 12);
    EXPECT_TRUE(VerticalXs().empty());

    FChoices.LineNos = true;
    rows = Draw(0);
    EXPECT_EQ(rows.ColumnWidth, 600 - 12 - 84);
    EXPECT_EQ(VerticalXs(), (std::vector<int>{82}));
}

// The right gutter runs from 306 to 348. The one-character number "2" ends 3 pixels inside it, so
// X1 = 348 - 6 - 3 = 339. The file-2 fill reaches the area's right edge at 600.
TEST_F(DrawComparisonTest, ALineOnlyInFile2HasAPlainEmptyPartner) {
    FPair.Compare({"a"}, {"a", "new"});
    FChoices.LineNos = true;
    Draw(0);
    // Row 1 at y = 10: the left gutter is empty on the plain background.
    const TCanvasCall* leftGutter = TextAt(0, 10);
    ASSERT_NE(leftGutter, nullptr);
    EXPECT_EQ(leftGutter->Text, QString());
    EXPECT_EQ(FillAt(0, 10)->Colour, FRequest.Colours.Background);
    EXPECT_EQ(FillAt(42, 10)->Colour, FRequest.Colours.Background);
    // The right side: number "2" right-aligned 3 pixels inside its gutter, text in file-2 colours.
    const TCanvasCall* rightGutter = TextAt(306, 10);
    ASSERT_NE(rightGutter, nullptr);
    EXPECT_EQ(rightGutter->Text, QStringLiteral("2"));
    EXPECT_EQ(rightGutter->X1, 348 - 6 - 3);
    EXPECT_EQ(FillAt(348, 10)->Colour, FRequest.Colours.Background2);
    EXPECT_EQ(TextAt(348, 10)->Text, QStringLiteral("new"));
    EXPECT_EQ(TextAt(348, 10)->Colour, FRequest.Colours.Text2);
    EXPECT_EQ(FillAt(348, 10)->Rect.right() + 1, 600);
}

// Markers: " " for same rows, "<" for file-1 lines and ">" for file-2 lines. Changed rows use
// BackgroundC, and a line only in file 1 uses Background1. The gutter at x 0 shows file-1 numbers
// and the one at 42 file-2 numbers, each empty where the row has no line on that side.
TEST_F(DrawComparisonTest, CombinedMarkersAndColoursFollowTheKind) {
    FPair.Compare({"same", "old", "gone"}, {"same", "new"});
    FChoices.ChooseView(TViewKind::vkCombined);
    FChoices.LineNos = true;
    Draw(0);
    // Rows: same, changed (file 1), changed (file 2), only in file 1... as the lists have them.
    const struct {
        int Y;
        QString Marker;
        QColor Background;
        QString Number1;
        QString Number2;
    } rows[] = {
        {0, QStringLiteral(" "), FRequest.Colours.Background, QStringLiteral("1"),
         QStringLiteral("1")},
        {10, QStringLiteral("<"), FRequest.Colours.BackgroundC, QStringLiteral("2"), QString()},
        {20, QStringLiteral(">"), FRequest.Colours.BackgroundC, QString(), QStringLiteral("2")},
        {30, QStringLiteral("<"), FRequest.Colours.Background1, QStringLiteral("3"), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Y);
        ASSERT_NE(TextAt(84, row.Y), nullptr);
        EXPECT_EQ(TextAt(84, row.Y)->Text, row.Marker);
        EXPECT_EQ(FillAt(84, row.Y)->Colour, row.Background);
        EXPECT_EQ(TextAt(0, row.Y)->Text, row.Number1);
        EXPECT_EQ(TextAt(42, row.Y)->Text, row.Number2);
    }
}

TEST_F(DrawComparisonTest, ContextSeparatorWhereLinesAreSkipped) {
    std::vector<std::string> two = TComparedPair::NumberedLines(30);
    two[7] = "changed 8";
    two[21] = "changed 22";
    FPair.Compare(TComparedPair::NumberedLines(30), two, 2);
    FChoices.ChooseDisplayMode(TDisplayMode::dmContext);
    ASSERT_EQ(FModel.RowCount(), 10); // lines 6-10 and 20-24
    ASSERT_EQ(FModel.LeftRowInfo(5).LineNo, 20);
    Draw(0);
    EXPECT_EQ(SeparatorYs(), (std::vector<int>{50}));

    FChoices.ChooseView(TViewKind::vkCombined);
    Draw(0);
    EXPECT_EQ(SeparatorYs(), (std::vector<int>{60})); // the changes take two rows each

    FChoices.ChooseDisplayMode(TDisplayMode::dmFull);
    Draw(0);
    EXPECT_TRUE(SeparatorYs().empty());
}

// The rows are changed, only2 and only2, so the single separator falls where the kind changes,
// between rows 0 and 1 at y 10.
TEST_F(DrawComparisonTest, DifferencesOnlySeparatorWhereTheKindChanges) {
    FPair.Compare({"a", "b", "c"}, {"a", "B", "c", "f", "g"});
    FChoices.ChooseDisplayMode(TDisplayMode::dmDiffOnly);
    ASSERT_EQ(FModel.RowCount(), 3); // changed, only2, only2
    Draw(0);
    EXPECT_EQ(SeparatorYs(), (std::vector<int>{10}));
}

// The difference at byte 496 starts a dump line there, and its offset shows as hex "1F0" (496).
// Switching the base without comparing again changes only the drawn number.
TEST_F(DrawComparisonTest, DumpRowsShowTheirOffsetInTheCurrentBase) {
    std::string one(512, 'a');
    std::string two = one;
    two[496] = 'b'; // dump lines start afresh where a difference starts
    FPair.CompareBinary(one, two);
    FChoices.LineNos = true;
    FChoices.ChooseDisplayMode(TDisplayMode::dmDiffOnly);
    Draw(0);
    ASSERT_NE(TextAt(0, 0), nullptr);
    EXPECT_EQ(TextAt(0, 0)->Text, QStringLiteral("1F0"));
    FPair.Diff().SetBinaryBase(TBinaryBase::bbDecimal); // read at drawing time
    Draw(0);
    EXPECT_EQ(TextAt(0, 0)->Text, QStringLiteral("496"));
}

// The first draw shows spaces even though the fixture never sets ExpandTabs; the test then turns
// it off to get the raw tab.
TEST_F(DrawComparisonTest, TabsAreExpandedOnlyWhenAsked) {
    FPair.Compare({"ab\tc", "\tx"}, {"ab\tc", "\tx"});
    Draw(0);
    EXPECT_EQ(TextAt(0, 0)->Text, QStringLiteral("ab      c"));
    EXPECT_EQ(TextAt(0, 10)->Text, QStringLiteral("        x"));
    FRequest.ExpandTabs = false;
    Draw(0);
    EXPECT_EQ(TextAt(0, 0)->Text, QStringLiteral("ab\tc"));
}

// 60 characters × 6 pixels gives WidestLine 360. An offset of 20 moves the text to x -20, while
// the clip stays the left column, from 0 to 294.
TEST_F(DrawComparisonTest, ClipModeShiftsTextByTheOffsetAndMeasuresTheWidestLine) {
    FPair.Compare({"short", std::string(60, 'w')}, {"short", "tiny"});
    FRequest.HorizontalOffset = 20;
    const TDrawRows rows = Draw(0);
    EXPECT_EQ(rows.WidestLine, 360);
    const TCanvasCall* text = TextAt(0, 10);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->X1, -20);
    EXPECT_EQ(text->Rect, QRect(0, 10, 294, 10));
    EXPECT_EQ(text->Text.size(), 60);
}

// The fixed font is used until the proportional font is chosen.
TEST_F(DrawComparisonTest, FontFollowsTheChoice) {
    FPair.Compare({"a"}, {"a"});
    Draw(0);
    EXPECT_EQ(FCanvas.FontFace(), QStringLiteral("Courier New"));
    FChoices.ChooseFont(true);
    Draw(0);
    EXPECT_EQ(FCanvas.FontFace(), QStringLiteral("Arial"));
    EXPECT_EQ(FCanvas.FontSize(), 9);
}

// Both view with line numbers: 42 characters fit in a column of 252 pixels.
TEST_F(DrawComparisonTest, WrapModeContinuesALongRowOnTheNextPhysicalLine) {
    // The 84-character line needs two physical lines of 42. A 35-pixel area holds three physical
    // lines, so row 1 ("next") takes the third. The short right side leaves its second line empty.
    // Since every row finished, FWrap ends empty.
    const std::string longLine = std::string(42, 'L') + std::string(42, 'M');
    FPair.Compare({longLine, "next"}, {"short", "next"});
    FChoices.LineNos = true;
    FRequest.Wrap = true;
    FRequest.Area = QRect(0, 0, 600, 35); // three physical lines
    const TDrawRows rows = Draw(0);
    EXPECT_EQ(rows.LastRow, 1);
    EXPECT_EQ(TextAt(42, 0)->Text, QString(42, QLatin1Char('L')));
    EXPECT_EQ(TextAt(42, 10)->Text, QString(42, QLatin1Char('M')));
    EXPECT_EQ(TextAt(348, 0)->Text, QStringLiteral("short"));
    EXPECT_EQ(TextAt(348, 10)->Text, QString());
    EXPECT_EQ(TextAt(42, 20)->Text, QStringLiteral("next"));
    // Both physical lines of the row carry its numbers and its colours.
    EXPECT_EQ(TextAt(0, 0)->Text, QStringLiteral("1"));
    EXPECT_EQ(TextAt(0, 10)->Text, QStringLiteral("1"));
    EXPECT_EQ(TextAt(306, 10)->Text, QStringLiteral("1"));
    EXPECT_EQ(FillAt(42, 10)->Colour, FRequest.Colours.BackgroundC);
    EXPECT_EQ(FWrap, TWrapState{});
}

// Without line numbers, 294 / 6 = 49 characters fit, so the 59-character line breaks after 49. A
// 15-pixel area holds one physical line, so the row stops unfinished on both sides, at offset 49.
TEST_F(DrawComparisonTest, WrapStateCarriesARowIntoTheNextCall) {
    const std::string longLine = std::string(49, 'L') + std::string(10, 'M');
    FPair.Compare({longLine, "next"}, {longLine, "next"});
    FRequest.Wrap = true;
    FRequest.Area = QRect(0, 0, 600, 15); // one physical line a call
    TDrawRows rows = Draw(0);
    EXPECT_EQ(rows.LastRow, 0);
    EXPECT_TRUE(FWrap.LeftUnfinished);
    EXPECT_TRUE(FWrap.RightUnfinished);
    EXPECT_EQ(FWrap.LeftOffset, 49);

    // Drawing the same row again resumes from FWrap: the remaining 10 Ms come first and the wrap
    // state clears. The following call then starts at the next row.
    rows = Draw(rows.LastRow, rows.LastRow);
    EXPECT_EQ(TextAt(0, 0)->Text, QString(10, QLatin1Char('M')));
    EXPECT_EQ(FWrap, TWrapState{});
    rows = Draw(rows.LastRow + 1, rows.LastRow);
    EXPECT_EQ(TextAt(0, 0)->Text, QStringLiteral("next"));
}

// Even when no character fits, each physical line takes at least one character. "abc" therefore
// ends with "c" at y 20, and nothing is drawn below it.
TEST_F(DrawComparisonTest, WrapModeMakesProgressWhenNoCharacterFits) {
    FPair.Compare({"abc"}, {"abc"});
    FRequest.Wrap = true;
    FRequest.Area = QRect(0, 0, 14, 105); // a column narrower than one character
    const TDrawRows rows = Draw(0);
    EXPECT_EQ(rows.LastRow, 0);
    EXPECT_EQ(TextAt(0, 20)->Text, QStringLiteral("c"));
    EXPECT_EQ(TextAt(0, 30), nullptr);
}

// At 6 pixels a character, 20 holds 3 (18 pixels), 36 exactly 6, and 5 none. In the last case, 12
// pixels would reach into the two-unit character, and the pair is never split, so only "a" counts.
TEST(FitCount, LargestPrefixThatFits) {
    TRecordingCanvas canvas(6, 10);
    EXPECT_EQ(FitCount(canvas, QStringLiteral("abcdef"), 20), 3);
    EXPECT_EQ(FitCount(canvas, QStringLiteral("abcdef"), 36), 6);
    EXPECT_EQ(FitCount(canvas, QStringLiteral("abcdef"), 5), 0);
    EXPECT_EQ(FitCount(canvas, QString(), 50), 0);
    // "a" and a character outside the basic plane (two units): the pair is not split.
    EXPECT_EQ(FitCount(canvas, QStringLiteral(u"a\U0001F600b"), 12), 1);
}

} // namespace
