/*
 * Drives TDiffView through its key, wheel, mouse, scroll-bar, find and menu-command entry points
 * on comparisons made by TComparedPair. Each test checks the resulting top, last and cursor rows,
 * the scroll bar states and the recorded painting. A pair is opened with Compare followed by
 * ShowComparisonResult, and the tests then read TDiffView's State() directly. Some tests write the
 * cursor row there before calling RedrawView or DrawCursorRow, so the next action starts from a
 * known place. Callbacks set in the fixture keep the latest cursor status and command states for
 * the tests to inspect.
 */
#include "TDiffView.h"

#include "ComparedPair.h"
#include "DisplayText.h"
#include "TRecordingCanvas.h"

#include "BusyState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text area 800 wide and 105 high under a 97-pixel header: with 10-pixel rows it holds 10 rows.
class Navigation : public testing::Test {
protected:
    // SetPairOpened(true) with no comparison yet lets tests see how keys, commands and painting
    // behave before any result exists.
    Navigation() {
        FView.SetPairOpened(true);
        FView.SetScreenDotsPerInch(96);
        FView.OnStatus = [this](const TCursorStatus& status) { FStatus = status; };
        FView.OnCommandStates = [this](const TCommandStates& states) { FStates = states; };
        FView.State().FAreaWidth = 800;
        // 97 and 105 are the header and text heights noted above; the width is passed as 800 plus
        // 16, the same width + 16 that paintedAt gives FormResize.
        FView.SetGeometry({97, 816, 105, 16});
    }

    void Open(const std::vector<std::string>& one, const std::vector<std::string>& two) {
        FPair.Compare(one, two);
        FView.ShowComparisonResult();
    }
    void OpenNumbered(int lines) {
        Open(TComparedPair::NumberedLines(lines), TComparedPair::NumberedLines(lines));
    }
    void Key(int key, bool ctrl = false) { FView.FormKeyDown(key, ctrl); }
    int Top() const { return FView.State().FTopRow; }
    int Last() const { return FView.State().FLastRow; }
    // A reference, so tests can place the cursor in the view's state without a redraw; ShowFrom
    // follows it with RedrawView when the page must match.
    int& Cursor() { return FView.State().FCursorRow; }
    void ShowFrom(int top, int cursor) {
        Cursor() = cursor;
        FView.RedrawView(top);
    }

    // Declared before FView, which is built from references to all three, so they are constructed
    // first and destroyed after it.
    TComparedPair FPair;
    TViewSettings FSettings;
    // Each character measures 6 pixels wide and each row 10 high, giving the 10-row page and the
    // 1200-pixel width of 200 characters.
    TRecordingCanvas FMeasure{6, 10};
    TDiffView FView{FPair.Diff(), FSettings, FMeasure};
    TCursorStatus FStatus;
    TCommandStates FStates;
};

TEST_F(Navigation, UpOnTheFirstRowAndDownOnTheLastDoNothing) {
    OpenNumbered(100);
    Key(Qt::Key_Up);
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(Top(), 0);
    Key(Qt::Key_End, true);
    Key(Qt::Key_Down);
    EXPECT_EQ(Cursor(), 99);
    // With 100 rows and 10 per page the last page starts at 90, so Down on row 99 leaves both
    // where Ctrl+End put them.
    EXPECT_EQ(Top(), 90);
}

TEST_F(Navigation, ArrowsScrollOneRowWhenTheCursorLeavesThePage) {
    OpenNumbered(100);
    ShowFrom(5, 5);
    Key(Qt::Key_Up);
    EXPECT_EQ(Cursor(), 4);
    EXPECT_EQ(Top(), 4);
    ShowFrom(0, 9);
    Key(Qt::Key_Down);
    EXPECT_EQ(Cursor(), 10);
    // Row 10 is one past the page 0 to 9, so the page scrolls by exactly one row.
    EXPECT_EQ(Top(), 1);
    Key(Qt::Key_Down, true); // Ctrl changes nothing for the arrows
    EXPECT_EQ(Cursor(), 11);
    EXPECT_EQ(Top(), 2);
}

TEST_F(Navigation, PageDownTakesTheCursorAlong) {
    OpenNumbered(100);
    ShowFrom(5, 7);
    // The last row drawn is the top 5 plus 10 rows, minus one.
    ASSERT_EQ(Last(), 14);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Top(), 15);
    EXPECT_EQ(Last(), 24);
    // PageDown starts the next page just after the old last row and keeps the cursor two rows
    // below the top, so 7 becomes 17.
    EXPECT_EQ(Cursor(), 17);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Top(), 5);
    EXPECT_EQ(Cursor(), 7);
}

TEST_F(Navigation, PageKeysChangeNothingWhenEverythingFits) {
    OpenNumbered(8);
    Cursor() = 3;
    // Eight rows fit in the ten-row page, so neither page key scrolls or moves the cursor.
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(Cursor(), 3);
}

TEST_F(Navigation, CtrlEndAndCtrlHome) {
    OpenNumbered(100);
    Key(Qt::Key_End, true);
    EXPECT_EQ(Top(), 90);
    EXPECT_EQ(Last(), 99);
    EXPECT_EQ(Cursor(), 99);
    EXPECT_EQ(FView.VerticalBar().Position, 90);
    Key(Qt::Key_Home, true);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(Cursor(), 0);
}

TEST_F(Navigation, KeysOnAnEmptyListLeaveTheCursorOnRowZero) {
    OpenNumbered(5);
    // Diff-only mode on two identical files leaves no rows at all.
    FView.act_diff_onlyExecute();
    ASSERT_EQ(FView.Model().RowCount(), 0);
    for (const int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End})
        Key(key, true);
    FView.act_next_diffExecute();
    FView.act_prev_diffExecute();
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(FView.State().FDrawnCursorRow, -1);
}

TEST_F(Navigation, HomeEndLeftRightMoveTheHorizontalOffset) {
    Open({"a", std::string(200, 'w')}, {"a", "b"});
    // Widest line 1200 pixels, column 394: the offset runs from 0 to 806.
    Key(Qt::Key_End);
    EXPECT_EQ(FView.HorizontalBar().Position, 806);
    // Left and Right move the offset one pixel per press; Home and End jump to the ends of the
    // range.
    Key(Qt::Key_Left);
    EXPECT_EQ(FView.HorizontalBar().Position, 805);
    Key(Qt::Key_Home);
    EXPECT_EQ(FView.HorizontalBar().Position, 0);
    Key(Qt::Key_Right);
    EXPECT_EQ(FView.HorizontalBar().Position, 1);
}

// Widening after End keeps the offset within the new range: the text is painted as if it had
// never been scrolled once everything fits, and Home has nothing left to undo.
TEST_F(Navigation, WideningKeepsTheHorizontalOffsetInItsRange) {
    Open({"a", std::string(200, 'w')}, {"a", "b"});
    // Resizes to the given width, paints into a fresh canvas with the same measures and returns
    // only the text calls, whose X1 shows the horizontal offset in use.
    const auto paintedAt = [this](int width) {
        FView.FormResize(width, {97, width + 16, 105, 16});
        TRecordingCanvas canvas{6, 10};
        FView.Paint(canvas);
        return canvas.CallsOf(TCanvasCall::TKind::ckTextOut);
    };
    Key(Qt::Key_Home);
    const auto neverScrolled = paintedAt(3000);
    paintedAt(800);
    Key(Qt::Key_End);
    ASSERT_EQ(FView.HorizontalBar().Position, 806);
    // At 1300 wide the range is shorter than 806, so the position is cut down to the new maximum
    // rather than left past it.
    paintedAt(1300);
    EXPECT_EQ(FView.HorizontalBar().Position, FView.HorizontalBar().MaxPosition());
    const auto widened = paintedAt(3000);
    EXPECT_FALSE(FView.HorizontalBar().Enabled);
    EXPECT_EQ(FView.HorizontalBar().Position, 0);
    // The same text calls at the same x positions as before any scrolling show that the offset
    // left nothing behind.
    ASSERT_EQ(widened.size(), neverScrolled.size());
    for (std::size_t i = 0; i < widened.size(); ++i)
        EXPECT_EQ(widened[i].X1, neverScrolled[i].X1) << widened[i].Text.toStdString();
}

// Neither the pictures nor the empty view after a cancelled comparison keep the thumbs of the
// text shown before.
TEST_F(Navigation, PicturesAndAnEmptyViewKeepNoScrollThumb) {
    Open({"a", std::string(200, 'w')}, {"a", "b"});
    Key(Qt::Key_End);
    ASSERT_TRUE(FView.HorizontalBar().Enabled);
    int applied = 0;
    // Counts each time the view sends out its scroll bar states, to show that switching to
    // pictures reports the reset bar.
    FView.OnScrollBars = [&applied] { ++applied; };
    FView.SetPictureShown(true);
    FView.RedrawView(0);
    EXPECT_FALSE(FView.HorizontalBar().Enabled);
    EXPECT_EQ(FView.HorizontalBar().Position, 0);
    EXPECT_GT(applied, 0);

    FView.SetPictureShown(false);
    FView.RedrawView(0);
    Key(Qt::Key_End);
    ASSERT_TRUE(FView.HorizontalBar().Enabled);
    FPair.Diff().ClearResults(); // what a cancelled comparison leaves
    // With the results cleared, redrawing disables both bars and returns the horizontal position
    // to 0.
    FView.RedrawView(0);
    EXPECT_FALSE(FView.HorizontalBar().Enabled);
    EXPECT_EQ(FView.HorizontalBar().Position, 0);
    EXPECT_FALSE(FView.VerticalBar().Enabled);
}

TEST_F(Navigation, KeysWaitForAResultButEscapeAlwaysCancels) {
    // Before any result is shown, FormKeyDown and FormMouseWheel return false, yet Escape still
    // returns true.
    EXPECT_FALSE(FView.FormKeyDown(Qt::Key_Down, false));
    EXPECT_FALSE(FView.FormMouseWheel(false, -120));
    EXPECT_TRUE(FView.FormKeyDown(Qt::Key_Escape, false));
    EXPECT_EQ(Cursor(), 0);
}

TEST_F(Navigation, WheelScrollsThreeRowsOrAPageAndLeavesTheCursor) {
    OpenNumbered(100);
    // A delta of -120 scrolls three rows down, and with the first argument true even -1 scrolls a
    // whole page of 10. +120 scrolls three back up, and the cursor stays on row 0 off the page.
    EXPECT_TRUE(FView.FormMouseWheel(false, -120));
    EXPECT_EQ(Top(), 3);
    EXPECT_TRUE(FView.FormMouseWheel(true, -1));
    EXPECT_EQ(Top(), 13);
    EXPECT_TRUE(FView.FormMouseWheel(false, 120));
    EXPECT_EQ(Top(), 10);
    EXPECT_EQ(Cursor(), 0);
}

TEST_F(Navigation, ClickPicksTheRowUnderTheMouse) {
    Open({"a", "b", "c"}, {"a", "b", "c"});
    // Rows start below the 97-pixel header; y 15 into the text area falls in the second 10-pixel
    // row.
    FView.FormMouseDown(97 + 15);
    EXPECT_EQ(Cursor(), 1);
    // y 80 would be row 8, past the third and last row, so the last row is chosen.
    FView.FormMouseDown(97 + 80); // below the last row drawn
    EXPECT_EQ(Cursor(), 2);
    FView.FormMouseDown(50); // on the header
    EXPECT_EQ(Cursor(), 2);
}

// Both view: s1 | a b -> A B C D (two changed pairs, then two lines only in file 2) | s2 s3 |
// x -> X | s4.
class TouchingRuns : public Navigation {
protected:
    void SetUp() override {
        // Rows 1 and 2 pair a/A and b/B, rows 3 and 4 hold C and D from file 2 only, row 7 pairs
        // x/X; rows 0, 5, 6 and 8 are alike.
        Open({"s1", "a", "b", "s2", "s3", "x", "s4"},
             {"s1", "A", "B", "C", "D", "s2", "s3", "X", "s4"});
        ASSERT_EQ(FView.Model().RowCount(), 9);
        ASSERT_EQ(FView.Model().LeftRowInfo(3).Kind, TLineKind::lkOnly2);
    }
};

TEST_F(TouchingRuns, NextDifferenceStopsAtTheFirstRowOfEachRun) {
    std::vector<int> stops;
    for (int i = 0; i < 4; ++i) {
        FView.act_next_diffExecute();
        stops.push_back(Cursor());
    }
    // The touching runs at 1-2 and 3-4 give two stops; with no difference after row 7 the cursor
    // stays there.
    EXPECT_EQ(stops, (std::vector<int>{1, 3, 7, 7}));
}

TEST_F(TouchingRuns, PreviousDifferenceGoesToTheTopOfEachRun) {
    Cursor() = 8;
    std::vector<int> stops;
    for (int i = 0; i < 4; ++i) {
        FView.act_prev_diffExecute();
        stops.push_back(Cursor());
    }
    EXPECT_EQ(stops, (std::vector<int>{7, 3, 1, 1}));
    Cursor() = 4; // inside the run of lines only in file 2
    FView.act_prev_diffExecute();
    // From row 4, inside the run starting at 3, Previous passes that run's own top and goes to the
    // run above.
    EXPECT_EQ(Cursor(), 1);
}

TEST_F(TouchingRuns, NothingMovesWhileBusy) {
    PushBusyStatus(QString());
    FView.act_next_diffExecute();
    FView.FindDialogFind(QStringLiteral("s2"), true, false);
    PopBusyStatus();
    EXPECT_EQ(Cursor(), 0);
    EXPECT_FALSE(IsBusy());
}

TEST_F(Navigation, NextDifferenceBelowThePageRedrawsWithItOnTop) {
    std::vector<std::string> two = TComparedPair::NumberedLines(100);
    two[49] = "changed";
    Open(TComparedPair::NumberedLines(100), two);
    FView.act_next_diffExecute();
    EXPECT_EQ(Cursor(), 49);
    // The view redraws with the found row as its top instead of scrolling one row at a time.
    EXPECT_EQ(Top(), 49);
    EXPECT_EQ(FView.State().FDrawnCursorRow, 49);
}

TEST_F(Navigation, FirstDifferenceAfterAComparison) {
    std::vector<std::string> two = TComparedPair::NumberedLines(30);
    two[9] = "changed";
    Open(TComparedPair::NumberedLines(30), two);
    FView.GoToFirstDifference();
    EXPECT_EQ(Cursor(), 9);

    two[0] = "first differs too";
    Open(TComparedPair::NumberedLines(30), two);
    EXPECT_EQ(Cursor(), 0);
    FView.GoToFirstDifference();
    // Row 0 already differs, so going to the first difference keeps the cursor there.
    EXPECT_EQ(Cursor(), 0);

    // With FirstDiff off, GoToFirstDifference leaves the cursor on row 0 though row 9 differs.
    FSettings.FirstDiff = false;
    two[0] = "line 1";
    Open(TComparedPair::NumberedLines(30), two);
    FView.GoToFirstDifference();
    EXPECT_EQ(Cursor(), 0);
}

class Find : public Navigation {
protected:
    void SetUp() override {
        Open({"foo bar", "x", "FOO", "Foo", "y"}, {"foo bar", "x", "FOO", "Foo", "y"});
    }
};

TEST_F(Find, WithoutMatchCaseFindsEveryCaseAndKeepsTheTextLowered) {
    // The search starts after the cursor and, with the second argument true, goes down. Row 0's
    // foo bar is therefore passed over and FOO on row 2 is found. The kept find text is lowered
    // for comparing without case.
    FView.FindDialogFind(QStringLiteral("Foo"), true, false);
    EXPECT_EQ(Cursor(), 2);
    EXPECT_EQ(FView.State().FFindText, QStringLiteral("foo"));
    FView.act_find_nextExecute();
    EXPECT_EQ(Cursor(), 3);
    FView.act_find_nextExecute(); // no wrap-around
    EXPECT_EQ(Cursor(), 3);
    // Searching up from row 3 finds row 2, and find next keeps going up to row 0 and stops there.
    FView.FindDialogFind(QStringLiteral("foo"), false, false);
    EXPECT_EQ(Cursor(), 2);
    FView.act_find_nextExecute();
    EXPECT_EQ(Cursor(), 0);
    FView.act_find_nextExecute();
    EXPECT_EQ(Cursor(), 0);
}

TEST_F(Find, MatchCaseFindsOnlyTheExactText) {
    FView.FindDialogFind(QStringLiteral("Foo"), true, true);
    EXPECT_EQ(Cursor(), 3);
    EXPECT_EQ(FView.State().FFindText, QStringLiteral("Foo"));
}

TEST_F(Find, EmptyTextFindsNothing) {
    FView.FindDialogFind(QString(), true, false);
    EXPECT_EQ(Cursor(), 0);
    // An empty text matches no row, not every row.
    EXPECT_FALSE(FView.RowMatches(0));
}

TEST_F(Find, FoldingIsOnlyAToZ) {
    Open({"a", "\xC3\x89t\xC3\xA9"}, {"a", "\xC3\x89t\xC3\xA9"}); // "Été" in UTF-8
    // Lowercase é is not folded to É, so this search fails and the cursor stays on row 0.
    FView.FindDialogFind(QStringLiteral(u"\u00E9t\u00E9"), true, false);
    EXPECT_EQ(Cursor(), 0);
    // Here only T differs in case from the line, and folding A to Z is enough to match row 1.
    FView.FindDialogFind(QStringLiteral(u"\u00C9T\u00E9"), true, false);
    EXPECT_EQ(Cursor(), 1);
}

TEST_F(Find, LatinOneFilesAreFoundByTheirCharacters) {
    Open({"a", "caf\xE9"}, {"a", "caf\xE9"});
    FView.FindDialogFind(QStringLiteral(u"caf\u00E9"), true, true);
    EXPECT_EQ(Cursor(), 1);
}

// Find looks for what the screen shows: in a line that is not UTF-8, byte 0x80 shows as the euro
// sign of Windows-1252, and searching the euro sign finds it.
TEST_F(Find, MatchesTheCharactersTheScreenShows) {
    Open({"a", "5 \x80 caf\xE9"}, {"a", "5 \x80 caf\xE9"});
    ASSERT_EQ(DisplayText(FView.Model().LeftRowText(1), false),
              QStringLiteral(u"5 \u20AC caf\u00E9"));
    FView.FindDialogFind(QStringLiteral(u"\u20AC"), true, true);
    EXPECT_EQ(Cursor(), 1);
    // The byte read as Latin-1 is not what is shown.
    FView.FindDialogFind(QStringLiteral(u"\u0080"), true, true);
    EXPECT_FALSE(FView.RowMatches(1));
}

TEST_F(Navigation, TextOnlyInTheRightColumnIsFound) {
    Open({"a", "b", "c"}, {"a", "needle", "c"});
    FView.FindDialogFind(QStringLiteral("needle"), true, true);
    EXPECT_EQ(Cursor(), 1);
    FView.act_combined_diffExecute();
    // Switching to combined view puts the cursor on row 0; find next still finds needle, on row 2
    // in this view.
    FView.act_find_nextExecute();
    EXPECT_EQ(Cursor(), 2); // the row that holds file 2's line
}

TEST_F(Navigation, ViewAndModeCommandsReturnToTheTop) {
    OpenNumbered(100);
    ShowFrom(50, 55);
    // Toggling line numbers keeps the page and cursor, while changing the view goes back to row 0.
    FView.act_line_nosExecute();
    EXPECT_EQ(Top(), 50);
    EXPECT_EQ(Cursor(), 55);
    FView.act_combined_diffExecute();
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(Cursor(), 0);
    ShowFrom(50, 55);
    FView.act_diff_fullExecute(); // already in force: carried out all the same
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(Cursor(), 0);
}

TEST_F(Navigation, WhileBusyCommandsOnlyChangeTheirCheckedStates) {
    OpenNumbered(100);
    ShowFrom(50, 55);
    PushBusyStatus(QStringLiteral("comparing"));
    // While busy the command only changes which view is checked; page and cursor stay at 50 and
    // 55.
    FView.act_combined_diffExecute();
    PopBusyStatus();
    EXPECT_TRUE(FView.Choices().CombinedDiff);
    EXPECT_FALSE(FView.Choices().BothDiff);
    EXPECT_EQ(Top(), 50);
    EXPECT_EQ(Cursor(), 55);
}

TEST_F(Navigation, ABinaryResultIsShownInTheFixedFont) {
    FView.act_proportional_fontExecute();
    EXPECT_TRUE(FView.Choices().ProportionalFont); // commands work before any pair
    FPair.CompareBinary(std::string(64, 'a'), std::string(64, 'b'));
    FView.ShowComparisonResult();
    // A binary result switches to the fixed font and disables the proportional font command, while
    // next difference stays enabled.
    EXPECT_TRUE(FView.Choices().FixedFont);
    EXPECT_FALSE(FStates.ProportionalFont);
    EXPECT_TRUE(FStates.NextDiff);
    Open({"a"}, {"b"});
    // For text the command is enabled again, but the fixed font choice stays.
    EXPECT_TRUE(FStates.ProportionalFont);
    EXPECT_TRUE(FView.Choices().FixedFont);
}

TEST_F(Navigation, CommandStatesBeforeAndAfterAComparison) {
    const TCommandStates before = FView.CommandStates();
    EXPECT_FALSE(before.Print);
    EXPECT_FALSE(before.NextDiff);
    EXPECT_FALSE(before.FindNext);
    EXPECT_TRUE(before.DiffOnly);
    Open({"a"}, {"b"});
    EXPECT_TRUE(FStates.Find);
    EXPECT_FALSE(FStates.FindNext);
    // Find next becomes enabled once a find text is set and the view redraws, though zzz matches
    // nothing.
    FView.FindDialogFind(QStringLiteral("zzz"), true, false);
    FView.RedrawView(Top());
    EXPECT_TRUE(FStates.FindNext);
}

TEST_F(Navigation, CursorStatusAndFrame) {
    Open({"a", "b", "c"}, {"a", "new", "b", "c"});
    Cursor() = 1;
    FView.DrawCursorRow();
    EXPECT_EQ(FStatus, (TCursorStatus{400, QString(), QStringLiteral("2")}));
    FView.act_combined_diffExecute();
    // Changing the view resets the cursor to row 0, whose status shows 1, 1 and 0 in place of 400.
    EXPECT_EQ(FStatus, (TCursorStatus{0, QString(), QStringLiteral("1, 1")}));

    Cursor() = 2;
    FView.DrawCursorRow();
    TRecordingCanvas screen(6, 10);
    FView.Paint(screen);
    // The XOR cursor frame is painted last, over row 2: y is 97 plus two 10-pixel rows, across the
    // 800-pixel text width.
    const TCanvasCall& frame = screen.Calls().back();
    EXPECT_EQ(frame.Kind, TCanvasCall::TKind::ckXorFrame);
    EXPECT_EQ(frame.Rect, QRect(0, 97 + 20, 800, 10));
}

TEST_F(Navigation, WithNothingToShowThePaintClearsTheTextArea) {
    FSettings.BackgroundColour = RgbColour(10, 20, 30);
    TRecordingCanvas screen(6, 10);
    // With no result the paint is one fill of the whole 800 by 105 text area below the header, in
    // the background colour.
    FView.Paint(screen);
    ASSERT_EQ(screen.Calls().size(), 1U);
    EXPECT_EQ(screen.Calls()[0].Rect, QRect(0, 97, 800, 105));
    EXPECT_EQ(screen.Calls()[0].Colour, QColor(10, 20, 30));
    FView.SetPictureShown(true);
    screen.Clear();
    FView.Paint(screen);
    EXPECT_TRUE(screen.Calls().empty());
}

TEST_F(Navigation, UserScrollingRedrawsButTheViewsOwnAdjustingDoesNot) {
    OpenNumbered(100);
    int repaints = 0;
    FView.OnRepaint = [&repaints] { ++repaints; };
    FView.ScrollBarMoved(true, 30);
    EXPECT_EQ(Top(), 30);
    EXPECT_EQ(repaints, 1);
    FView.ScrollBarMoved(true, 30); // the same position: nothing to do
    EXPECT_EQ(repaints, 1);
    // Bar moves reported while FAdjustingScrollBars is set are ignored, so the top stays at 30.
    FView.State().FAdjustingScrollBars = true;
    FView.ScrollBarMoved(true, 40);
    FView.State().FAdjustingScrollBars = false;
    EXPECT_EQ(Top(), 30);
}

TEST_F(Navigation, ResizeKeepsTheCursorAmongTheRowsDrawn) {
    OpenNumbered(100);
    ShowFrom(0, 9);
    // 55 pixels hold 5 rows, so the cursor on row 9 is pulled up to row 4, the last row drawn.
    FView.FormResize(800, {97, 816, 55, 16}); // five rows now
    EXPECT_EQ(FView.State().FRowsPerPage, 5);
    EXPECT_EQ(Cursor(), 4);
}

} // namespace
