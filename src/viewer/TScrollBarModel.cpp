#include "TScrollBarModel.h"

#include <algorithm>

int TScrollBarModel::MaxPosition() const {
    return std::max(Min, Max - std::max(PageSize, 1) + 1);
}

bool TScrollBarModel::SetPosition(int position) {
    // A disabled bar keeps an old range; it stays at 0 until it is given a new one.
    if (!Enabled)
        return false;
    const int kept = std::clamp(position, Min, MaxPosition());
    if (kept == Position)
        return false;
    Position = kept;
    return true;
}

void AdjustScrollBar(TScrollBarModel& bar, int total, int visible) {
    if (visible >= total) {
        bar.Position = std::min(bar.Position, 0);
        bar.Enabled = false;
        return;
    }
    bar.Enabled = true;
    bar.PageSize = 0;
    bar.Min = 0;
    bar.Max = total - 1;
    bar.PageSize = visible;
    bar.LargeChange = std::min(visible, total - visible);
    bar.Position = std::min(bar.Position, bar.MaxPosition());
}
