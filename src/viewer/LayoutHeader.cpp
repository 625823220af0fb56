#include "LayoutHeader.h"

#include "ScreenScale.h"

#include <algorithm>

namespace {

constexpr std::size_t FileRow = 0;

} // namespace

THeaderLayout LayoutHeader(const THeaderInput& input, const QPalette& palette) {
    const auto s = [&](int pixels) { return ScaleForDpi(pixels, input.ScreenDotsPerInch); };
    THeaderLayout layout;
    layout.FirstColour = ResolveColour(input.BackgroundColour1, palette);
    layout.SecondColour = ResolveColour(DarkenColour(input.BackgroundColour2, 1, palette), palette);
    for (std::size_t i = 0; i < input.Rows.size(); ++i) {
        const THeaderRowInput& row = input.Rows.at(i);
        THeaderRowPlace& place = layout.Rows.at(i);
        if (input.View == TViewKind::vkCombined) {
            const int firstRight = row.FirstLeft + row.FirstWidth;
            place.FirstWidth = row.FirstWidth;
            place.FirstAutoSize = i == FileRow;
            place.SeparatorLeft = firstRight + s(5);
            place.SecondLeft = firstRight + row.SeparatorWidth + s(10);
            continue;
        }
        place.SeparatorLeft =
            input.PanelTopWidth / 2 - row.SeparatorWidth / 2 - input.ScrollBarWidth / 2;
        place.SecondLeft = place.SeparatorLeft + row.SeparatorWidth + s(5);
        // The file name is cut at its separator; a date or size only where the window is too
        // narrow for it, so that it never runs into the separator.
        const int room = std::max(0, place.SeparatorLeft - row.FirstLeft);
        place.FirstWidth = i == FileRow ? room : std::min(row.FirstWidth, room);
    }
    return layout;
}
