#pragma once

#include "Colour.h"

#include <QString>

#include <cstdint>

// The main window's settings record: comparison flags, screen and printer fonts and colours. The
// settings store loads and saves it under the same names; the options dialog edits it in place.
struct TViewSettings {
    bool FirstDiff = true;
    bool ExpandTabs = true;
    bool WordDocuments = true;
    std::int32_t WordDocumentsWrapCol = 80;
    bool GraphicView = true;
    QString ProportionalFontName = QStringLiteral("Arial");
    std::int32_t ProportionalFontSize = 8;
    QString FixedFontName = QStringLiteral("Courier New");
    std::int32_t FixedFontSize = 8;
    Colour BackgroundColour = clWindow;
    Colour BackgroundColourC = RgbColour(255, 255, 0);
    Colour BackgroundColour1 = RgbColour(255, 0, 0);
    Colour BackgroundColour2 = RgbColour(0, 255, 0);
    Colour FontColour = clWindowText;
    Colour FontColourC = clWindowText;
    Colour FontColour1 = clWindowText;
    Colour FontColour2 = clWindowText;
    QString PrtProportionalFontName = QStringLiteral("Arial");
    std::int32_t PrtProportionalFontSize = 8;
    QString PrtFixedFontName = QStringLiteral("Courier New");
    std::int32_t PrtFixedFontSize = 8;
    Colour PrtBackgroundColour = clWindow;
    Colour PrtBackgroundColourC = RgbColour(255, 255, 0);
    Colour PrtBackgroundColour1 = RgbColour(255, 0, 255);
    Colour PrtBackgroundColour2 = RgbColour(0, 255, 0);
    Colour PrtFontColour = clWindowText;
    Colour PrtFontColourC = clWindowText;
    Colour PrtFontColour1 = clWindowText;
    Colour PrtFontColour2 = clWindowText;
};

// The viewer's state in the main window: where the view stands and what the latest drawing found.
struct TViewerState {
    std::int32_t FTopRow = 0;
    std::int32_t FLastRow = 0;
    std::int32_t FRowsPerPage = 0;
    std::int32_t FColumnWidth = 0;
    std::int32_t FWidestLine = 0;
    std::int32_t FAreaWidth = 0;
    std::int32_t FCursorRow = 0;
    std::int32_t FDrawnCursorRow = -1;
    bool FAdjustingScrollBars = false;
    QString FFindText;
    bool FFindDown = true;
    bool FFindMatchCase = false;
};
