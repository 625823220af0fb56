#pragma once

#include "TViewChoices.h"

#include "Colour.h"

#include <QColor>
#include <QPalette>

#include <array>

// The header labels of one row (file names, dates or sizes) as the window has them: the first
// value's left edge and the widths their texts need.
struct THeaderRowInput {
    int FirstLeft = 0;
    int FirstWidth = 0;
    int SeparatorWidth = 0;
};

struct THeaderInput {
    TViewKind View = TViewKind::vkBoth;
    int PanelTopWidth = 0;
    int ScrollBarWidth = 0; // the vertical scroll bar's
    double ScreenDotsPerInch = 96;
    Colour BackgroundColour1 = 0;
    Colour BackgroundColour2 = 0;
    std::array<THeaderRowInput, 3> Rows; // files, modified, size
};

struct THeaderRowPlace {
    int FirstWidth = 0;         // the width the first value gets
    bool FirstAutoSize = false; // it sizes itself to its text (only the file name, Combined view)
    int SeparatorLeft = 0;
    int SecondLeft = 0;
};

struct THeaderLayout {
    QColor FirstColour;  // text of the first file's labels
    QColor SecondColour; // text of the second file's labels, one step darker
    std::array<THeaderRowPlace, 3> Rows;
};

// Where the header labels go and how they are coloured for the current view. Combined: each
// separator 5 design pixels right of its first value and the second value 5 after it. Both: each
// separator centred over the text area, the second value 5 after it, the first file name cut at
// its separator and a first date or size cut there only when it would reach it.
THeaderLayout LayoutHeader(const THeaderInput& input, const QPalette& palette);
