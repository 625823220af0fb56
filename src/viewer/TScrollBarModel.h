#pragma once

// A scroll bar as the viewer sets it: a range from Min to Max in which the thumb covers PageSize
// units, so positions run from Min to Max - PageSize + 1. The window mirrors it onto its QScrollBar
// (range 0 to MaxPosition(), page step PageSize).
struct TScrollBarModel {
    bool Enabled = false;
    int Min = 0;
    int Max = 0;
    int PageSize = 0;
    int LargeChange = 1; // one click in the trough
    int SmallChange = 1; // one click on an arrow: one row, or one pixel
    int Position = 0;

    int MaxPosition() const;
    // Sets the position, kept inside the range; returns whether it changed.
    bool SetPosition(int position);

    friend bool operator==(const TScrollBarModel&, const TScrollBarModel&) = default;
};

// Gives the bar its range and page for total units of which visible are shown, or disables it (at
// position 0) when everything is visible; the range is then left as it was.
void AdjustScrollBar(TScrollBarModel& bar, int total, int visible);
