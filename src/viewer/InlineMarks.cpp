#include "InlineMarks.h"

#include "TCanvas.h"
#include "TDisplayModel.h"

#include <algorithm>

TDisplaySpans DisplaySpans(const QString& decoded, const TInlineSpans& spans, bool expandTabs) {
    TDisplaySpans out;
    if (spans.empty())
        return out;
    // Where each code point starts in the displayed text, and where the text ends.
    std::vector<int> at;
    at.reserve(static_cast<std::size_t>(decoded.size()) + 1);
    int column = 0;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded.at(i);
        if (c.isLowSurrogate() && i > 0 && decoded.at(i - 1).isHighSurrogate()) {
            ++column;
            continue;
        }
        at.push_back(column);
        column += expandTabs && c == QLatin1Char('\t') ? 8 - column % 8 : 1;
    }
    at.push_back(column);
    const auto position = [&](std::int32_t codePoint) {
        return at[std::min(static_cast<std::size_t>(std::max(codePoint, 0)), at.size() - 1)];
    };
    for (const TInlineSpan& s : spans)
        out.push_back({position(s.Start), position(s.Start + s.Length)});
    return out;
}

TDisplaySpans RowDisplaySpans(TInlineCache& cache, const TDisplayModel& model, int row,
                              bool rightSide, const QString& decoded, bool expandTabs) {
    const TInlineSpans* spans =
        model.View() == TViewKind::vkCombined
            ? cache.CombinedMarks(model.LeftList(), row)
            : cache.SideMarks(model.LeftList(), model.RightList(), row, rightSide);
    if (spans == nullptr)
        return {};
    return DisplaySpans(decoded, *spans, expandTabs);
}

// The edges are measured left to right, each from the one before: one short measurement per edge
// instead of a whole prefix, which is what a repaint of many marked rows spends its time on.
void FillDisplaySpans(TCanvas& canvas, const QRect& cell, int x, const QString& piece,
                      int pieceStart, const TDisplaySpans& spans, const QColor& colour) {
    const int pieceEnd = pieceStart + static_cast<int>(piece.size());
    int measured = 0; // characters of the piece measured so far
    int edge = x;     // where they end
    const auto advanceTo = [&](int to) {
        if (to == measured)
            return edge;
        edge += canvas.TextWidth(piece.mid(measured, to - measured));
        measured = to;
        return edge;
    };
    for (const TDisplaySpan& s : spans) {
        const int from = std::max(s.Start, pieceStart) - pieceStart;
        const int to = std::min(s.End, pieceEnd) - pieceStart;
        if (from >= to)
            continue;
        const int left = advanceTo(from);
        const int right = advanceTo(to);
        const QRect rect = QRect(left, cell.top(), right - left, cell.height()).intersected(cell);
        if (!rect.isEmpty())
            canvas.FillRect(rect, colour);
    }
}
