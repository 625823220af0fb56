#include "DrawComparison.h"

#include "ComparedPair.h"
#include "InlineMarks.h"
#include "RowInlineCache.h"
#include "TRecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TKind = TCanvasCall::TKind;

const QColor Strong(9, 9, 9);

// The recording canvas measures 6 pixels a character and 10 a row. With an area 600 wide the
// Both view's right column starts at 306; the Combined view's text right of the 12-pixel marker.
class InlineDrawTest : public testing::Test {
protected:
    InlineDrawTest() {
        FRequest.Area = QRect(0, 0, 600, 105);
        FRequest.FixedFont = {QStringLiteral("Courier New"), 8};
        FRequest.Colours = {QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3),
                            QColor(4, 4, 4), QColor(5, 5, 5), QColor(6, 6, 6),
                            QColor(7, 7, 7), QColor(8, 8, 8), Strong};
        FRequest.Inline = FCache.get();
    }

    // The rectangles painted in the strong colour, in drawing order.
    std::vector<QRect> Draw(int topRow = 0) {
        FCanvas.Clear();
        TDrawRows rows{topRow, 0, 0, 0, 0};
        DrawComparison(FCanvas, FModel, FRequest, FWrap, rows);
        std::vector<QRect> strong;
        for (const TCanvasCall& call : FCanvas.CallsOf(TKind::ckFillRect))
            if (call.Colour == Strong)
                strong.push_back(call.Rect);
        return strong;
    }

    TComparedPair FPair;
    TViewChoices FChoices;
    TDisplayModel FModel{FPair.Diff(), FChoices};
    TRecordingCanvas FCanvas{6, 10};
    std::unique_ptr<TInlineCache> FCache = MakeRowInlineCache();
    TDrawRequest FRequest;
    TWrapState FWrap;
};

using TRects = std::vector<QRect>;

TEST_F(InlineDrawTest, BothViewPaintsTheChangedWordOnEachSide) {
    FPair.Compare({"same", "the quick brown fox"}, {"same", "the quick green fox"});
    EXPECT_EQ(Draw(), (TRects{QRect(60, 10, 30, 10), QRect(366, 10, 30, 10)}));
    // The text is written over the strong colour, after it.
    const std::vector<TCanvasCall>& calls = FCanvas.Calls();
    const auto strongAt = std::find_if(calls.begin(), calls.end(),
                                       [](const TCanvasCall& c) { return c.Colour == Strong; });
    const auto text = std::find_if(calls.begin(), calls.end(), [](const TCanvasCall& c) {
        return c.Kind == TKind::ckTextOut && c.Text == QStringLiteral("the quick brown fox");
    });
    EXPECT_LT(strongAt, text);
}

TEST_F(InlineDrawTest, CombinedViewPairsTheKthLinesOfTheBlock) {
    FChoices.ChooseView(TViewKind::vkCombined);
    FPair.Compare({"a one", "b two", "same"}, {"a ONE", "b TWO", "c three", "same"});
    // Rows: "a one", "b two" (file 1), "a ONE", "b TWO" (file 2), then "c three" only in file 2
    // and "same": the third line of file 2 has no partner and no marks.
    EXPECT_EQ(Draw(), (TRects{QRect(24, 0, 18, 10), QRect(24, 10, 18, 10), QRect(24, 20, 18, 10),
                              QRect(24, 30, 18, 10)}));
}

TEST_F(InlineDrawTest, SwitchedOffDrawsChangedRowsWhole) {
    FPair.Compare({"the quick brown fox"}, {"the quick green fox"});
    ASSERT_FALSE(Draw().empty());
    const std::vector<TCanvasCall> withMarks = FCanvas.Calls();
    FRequest.Inline = nullptr;
    EXPECT_TRUE(Draw().empty());
    // Everything else is drawn as with the marks.
    std::vector<TCanvasCall> without = FCanvas.Calls();
    std::vector<TCanvasCall> others;
    for (const TCanvasCall& call : withMarks)
        if (call.Colour != Strong)
            others.push_back(call);
    EXPECT_EQ(others, without);
}

TEST_F(InlineDrawTest, TabsMoveTheMarksAsTheyMoveTheText) {
    FPair.Compare({"\tint x;"}, {"\tlong x;"});
    EXPECT_EQ(Draw(), (TRects{QRect(48, 0, 18, 10), QRect(354, 0, 24, 10)}));
    FRequest.ExpandTabs = false;
    EXPECT_EQ(Draw(), (TRects{QRect(6, 0, 18, 10), QRect(312, 0, 24, 10)}));
}

TEST_F(InlineDrawTest, HorizontalScrollingShiftsTheMarksAndClipsThemToTheColumn) {
    FPair.Compare({"the quick brown fox"}, {"the quick green fox"});
    FRequest.HorizontalOffset = 70; // "brown" now starts 10 pixels left of the column
    EXPECT_EQ(Draw(), (TRects{QRect(0, 0, 20, 10), QRect(306, 0, 20, 10)}));
}

TEST_F(InlineDrawTest, BytesThatAreNotUtf8CountOneCharacterEach) {
    FPair.Compare({"caf\xE9 au lait"}, {"caf\xE9 au vin"});
    EXPECT_EQ(Draw(), (TRects{QRect(48, 0, 24, 10), QRect(354, 0, 18, 10)}));
}

TEST_F(InlineDrawTest, CharactersOutsideTheBasicPlaneTakeTheirFullWidth) {
    // U+1D11E takes two UTF-16 units, each 6 pixels wide on the recording canvas.
    FPair.Compare({"\xF0\x9D\x84\x9E x"}, {"\xF0\x9D\x84\x9E y"});
    EXPECT_EQ(Draw(), (TRects{QRect(18, 0, 6, 10), QRect(324, 0, 6, 10)}));
}

TEST_F(InlineDrawTest, WrappedRowsOnPaperMarkTheirOwnPart) {
    // A column of 294 pixels holds 49 characters; the changed word starts at character 52.
    const std::string head(51, 'a');
    FPair.Compare({head + " xyz end"}, {head + " qrs end"});
    FRequest.Wrap = true;
    EXPECT_EQ(Draw(), (TRects{QRect(18, 10, 18, 10), QRect(324, 10, 18, 10)}));
}

TEST_F(InlineDrawTest, LinesOverTheCapStayWhollyChanged) {
    FChoices.ChooseView(TViewKind::vkCombined);
    const std::string longLine(5000, 'x');
    FPair.Compare({longLine + "a"}, {longLine + "b"});
    EXPECT_TRUE(Draw().empty());
}

} // namespace
