#pragma once

#include <QString>

// The viewer's state, owned by the main window. Rows are indexes into the lists of the current view
// and display mode. The horizontal offset is not kept here: it is the horizontal scroll position.
struct TViewState {
    int FTopRow = 0;          // the first row drawn
    int FLastRow = 0;         // the last row drawn by the latest screen drawing
    int FRowsPerPage = 0;     // rows the text area holds, from the latest screen drawing
    int FColumnWidth = 0;     // pixels: one text column, from the latest screen drawing
    int FWidestLine = 0;      // pixels: the widest line among the rows of the latest drawing
    int FAreaWidth = 0;       // pixels: client width less the vertical scroll bar
    int FCursorRow = 0;       // the current row
    int FDrawnCursorRow = -1; // where the cursor frame is drawn now; -1 for nowhere
    bool FAdjustingScrollBars = false;
    QString FFindText;
    bool FFindDown = true;
    bool FFindMatchCase = false;
};
