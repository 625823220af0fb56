#pragma once

#include "TViewSettings.h"

#include <QString>

// What the compare workflow needs of the window that shows a comparison. The main window
// implements it; the drawing behind LayoutHeader, ClearTextArea and RedrawView belongs to the
// viewer.
class TCompareView {
public:
    virtual ~TCompareView() = default;

    // Status bar: the opening text alone in the second panel, then the progress in that panel.
    virtual void ShowOpeningStatus(const QString& text) = 0;
    virtual void ShowProgressStatus(const QString& text) = 0;
    // The common end of an opening: the status bar's simple text.
    virtual void SetSimpleStatus(const QString& text) = 0;
    // Lets the window repaint and take keys now.
    virtual void PumpMessages() = 0;

    virtual void SetFileSeparator(const QString& separator) = 0;
    virtual void SetDates(const QString& date1, const QString& separator, const QString& date2) = 0;
    virtual void SetSizes(const QString& size1, const QString& separator, const QString& size2) = 0;
    virtual void EnableRefresh(bool enabled) = 0;

    virtual void LayoutHeader() = 0;
    virtual void ClearTextArea() = 0;
    virtual void RedrawView(int topRow) = 0;
    virtual void UpdateCommandStates() = 0;
    // True when the two files are pictures and the picture view took them. The paths hold the
    // pair's bytes: the files themselves, or the copies of streams, which keep their extensions.
    virtual bool LoadPictures(const QString& path1, const QString& path2) = 0;
    // What follows a completed comparison, as the viewer does it (TDiffView): the result shown
    // from its first row, then, once the opening is over, the cursor on the first difference.
    virtual void ShowComparisonResult() = 0;
    virtual void GoToFirstDifference() = 0;

    virtual const TViewSettings& Settings() const = 0;
};
