/*
 * Paints one page of a comparison, combined or side by side, onto a TCanvas for screen or paper.
 * DrawComparison sets the font, has MakeLayout work out the columns once, then draws line by line
 * through CombinedLine or BothLine. Each of those decodes a side with SideText, cuts its piece for
 * this physical line with Piece and paints it with SideCell. In wrap mode one row can span several
 * physical lines, and TWrapState carries the offsets from line to line and from one call to the
 * next. Block separators follow each line, and the vertical column lines are drawn once at the
 * end.
 */
#include "DrawComparison.h"

#include "DisplayText.h"
#include "InlineMarks.h"
#include "TCanvas.h"

#include "Colour.h"
#include "ScreenScale.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Kind = TLineKind;

struct TCellColours {
    QColor Background;
    QColor Text;
};

// Everything one drawing needs besides the canvas, worked out once.
struct TLayout {
    // Held by reference, so a layout must not outlive the model and request it was made from.
    const TDisplayModel& Model;
    const TDrawRequest& Request;
    bool Combined = false;
    bool LineNos = false;
    int Left = 0;  // x of the area's left edge
    int Right = 0; // first x right of the area
    int RowHeight = 0;
    // Combined view only: the width of the marker before the text. It stays 0 side by side.
    int MarkerWidth = 0; // K
    // Pixel width of one side's text column, after the marker and gutter are taken off.
    int Column = 0;      // C
    // Width of a line-number gutter. In combined view it holds both numbers and is split in half.
    int Gutter = 0;      // G
    // Side by side this is the right end of the left half, and ColumnLines puts the divider just
    // right of it. In combined view it is the area's right edge and is not read.
    int DividerBase = 0; // X0

    // Design pixels scaled by the screen's dots per inch, which the request also gives when
    // drawing on paper.
    int S(int pixels) const { return ScaleForDpi(pixels, Request.ScreenDotsPerInch); }
};

// Same and filler rows break out of the switch to the plain colours, as does any value outside the
// enum.
TCellColours CombinedColours(const TDrawColours& c, TLineKind kind) {
    switch (kind) {
    case Kind::lkChanged:
        return {c.BackgroundC, c.TextC};
    case Kind::lkOnly1:
        return {c.Background1, c.Text1};
    case Kind::lkOnly2:
        return {c.Background2, c.Text2};
    case Kind::lkFiller:
    case Kind::lkSame:
        break;
    }
    return {c.Background, c.Text};
}

// A side shows its own kind's colours; opposite a line only in the other file it is an empty
// partner on the plain background.
TCellColours SideColours(const TDrawColours& c, TLineKind kind, bool leftSide) {
    // For example, a line only in file 2 is drawn on the right in Background2, while its empty
    // partner on the left stays plain.
    if (kind == (leftSide ? Kind::lkOnly2 : Kind::lkOnly1))
        return {c.Background, c.Text};
    return CombinedColours(c, kind);
}

QString Marker(const TLineInfo& info) {
    return QString(QLatin1Char(RowMarker(info)));
}

// Fills the cell and writes text at x, clipped to the cell.
void TextCell(TCanvas& canvas, const QRect& cell, int x, const QString& text,
              const TCellColours& colours) {
    canvas.FillRect(cell, colours.Background);
    canvas.TextOut(cell, x, cell.top(), text, colours.Text);
}

// One side's line as it is drawn: the decoded text, the displayed text and, in a changed row
// with in-line differences, where its differing characters lie in the displayed text.
struct TSideText {
    QString Displayed;
    TDisplaySpans Strong;
};

TSideText SideText(const TLayout& layout, std::string_view raw, int r, TLineKind kind,
                   bool rightSide) {
    const TDrawRequest& request = layout.Request;
    const QString decoded = DecodeLineBytes(raw);
    TSideText side{request.ExpandTabs ? ExpandTabStops(decoded) : decoded, {}};
    // Only changed rows get spans, and only when a cache is given. Every other row keeps Strong
    // empty and is drawn as a plain cell.
    if (request.Inline != nullptr && kind == Kind::lkChanged)
        side.Strong = RowDisplaySpans(*request.Inline, layout.Model, r, rightSide, decoded,
                                      request.ExpandTabs);
    return side;
}

// A text cell whose differing characters (if any) are painted on the stronger background.
void SideCell(TCanvas& canvas, const TLayout& layout, const QRect& cell, int x,
              const QString& piece, int pieceStart, const TSideText& side,
              const TCellColours& colours) {
    if (side.Strong.empty()) {
        TextCell(canvas, cell, x, piece, colours);
        return;
    }
    // Order matters: background, then the stronger background under differing characters, then the
    // text over both. pieceStart places spans counted in the whole displayed line within this
    // piece.
    canvas.FillRect(cell, colours.Background);
    FillDisplaySpans(canvas, cell, x, piece, pieceStart, side.Strong,
                     layout.Request.Colours.BackgroundInline);
    canvas.TextOut(cell, x, cell.top(), piece, colours.Text);
}

void GutterCell(TCanvas& canvas, const QRect& cell, int number, const TLayout& layout,
                const TCellColours& colours) {
    const QString text =
        FormatLineNumber(number, layout.Model.BinaryResult(), layout.Model.BinaryBase());
    DrawAlignedText(canvas, cell, text, 2, TDrawAlignmentSet{TDrawAlignment::adaRight},
                    colours.Background, colours.Text);
}

// A cell never gets a negative width: when x1 lies left of x0, for example because the column has
// shrunk below zero, the cell is empty.
QRect Cell(int x0, int x1, int y, int height) {
    return QRect(x0, y, std::max(0, x1 - x0), height);
}

// The part of one side's displayed line that goes on this physical line. In wrap mode it moves
// the side's offset on and says whether the side is unfinished.
QString Piece(TCanvas& canvas, const TLayout& layout, const QString& displayed, bool continuing,
              bool& unfinished, int& offset) {
    // Clip mode draws the whole line every time, so the cell clips it and HorizontalOffset scrolls
    // it.
    if (!layout.Request.Wrap)
        return displayed;
    if (continuing && !unfinished)
        return {}; // the side ended on an earlier physical line
    QString piece = displayed.mid(offset);
    // Counting starts from offset, so each physical line takes as many further characters as fit
    // in the column.
    int n = FitCount(canvas, piece, layout.Column);
    // Not even one character fits: take one anyway (clipped), so every call makes progress.
    if (n == 0 && !piece.isEmpty())
        n = piece.at(0).isHighSurrogate() && piece.size() > 1 ? 2 : 1;
    // For example, 25 characters where 10 fit give pieces of 10, 10 and 5, with offset 10, 20 and
    // 25 and unfinished true, true and false.
    unfinished = n < piece.size();
    if (unfinished)
        piece.truncate(n);
    offset += n;
    return piece;
}

bool SeparatorAbove(const TLayout& layout, int r) {
    // Row 0 never has a separator above it.
    if (r <= 0)
        return false;
    const TDisplayModel& m = layout.Model;
    // Both line numbers come from the left side's info; the second is compared only in combined
    // view.
    const TLineInfo cur = m.LeftRowInfo(r);
    const TLineInfo prev = m.LeftRowInfo(r - 1);
    const auto boundary = [&](int current, int previous) {
        return IsBlockBoundary(current, previous, cur.Kind, prev.Kind, m.DisplayMode(),
                               m.BinaryResult(), m.BinaryDumpWidth());
    };
    if (boundary(cur.LineNo, prev.LineNo))
        return true;
    return layout.Combined && boundary(cur.LineNo2, prev.LineNo2);
}

// Draws one physical line of a combined row: the gutter with both numbers when shown, the marker,
// then the left text piece. widest grows by the full displayed width even when only a piece is
// drawn.
void CombinedLine(TCanvas& canvas, const TLayout& layout, int r, int y, TWrapState& wrap,
                  bool continuing, int& widest) {
    const TDisplayModel& m = layout.Model;
    const TLineInfo info = m.LeftRowInfo(r);
    const TCellColours colours = CombinedColours(layout.Request.Colours, info.Kind);
    const int h = layout.RowHeight;
    int x = layout.Left;
    if (layout.LineNos) {
        // The first number goes in the gutter's left half, the second in its right half.
        const int half = layout.Left + layout.Gutter / 2;
        GutterCell(canvas, Cell(x, half, y, h), info.LineNo, layout, colours);
        GutterCell(canvas, Cell(half, layout.Left + layout.Gutter, y, h), info.LineNo2, layout,
                   colours);
        x = layout.Left + layout.Gutter;
    }
    // The marker cell is a full Column wide, but the text cell drawn next starts MarkerWidth on
    // and covers the rest. The marker ignores HorizontalOffset, so it stays put while the text
    // scrolls.
    TextCell(canvas, Cell(x, x + layout.Column, y, h), x, Marker(info), colours);
    x += layout.MarkerWidth;

    std::string scratch;
    const TSideText side = SideText(layout, m.LeftRowText(r, scratch), r, info.Kind, false);
    // Read before Piece moves the offset on, so spans are placed from where this piece begins.
    const int pieceStart = wrap.LeftOffset;
    const QString piece =
        Piece(canvas, layout, side.Displayed, continuing, wrap.LeftUnfinished, wrap.LeftOffset);
    // The text is shifted left by HorizontalOffset while the cell stays put, so scrolled text is
    // cut at the column's edge.
    SideCell(canvas, layout, Cell(x, x + layout.Column, y, h), x - layout.Request.HorizontalOffset,
             piece, pieceStart, side, colours);
    widest = std::max(widest, canvas.TextWidth(side.Displayed));
}

// Draws one physical line of a side-by-side row: the left gutter and text from the area's left
// edge, and the right text ending at the right edge with its gutter just left of it. Both sides
// share one wrap state, so a row continues until both sides are finished.
void BothLine(TCanvas& canvas, const TLayout& layout, int r, int y, TWrapState& wrap,
              bool continuing, int& widest) {
    const TDisplayModel& m = layout.Model;
    const int h = layout.RowHeight;
    const int offset = layout.Request.HorizontalOffset;
    std::string scratch;

    const TLineInfo left = m.LeftRowInfo(r);
    const TCellColours leftColours = SideColours(layout.Request.Colours, left.Kind, true);
    int x = layout.Left;
    if (layout.LineNos) {
        GutterCell(canvas, Cell(x, x + layout.Gutter, y, h), left.LineNo, layout, leftColours);
        x += layout.Gutter;
    }
    const TSideText leftText = SideText(layout, m.LeftRowText(r, scratch), r, left.Kind, false);
    const int leftStart = wrap.LeftOffset;
    const QString leftPiece =
        Piece(canvas, layout, leftText.Displayed, continuing, wrap.LeftUnfinished, wrap.LeftOffset);
    SideCell(canvas, layout, Cell(x, x + layout.Column, y, h), x - offset, leftPiece, leftStart,
             leftText, leftColours);
    widest = std::max(widest, canvas.TextWidth(leftText.Displayed));

    const TLineInfo right = m.RightRowInfo(r);
    const TCellColours rightColours = SideColours(layout.Request.Colours, right.Kind, false);
    // The right column is placed from the right edge, so the odd pixel of an odd width falls in
    // the middle gap.
    x = layout.Right - layout.Column;
    if (layout.LineNos)
        GutterCell(canvas, Cell(x - layout.Gutter, x, y, h), right.LineNo, layout, rightColours);
    const TSideText rightText = SideText(layout, m.RightRowText(r, scratch), r, right.Kind, true);
    const int rightStart = wrap.RightOffset;
    const QString rightPiece = Piece(canvas, layout, rightText.Displayed, continuing,
                                     wrap.RightUnfinished, wrap.RightOffset);
    SideCell(canvas, layout, Cell(x, layout.Right, y, h), x - offset, rightPiece, rightStart,
             rightText, rightColours);
    widest = std::max(widest, canvas.TextWidth(rightText.Displayed));
}

void ColumnLines(TCanvas& canvas, const TLayout& layout) {
    const QRect& area = layout.Request.Area;
    const int top = area.top();
    const int bottom = area.top() + area.height();
    const QColor& colour = layout.Request.Colours.Text;
    const auto vertical = [&](int x) { canvas.Line(x, top, x, bottom, colour); };
    if (!layout.Combined) {
        vertical(layout.DividerBase + layout.S(3));
        if (layout.LineNos) {
            vertical(layout.Left + layout.Gutter - layout.S(2));
            vertical(layout.Right - layout.Column - layout.S(2));
        }
        return;
    }
    if (layout.LineNos)
        vertical(layout.Left + layout.Gutter - layout.S(2));
}

TLayout MakeLayout(TCanvas& canvas, const TDisplayModel& model, const TDrawRequest& request) {
    TLayout layout{model, request};
    layout.Combined = model.View() == TViewKind::vkCombined;
    layout.LineNos = model.Choices().LineNos;
    layout.Left = request.Area.left();
    layout.Right = request.Area.left() + request.Area.width();
    // The row height is the height of one "X" in the font just set.
    layout.RowHeight = canvas.TextHeight(QStringLiteral("X"));
    const int width = request.Area.width();
    if (layout.Combined) {
        layout.MarkerWidth = canvas.TextWidth(QStringLiteral("> "));
        layout.Column = width - layout.MarkerWidth;
        // Sized for two six-digit numbers, a comma and a blank.
        layout.Gutter = canvas.TextWidth(QStringLiteral("000000,000000 "));
        layout.DividerBase = layout.Left + width;
    } else {
        // Each half is width/2 less 6 design pixels: where S(6) is 6, an 800-pixel area gives a
        // Column of 394.
        layout.Column = width / 2 - layout.S(6);
        layout.DividerBase = layout.Left + layout.Column;
        layout.Gutter = canvas.TextWidth(QStringLiteral("000000 "));
    }
    // DividerBase was set before this, so it keeps the left half's full width, gutter included.
    if (layout.LineNos)
        layout.Column -= layout.Gutter;
    return layout;
}

} // namespace

TDrawColours ScreenDrawColours(const TViewSettings& s, const QPalette& palette) {
    const auto c = [&](Colour colour) { return ResolveColour(colour, palette); };
    // The braces follow TDrawColours' member order: four backgrounds, four text colours, then the
    // in-line background.
    return {c(s.BackgroundColour),  c(s.BackgroundColourC), c(s.BackgroundColour1),
            c(s.BackgroundColour2), c(s.FontColour),        c(s.FontColourC),
            c(s.FontColour1),       c(s.FontColour2),       c(s.BackgroundColourInline)};
}

TDrawColours PrinterDrawColours(const TViewSettings& s, const QPalette& palette) {
    const auto c = [&](Colour colour) { return ResolveColour(colour, palette); };
    // Same order as the screen colours, taken from the printer settings.
    return {c(s.PrtBackgroundColour),  c(s.PrtBackgroundColourC), c(s.PrtBackgroundColour1),
            c(s.PrtBackgroundColour2), c(s.PrtFontColour),        c(s.PrtFontColourC),
            c(s.PrtFontColour1),       c(s.PrtFontColour2),       c(s.PrtBackgroundColourInline)};
}

int RowsPerPage(int areaHeight, int rowHeight) {
    // A zero or negative size gives no rows and avoids dividing by zero.
    if (rowHeight <= 0 || areaHeight <= 0)
        return 0;
    // For example, 100 / 12 is 8.33, less 0.5 gives 7.83, so 7 rows; 105 / 12 gives 8.
    const double rows = static_cast<double>(areaHeight) / rowHeight - 0.5;
    return rows <= 0 ? 0 : static_cast<int>(std::trunc(rows));
}

QString FormatLineNumber(int n, bool binaryResult, TBinaryBase base) {
    return QString::fromStdString(RowNumberText(n, binaryResult, base));
}

int FitCount(TCanvas& canvas, const QString& text, int width) {
    // Prefix widths grow with the prefix, so the largest fitting prefix is found by halving.
    int low = 0; // fits
    int high = static_cast<int>(text.size());
    while (low < high) {
        // mid rounds up, so low moves whenever mid fits and the loop ends. With 10 characters of
        // which 6 fit: 5 fits, 8 fails, 6 fits, 7 fails, and the result is 6.
        const int mid = low + (high - low + 1) / 2;
        if (canvas.TextWidth(text.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // A fitting prefix that ends on a high surrogate would split a pair, so it gives up that half.
    // When the whole text fits, nothing is trimmed.
    if (low > 0 && low < text.size() && text.at(low - 1).isHighSurrogate())
        --low;
    return low;
}

void DrawComparison(TCanvas& canvas, const TDisplayModel& model, const TDrawRequest& request,
                    TWrapState& wrap, TDrawRows& rows) {
    // The font is set before MakeLayout measures, since every width and the row height depend on
    // it.
    const TDrawFont& font =
        model.Choices().UsesProportionalFont() ? request.ProportionalFont : request.FixedFont;
    canvas.SetFont(font.Face, font.Size);
    const TLayout layout = MakeLayout(canvas, model, request);
    const int perPage = RowsPerPage(request.Area.height(), layout.RowHeight);
    rows.RowsPerPage = perPage;
    rows.ColumnWidth = layout.Column;
    rows.WidestLine = 0;

    const int count = model.RowCount();
    // Clip mode pulls a top row near the end back so the last page is full: with 100 rows and 30
    // per page, a top of 80 becomes 70.
    if (!request.Wrap && rows.TopRow > 0 && rows.TopRow + perPage > count - 1)
        rows.TopRow = count - perPage;
    // With fewer rows than a page, the lowered top is negative and is raised to 0 here.
    rows.TopRow = std::max(rows.TopRow, 0);

    // Clearing the whole area first leaves the space below the last row on the plain background.
    canvas.FillRect(request.Area, request.Colours.Background);

    int y = request.Area.top();
    int r = rows.TopRow;
    // left counts physical lines, not rows. In wrap mode a long row uses several, and r moves on
    // only when both sides are finished.
    for (int left = perPage; left > 0 && r <= count - 1; --left) {
        // True when the line before, in this call or the previous one, left a side unfinished. At
        // a page break the same row then resumes from the saved offsets.
        const bool continuing = wrap.LeftUnfinished || wrap.RightUnfinished;
        if (layout.Combined)
            CombinedLine(canvas, layout, r, y, wrap, continuing, rows.WidestLine);
        else
            BothLine(canvas, layout, r, y, wrap, continuing, rows.WidestLine);
        // Drawn after the row's cells, so the cell fills do not paint over it.
        if (SeparatorAbove(layout, r))
            canvas.Line(layout.Left, y, layout.Right, y, request.Colours.Text);
        // The row last begun, even when wrap leaves it unfinished for the next page.
        rows.LastRow = r;
        if (!wrap.LeftUnfinished && !wrap.RightUnfinished) {
            wrap.LeftOffset = 0;
            wrap.RightOffset = 0;
            ++r;
        }
        y += layout.RowHeight;
    }
    // Drawn last, so the lines cross every row and the cleared space below them.
    ColumnLines(canvas, layout);
}
