/*
 * Drives the comparison window's text area. RedrawView lays the rows out on the measuring canvas
 * with DrawComparison, keeps the top and last rows, page size, column width and widest line in
 * FState, then asks the host to repaint; Paint draws the same request on the real canvas, with the
 * cursor frame last. Key, wheel and mouse handlers move the cursor row and the scroll bar
 * positions, and position changes come back into RedrawView through sb_vChange, except while
 * AdjustScrollBars sets them. Difference and search commands scan the model's rows and place the
 * cursor with MoveCursorTo. The host hears of changes only through the On callbacks, each of which
 * may be unset.
 */
#include "TDiffView.h"

#include "InlineMarks.h"
#include "TCanvas.h"

#include "LineDecoding.h"
#include "RowInlineCache.h"
#include "ScreenScale.h"

#include "TBusyGuard.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// When the running application is not a QGuiApplication, the view falls back to a
// default-constructed QPalette.
QPalette ApplicationPalette() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    return QGuiApplication::palette();
}

// Only A to Z are folded, on the raw bytes; every other byte is compared as it is.
char FoldAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds the search text the same way the lines are folded, A to Z only: "Foo" becomes "foo", and
// any other letter stays as typed.
QString FoldAsciiUpper(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return out;
}

// Find matches the characters the screen shows: the lines decoded as they are drawn
// (LineDecoding.h), which is UTF-8 throughout, against the search text in UTF-8.
std::string SearchNeedle(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

// One set of buffers serves both sides of a row, so the second side reuses what the first
// allocated.
struct TSearchScratch {
    std::string Text;
    std::string Decoded;
    std::string Folded;
};

bool LineContains(std::string_view raw, const std::string& needle, bool matchCase,
                  TSearchScratch& scratch) {
    // Only the line is folded here, so when case is ignored the caller must pass a needle that is
    // already folded.
    std::string_view haystack = DecodedLine(raw, scratch.Decoded);
    if (!matchCase) {
        std::string& folded = scratch.Folded;
        folded.assign(haystack.begin(), haystack.end());
        for (char& c : folded)
            c = FoldAsciiUpper(c);
        haystack = folded;
    }
    return haystack.find(needle) != std::string_view::npos;
}

// A line number of 0 shows as an empty field rather than "0".
QString NumberOrEmpty(int n) {
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// The palette and the screen resolution are read once here; every later layout and paint uses
// these stored values.
TDiffView::TDiffView(TKELFileDiff& diff, const TViewSettings& settings, TCanvas& measuringCanvas)
    : FDiff(diff), FSettings(settings), FMeasure(measuringCanvas), FModel(diff, FChoices),
      FPalette(ApplicationPalette()), FScreenDotsPerInch(ScreenDotsPerInch()),
      FInline(MakeRowInlineCache()) {}

TDiffView::~TDiffView() = default;

// The area starts below the top panel, with the width and height given by the last FormResize.
QRect TDiffView::TextArea() const {
    return QRect(0, FGeometry.PanelTopHeight, FState.FAreaWidth, FGeometry.AreaHeight);
}

// The screen never wraps: the horizontal bar's position shifts the text instead. In-line
// differences are drawn only while that choice is on.
TDrawRequest TDiffView::ScreenRequest() const {
    TDrawRequest request;
    request.Area = TextArea();
    request.ProportionalFont = {FSettings.ProportionalFontName, FSettings.ProportionalFontSize};
    request.FixedFont = {FSettings.FixedFontName, FSettings.FixedFontSize};
    request.Colours = ScreenDrawColours(FSettings, FPalette);
    request.Wrap = false;
    request.HorizontalOffset = FHBar.Position;
    request.ExpandTabs = FSettings.ExpandTabs;
    request.ScreenDotsPerInch = FScreenDotsPerInch;
    request.Inline = FChoices.InlineDiff ? FInline.get() : nullptr;
    return request;
}

// DrawComparison reports the top row it actually used and the rows that fit. These are copied into
// FState before the repaint, the cursor frame and the scroll bars use them.
void TDiffView::RedrawView(int topRow) {
    if (!FPairOpened)
        return;
    if (OnLayoutHeader)
        OnLayoutHeader();
    // Neither the pictures nor an empty view scroll: no thumb of an earlier result stays.
    if (FPictureShown) {
        ClearScrollBars();
        UpdateCommandStates();
        return;
    }
    if (!FModel.HasResult()) {
        ClearScrollBars();
        return;
    }
    FState.FTopRow = topRow;
    TWrapState wrap;
    TDrawRows rows{FState.FTopRow, FState.FLastRow, 0, 0, 0};
    // Laying the rows out needs no in-line differences; the paint works them out.
    TDrawRequest layout = ScreenRequest();
    layout.Inline = nullptr;
    DrawComparison(FMeasure, FModel, layout, wrap, rows);
    FState.FTopRow = rows.TopRow;
    FState.FLastRow = rows.LastRow;
    FState.FRowsPerPage = rows.RowsPerPage;
    FState.FColumnWidth = rows.ColumnWidth;
    FState.FWidestLine = rows.WidestLine;
    if (OnRepaint)
        OnRepaint();
    // Without this reset, DrawCursorRow would return early whenever the cursor row is unchanged,
    // and the frame and status would not come back.
    FState.FDrawnCursorRow = -1; // the repaint removes the frame
    DrawCursorRow();
    AdjustScrollBars();
    UpdateCommandStates();
}

void TDiffView::ClearScrollBars() {
    // Nothing is reset or reported when both bars are already off and at 0, so repeated calls on
    // an empty view do not notify the host each time.
    if (!FVBar.Enabled && !FHBar.Enabled && FVBar.Position == 0 && FHBar.Position == 0)
        return;
    AdjustScrollBar(FVBar, 0, 0);
    AdjustScrollBar(FHBar, 0, 0);
    if (OnScrollBars)
        OnScrollBars();
}

void TDiffView::AdjustScrollBars() {
    // Positions set here are the view's own doing and must not redraw it again.
    struct TAdjusting {
        bool& Flag;
        explicit TAdjusting(bool& flag) : Flag(flag) { Flag = true; }
        ~TAdjusting() { Flag = false; }
        TAdjusting(const TAdjusting&) = delete;
        TAdjusting& operator=(const TAdjusting&) = delete;
    } adjusting(FState.FAdjustingScrollBars);
    // The vertical range counts rows, with a page of the rows that fit; the horizontal range is
    // the widest line, with a page of one column width.
    AdjustScrollBar(FVBar, FModel.RowCount(), FState.FRowsPerPage);
    FVBar.SetPosition(FState.FTopRow);
    AdjustScrollBar(FHBar, FState.FWidestLine, FState.FColumnWidth);
    if (OnScrollBars)
        OnScrollBars();
}

void TDiffView::ClearTextArea(TCanvas& canvas) const {
    canvas.FillRect(TextArea(), ResolveColour(FSettings.BackgroundColour, FPalette));
}

void TDiffView::Paint(TCanvas& canvas) {
    if (FPictureShown)
        return;
    if (!FPairOpened || !FModel.HasResult()) {
        ClearTextArea(canvas);
        return;
    }
    TWrapState wrap;
    TDrawRows rows{FState.FTopRow, FState.FLastRow, 0, 0, 0};
    DrawComparison(canvas, FModel, ScreenRequest(), wrap, rows);
    // Qt paints only here, so the frame that marks the cursor row is drawn last, where the view
    // says it is.
    if (FState.FDrawnCursorRow != -1) {
        // Uses the painting canvas's text height. With cursor row 12, top row 10, height 16 and a
        // 30-pixel panel, the frame's top is at y = 62.
        const int h = canvas.TextHeight(QStringLiteral("X"));
        const int y = (FState.FDrawnCursorRow - FState.FTopRow) * h + FGeometry.PanelTopHeight;
        canvas.XorFrame(QRect(0, y, FState.FAreaWidth, h),
                        ResolveColour(FSettings.FontColour, FPalette));
    }
}

int TDiffView::RowHeight() {
    // At least 1, so FormMouseDown never divides by zero.
    return std::max(1, FMeasure.TextHeight(QStringLiteral("X")));
}

QRect TDiffView::CursorFrameRect(int row) {
    const int h = RowHeight();
    const int y = (row - FState.FTopRow) * h + FGeometry.PanelTopHeight;
    return QRect(0, y, FState.FAreaWidth, h);
}

TCursorStatus TDiffView::CursorStatus() const {
    TCursorStatus status;
    // With no row under the cursor, the status stays empty.
    if (!FModel.IsRow(FState.FCursorRow))
        return status;
    const TLineInfo left = FModel.LeftRowInfo(FState.FCursorRow);
    // The combined view puts both line numbers in panel 1: 12 and 0 give "12, ".
    if (FModel.View() == TViewKind::vkCombined) {
        status.Panel1 =
            NumberOrEmpty(left.LineNo) + QStringLiteral(", ") + NumberOrEmpty(left.LineNo2);
        return status;
    }
    // Half the top panel less half the scroll bar: 800 and 16 give 392.
    status.Panel0Width = FGeometry.PanelTopWidth / 2 - FGeometry.ScrollBarWidth / 2;
    status.Panel0 = NumberOrEmpty(left.LineNo);
    status.Panel1 = NumberOrEmpty(FModel.RightRowInfo(FState.FCursorRow).LineNo);
    return status;
}

void TDiffView::DrawCursorRow() {
    // An unchanged cursor row returns here, which also avoids a repeated status notification.
    if (!FModel.HasResult() || FModel.RowCount() == 0 ||
        FState.FCursorRow == FState.FDrawnCursorRow)
        return;
    // The frame rectangles are inclusive of their right and bottom edge.
    const auto repaint = [this](int row) {
        if (OnRepaintRect)
            OnRepaintRect(CursorFrameRect(row).adjusted(0, 0, 1, 1));
    };
    // The old frame's area is repainted first so that it is erased, then the new row's area.
    if (FState.FDrawnCursorRow != -1)
        repaint(FState.FDrawnCursorRow);
    FState.FDrawnCursorRow = FState.FCursorRow;
    repaint(FState.FCursorRow);
    if (OnStatus)
        OnStatus(CursorStatus());
}

bool TDiffView::KeepCursorInView() {
    // Clamps the cursor into the rows on screen and returns true only when it had to move.
    int row = FState.FCursorRow;
    if (row < FState.FTopRow)
        row = FState.FTopRow;
    else if (row > FState.FLastRow)
        row = FState.FLastRow;
    if (row == FState.FCursorRow)
        return false;
    FState.FCursorRow = row;
    DrawCursorRow();
    return true;
}

TCommandStates TDiffView::CommandStates() const {
    TCommandInputs inputs;
    inputs.HasResult = FModel.HasResult();
    inputs.PictureShown = FPictureShown;
    inputs.BinaryResult = FModel.BinaryResult();
    inputs.HasFindText = !FState.FFindText.isEmpty();
    return ::UpdateCommandStates(inputs);
}

void TDiffView::UpdateCommandStates() {
    if (OnCommandStates)
        OnCommandStates(CommandStates());
}

void TDiffView::FormResize(int areaWidth, const TTextAreaGeometry& geometry) {
    FState.FAreaWidth = areaWidth;
    FGeometry = geometry;
    // Width and geometry change the layout; fewer rows may then fit, so the cursor is pulled back
    // into view afterwards.
    RedrawView(FState.FTopRow);
    KeepCursorInView();
}

void TDiffView::ScrollBarMoved(bool vertical, int position) {
    TScrollBarModel& bar = vertical ? FVBar : FHBar;
    // Only a position that actually changed redraws the view.
    if (bar.SetPosition(position))
        sb_vChange();
}

// Despite its name, this serves both bars: RedrawView picks up FHBar.Position again through
// ScreenRequest.
void TDiffView::sb_vChange() {
    if (FState.FAdjustingScrollBars)
        return;
    RedrawView(FVBar.Position);
}

void TDiffView::SetVerticalPosition(int position) {
    if (FVBar.SetPosition(position)) {
        if (OnScrollBars)
            OnScrollBars();
        sb_vChange();
    }
}

void TDiffView::SetHorizontalPosition(int position) {
    if (FHBar.SetPosition(position)) {
        if (OnScrollBars)
            OnScrollBars();
        sb_vChange();
    }
}

bool TDiffView::FormKeyDown(int key, bool ctrl) {
    // Escape cancels the comparison even before there is a result.
    if (key == Qt::Key_Escape) {
        FDiff.Cancel();
        return true;
    }
    if (!FModel.HasResult())
        return false;
    // The page is 0 while the bar is off (all rows fit), so Page Up and Page Down then scroll
    // nothing.
    const int page = FVBar.Enabled ? FVBar.PageSize : 0;
    switch (key) {
    case Qt::Key_PageUp:
        // With page 20, cursor 50 and rows 40 to 59, the view moves to rows 20 to 39; the cursor
        // then lies below them and moves to max(30, 20) = 30.
        KeepCursorInView();
        SetVerticalPosition(FVBar.Position - page);
        if (FState.FCursorRow > FState.FLastRow) {
            FState.FCursorRow = std::max(FState.FCursorRow - page, FState.FTopRow);
            DrawCursorRow();
        }
        return true;
    case Qt::Key_PageDown:
        KeepCursorInView();
        SetVerticalPosition(FVBar.Position + page);
        if (FState.FCursorRow < FState.FTopRow) {
            FState.FCursorRow = std::min(FState.FCursorRow + page, FState.FLastRow);
            DrawCursorRow();
        }
        return true;
    case Qt::Key_Home:
        if (ctrl) {
            FState.FCursorRow = 0;
            SetVerticalPosition(0);
            DrawCursorRow();
        } else {
            SetHorizontalPosition(0);
        }
        return true;
    case Qt::Key_End:
        if (ctrl) {
            FState.FCursorRow = std::max(FModel.RowCount() - 1, 0); // no row -1 on an empty list
            SetVerticalPosition(FVBar.MaxPosition());
            DrawCursorRow();
        } else {
            SetHorizontalPosition(FHBar.MaxPosition());
        }
        return true;
    case Qt::Key_Left:
        KeepCursorInView();
        SetHorizontalPosition(FHBar.Position - 1);
        return true;
    case Qt::Key_Right:
        KeepCursorInView();
        SetHorizontalPosition(FHBar.Position + 1);
        return true;
    case Qt::Key_Up:
        KeepCursorInView();
        // A step above the top row scrolls by one; the redraw that follows resets the drawn frame
        // and draws it at the new cursor row.
        if (FState.FCursorRow > 0) {
            --FState.FCursorRow;
            if (FState.FCursorRow < FState.FTopRow)
                SetVerticalPosition(FVBar.Position - 1);
            else
                DrawCursorRow();
        }
        return true;
    case Qt::Key_Down:
        KeepCursorInView();
        if (FState.FCursorRow < FModel.RowCount() - 1) {
            ++FState.FCursorRow;
            if (FState.FCursorRow > FState.FLastRow)
                SetVerticalPosition(FVBar.Position + 1);
            else
                DrawCursorRow();
        }
        return true;
    default:
        return false;
    }
}

bool TDiffView::FormMouseWheel(bool ctrl, int delta) {
    if (!FModel.HasResult())
        return false;
    const int page = FVBar.Enabled ? FVBar.PageSize : 0;
    // Only the sign of delta counts: three rows per event, or a page with Ctrl.
    const int step = ctrl ? page : 3;
    SetVerticalPosition(FVBar.Position + (delta > 0 ? -step : step));
    return true;
}

void TDiffView::FormMouseDown(int y) {
    if (!FModel.HasResult())
        return;
    const int top = FGeometry.PanelTopHeight;
    // Clicks on the panel or below the area are ignored.
    if (y < top || y >= top + FGeometry.AreaHeight)
        return;
    // With y = 70, a panel of 30 and a row height of 16, this gives row 2 below the top row,
    // capped at the last row shown.
    const int row = std::min((y - top) / RowHeight() + FState.FTopRow, FState.FLastRow);
    FState.FCursorRow = row;
    DrawCursorRow();
}

// A row found by a search or a difference command becomes the cursor; the view starts at it when
// it lies beyond the page in the direction of the search.
void TDiffView::MoveCursorTo(int row, bool beyondPage) {
    FState.FCursorRow = row;
    if (beyondPage)
        RedrawView(row);
    else
        DrawCursorRow();
}

// The busy guard stops the command from running again inside itself.
void TDiffView::act_next_diffExecute() {
    if (IsBusy())
        return;
    const TBusyGuard busy{QString()};
    if (!FModel.IsRow(FState.FCursorRow))
        return;
    const int block = FModel.LeftRowInfo(FState.FCursorRow).Block;
    const int count = FModel.RowCount();
    // Skips unchanged rows and the rest of the cursor's own block, stopping at the first row of
    // any other difference.
    for (int r = FState.FCursorRow + 1; r < count; ++r) {
        const TLineInfo info = FModel.LeftRowInfo(r);
        if (info.Kind == TLineKind::lkSame || info.Block == block)
            continue;
        MoveCursorTo(r, r > FState.FLastRow);
        return;
    }
}

void TDiffView::act_prev_diffExecute() {
    if (IsBusy())
        return;
    const TBusyGuard busy{QString()};
    if (!FModel.IsRow(FState.FCursorRow))
        return;
    const int block = FModel.LeftRowInfo(FState.FCursorRow).Block;
    int found = -1;
    for (int r = FState.FCursorRow - 1; r >= 0; --r) {
        const TLineInfo info = FModel.LeftRowInfo(r);
        if (info.Kind != TLineKind::lkSame && info.Block != block) {
            found = r;
            break;
        }
    }
    if (found < 0)
        return;
    // Walks back to the first row of the found run (same kind and block), so the cursor lands
    // where that difference starts, as it does going forward.
    const TLineInfo run = FModel.LeftRowInfo(found);
    int top = found;
    while (top > 0) {
        const TLineInfo above = FModel.LeftRowInfo(top - 1);
        if (above.Kind != run.Kind || above.Block != run.Block)
            break;
        --top;
    }
    MoveCursorTo(top, top < FState.FTopRow);
}

void TDiffView::FindDialogFind(const QString& text, bool down, bool matchCase) {
    FState.FFindText = text;
    FState.FFindDown = down;
    FState.FFindMatchCase = matchCase;
    FindFromCursor();
}

bool TDiffView::RowMatches(int row) const {
    if (FState.FFindText.isEmpty())
        return false;
    return RowMatchesAny(row, SearchNeedle(FState.FFindText));
}

bool TDiffView::RowMatchesAny(int row, const std::string& needle) const {
    TSearchScratch scratch;
    const bool matchCase = FState.FFindMatchCase;
    if (LineContains(FModel.LeftRowText(row, scratch.Text), needle, matchCase, scratch))
        return true;
    if (FModel.View() == TViewKind::vkCombined)
        return false;
    return LineContains(FModel.RightRowText(row, scratch.Text), needle, matchCase, scratch);
}

void TDiffView::FindFromCursor() {
    if (IsBusy())
        return;
    const TBusyGuard busy{QString()};
    // When case is ignored, the stored search text itself is folded to match the folded lines, so
    // it stays folded for later searches.
    if (!FState.FFindMatchCase)
        FState.FFindText = FoldAsciiUpper(FState.FFindText);
    if (FState.FFindText.isEmpty())
        return;
    const std::string needle = SearchNeedle(FState.FFindText);
    const int count = FModel.RowCount();
    if (FState.FFindDown) {
        for (int r = FState.FCursorRow + 1; r < count; ++r) {
            if (!RowMatchesAny(r, needle))
                continue;
            MoveCursorTo(r, r > FState.FLastRow);
            return;
        }
        return;
    }
    // Starts one row above the cursor; the min keeps the start inside the rows when the cursor
    // lies past the end.
    for (int r = std::min(FState.FCursorRow, count) - 1; r >= 0; --r) {
        if (!RowMatchesAny(r, needle))
            continue;
        MoveCursorTo(r, r < FState.FTopRow);
        return;
    }
}

void TDiffView::NotifyChoices() {
    if (OnViewChoices)
        OnViewChoices();
}

void TDiffView::ChooseView(TViewKind view) {
    // The choice is recorded and reported even while busy; the layout is redone, from row 0 with
    // the cursor there, only when idle.
    FChoices.ChooseView(view);
    NotifyChoices();
    if (IsBusy())
        return;
    FState.FCursorRow = 0;
    RedrawView(0);
}

void TDiffView::ChooseDisplayMode(TDisplayMode mode) {
    FChoices.ChooseDisplayMode(mode);
    NotifyChoices();
    if (IsBusy())
        return;
    FState.FCursorRow = 0;
    RedrawView(0);
}

// An on-or-off choice keeps the rows where they are.
void TDiffView::ToggleChoice(void (TViewChoices::*toggle)()) {
    (FChoices.*toggle)();
    NotifyChoices();
    if (IsBusy())
        return;
    // Keeps the same top row; the cursor is not moved.
    RedrawView(FState.FTopRow);
}

void TDiffView::ChooseFont(bool proportional) {
    FChoices.ChooseFont(proportional);
    NotifyChoices();
    if (IsBusy())
        return;
    // A new font changes the row height and the rows that fit, so the cursor is pulled back into
    // view.
    RedrawView(FState.FTopRow);
    KeepCursorInView();
}

void TDiffView::ShowComparisonResult() {
    // The in-line cache is cleared for the new result, and a binary result switches to the fixed
    // font before the first layout.
    FInline->Clear();
    if (FModel.BinaryResult())
        act_fixed_fontExecute();
    FState.FCursorRow = 0;
    RedrawView(0);
    UpdateCommandStates();
}

void TDiffView::GoToFirstDifference() {
    // Runs only with the FirstDiff setting on and at least one difference; a view that already
    // starts with a difference keeps the cursor where it is.
    if (!FModel.HasResult() || FDiff.DiffOnly().Count() == 0 || !FSettings.FirstDiff)
        return;
    if (FModel.RowCount() == 0 || FModel.LeftRowInfo(0).Kind != TLineKind::lkSame)
        return;
    act_next_diffExecute();
}
