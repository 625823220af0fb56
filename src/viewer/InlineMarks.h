#pragma once

#include "TInlineCache.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

class TCanvas;
class TDisplayModel;

// A differing stretch in UTF-16 units of the displayed text (tabs expanded when they are).
struct TDisplaySpan {
    int Start = 0;
    int End = 0;

    friend bool operator==(const TDisplaySpan&, const TDisplaySpan&) = default;
};
using TDisplaySpans = std::vector<TDisplaySpan>;

// The stretches, counted in code points of decoded, as positions in the displayed text.
TDisplaySpans DisplaySpans(const QString& decoded, const TInlineSpans& spans, bool expandTabs);

// The stretches of one side of a row of the current view; empty when the row has none.
TDisplaySpans RowDisplaySpans(TInlineCache& cache, const TDisplayModel& model, int row,
                              bool rightSide, const QString& decoded, bool expandTabs);

// Paints the stretches that fall in a piece of the displayed text: piece starts pieceStart units
// into it and is written at x; each stretch is filled in colour, clipped to cell.
void FillDisplaySpans(TCanvas& canvas, const QRect& cell, int x, const QString& piece,
                      int pieceStart, const TDisplaySpans& spans, const QColor& colour);
