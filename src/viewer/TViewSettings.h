#pragma once

#include "Colour.h"
#include "DiffTypes.h"

#include <QString>

// The stronger background of the characters that differ inside a changed row: the default
// changed-row yellow (255, 255, 0) darkened one step by DarkenColour.
inline constexpr Colour DefaultInlineColour = RgbColour(191, 191, 0);

// The main window's settings record: one field per stored option, named like its stored value.
// Font sizes are in points. Shared by the screen drawing, printing, the settings store and the
// options dialog. The defaults here are the stored settings' defaults.
struct TViewSettings {
    bool FirstDiff = true;
    bool ExpandTabs = true;
    bool WordDocuments = true;
    int WordDocumentsWrapCol = TCompareDefaults::WordDocumentsWrapCol;
    bool GraphicView = true;

    QString ProportionalFontName = QStringLiteral("Arial");
    int ProportionalFontSize = 8;
    QString FixedFontName = QStringLiteral("Courier New");
    int FixedFontSize = 8;

    Colour BackgroundColour = clWindow;
    Colour BackgroundColourC = RgbColour(255, 255, 0);
    Colour BackgroundColour1 = RgbColour(255, 0, 0);
    Colour BackgroundColour2 = RgbColour(0, 255, 0);
    Colour FontColour = clWindowText;
    Colour FontColourC = clWindowText;
    Colour FontColour1 = clWindowText;
    Colour FontColour2 = clWindowText;
    Colour BackgroundColourInline = DefaultInlineColour;

    QString PrtProportionalFontName = QStringLiteral("Arial");
    int PrtProportionalFontSize = 8;
    QString PrtFixedFontName = QStringLiteral("Courier New");
    int PrtFixedFontSize = 8;

    Colour PrtBackgroundColour = clWindow;
    Colour PrtBackgroundColourC = RgbColour(255, 255, 0);
    Colour PrtBackgroundColour1 = RgbColour(255, 0, 255);
    Colour PrtBackgroundColour2 = RgbColour(0, 255, 0);
    Colour PrtFontColour = clWindowText;
    Colour PrtFontColourC = clWindowText;
    Colour PrtFontColour1 = clWindowText;
    Colour PrtFontColour2 = clWindowText;
    Colour PrtBackgroundColourInline = DefaultInlineColour;
};
