#include "InlineMarks.h"

#include "DisplayText.h"
#include "TCanvas.h"
#include "TDisplayModel.h"

#include <algorithm>

std::unique_ptr<TInlineCache> MakeDisplayInlineCache() {
    return std::make_unique<TInlineCache>([](std::string_view raw) {
        const QList<uint> characters = DecodeLineBytes(raw).toUcs4();
        std::u32string out;
        out.reserve(static_cast<std::size_t>(characters.size()));
        for (const uint c : characters)
            out += static_cast<char32_t>(c);
        return out;
    });
}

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

void FillDisplaySpans(TCanvas& canvas, const QRect& cell, int x, const QString& piece,
                      int pieceStart, const TDisplaySpans& spans, const QColor& colour) {
    const int pieceEnd = pieceStart + static_cast<int>(piece.size());
    for (const TDisplaySpan& s : spans) {
        const int from = std::max(s.Start, pieceStart) - pieceStart;
        const int to = std::min(s.End, pieceEnd) - pieceStart;
        if (from >= to)
            continue;
        const int left = x + canvas.TextWidth(piece.left(from));
        const int right = x + canvas.TextWidth(piece.left(to));
        const QRect rect = QRect(left, cell.top(), right - left, cell.height()).intersected(cell);
        if (!rect.isEmpty())
            canvas.FillRect(rect, colour);
    }
}
