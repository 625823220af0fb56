#include "LayoutHeader.h"

#include "ScreenScale.h"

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
        place.FirstWidth = i == FileRow ? place.SeparatorLeft - row.FirstLeft : row.FirstWidth;
    }
    return layout;
}
