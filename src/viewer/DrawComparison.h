#pragma once

#include "RowText.h"
#include "TDisplayModel.h"
#include "TViewSettings.h"

#include "DiffTypes.h"
#include "TLineInfo.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

class TCanvas;
class TInlineCache;

struct TDrawFont {
    QString Face;
    int Size = 8;
};

// The colours of a drawing, resolved for the surface: the eight row colours, then the stronger
// background of the characters that differ inside a changed row.
struct TDrawColours {
    QColor Background, BackgroundC, Background1, Background2;
    QColor Text, TextC, Text1, Text2;
    QColor BackgroundInline;
};

TDrawColours ScreenDrawColours(const TViewSettings& settings, const QPalette& palette);
TDrawColours PrinterDrawColours(const TViewSettings& settings, const QPalette& palette);

// Where a drawing in wrap mode stands inside a row that did not fit on one physical line. The
// caller keeps it between calls; a drawing sequence starts from the default value.
struct TWrapState {
    bool LeftUnfinished = false;
    bool RightUnfinished = false;
    int LeftOffset = 0; // characters of the displayed text already drawn
    int RightOffset = 0;

    friend bool operator==(const TWrapState&, const TWrapState&) = default;
};

// What a drawing is asked to do.
struct TDrawRequest {
    QRect Area; // where to draw
    TDrawFont ProportionalFont;
    TDrawFont FixedFont;
    TDrawColours Colours;
    bool Wrap = false;        // false: clip mode (screen); true: wrap mode (paper)
    int HorizontalOffset = 0; // clip mode: pixels the text columns are shifted left
    bool ExpandTabs = true;
    double ScreenDotsPerInch = 96; // the screen's, also on paper: design pixels are scaled by it
    // In-line differences: the characters that differ inside changed rows are painted on
    // Colours.BackgroundInline. None: changed rows are drawn all in their colour.
    TInlineCache* Inline = nullptr;
};

// The rows of a drawing. TopRow is the first row asked for and may come back lowered (clip mode
// fills the last page) or raised to 0; LastRow is the last row begun and stays as it was when no
// row is drawn; the rest are outputs.
struct TDrawRows {
    int TopRow = 0;
    int LastRow = 0;
    int RowsPerPage = 0;
    int ColumnWidth = 0;
    int WidestLine = 0; // pixels: the widest displayed line among the rows drawn
};

// Paints rows of the current view and display mode into request.Area, from rows.TopRow on, as many
// as fit. Visits only the rows it draws, so its cost does not depend on the size of the comparison.
void DrawComparison(TCanvas& canvas, const TDisplayModel& model, const TDrawRequest& request,
                    TWrapState& wrap, TDrawRows& rows);

// Whole rows of height rowHeight that fit in areaHeight, less one when less than half a row is
// left over.
int RowsPerPage(int areaHeight, int rowHeight);

// A line number for the gutter, as RowNumberText writes it.
QString FormatLineNumber(int n, bool binaryResult, TBinaryBase base);

// The largest n for which the first n characters of text are at most width pixels wide; 0 when
// not even the first character fits. A surrogate pair is never split.
int FitCount(TCanvas& canvas, const QString& text, int width);
