/*
 * Checks that LayoutHeader turns one THeaderInput into a THeaderLayout. The label colours and each
 * row's places follow from the panel width, the scroll bar width and the row's three numbers, in
 * the combined and both views.
 */
#include "LayoutHeader.h"

#include <gtest/gtest.h>

namespace {

THeaderInput Header(TViewKind view) {
    THeaderInput input;
    input.View = view;
    input.PanelTopWidth = 800;
    input.ScrollBarWidth = 16;
    input.BackgroundColour1 = RgbColour(255, 0, 0);
    input.BackgroundColour2 = RgbColour(0, 255, 0);
    input.Rows = {{{64, 100, 10}, {64, 120, 12}, {64, 40, 8}}};
    return input;
}

TEST(LayoutHeader, SecondFileLabelsAreOneStepDarker) {
    THeaderInput input = Header(TViewKind::vkBoth);
    input.BackgroundColour2 = RgbColour(255, 255, 255);
    const THeaderLayout layout = LayoutHeader(input, QPalette());
    // One step darker takes 255 to 191 in each channel, and 0 stays 0; the first colour is used as
    // given.
    EXPECT_EQ(layout.SecondColour, QColor(191, 191, 191));
    EXPECT_EQ(layout.FirstColour, QColor(255, 0, 0));

    input.BackgroundColour2 = RgbColour(0, 255, 0);
    EXPECT_EQ(LayoutHeader(input, QPalette()).SecondColour, QColor(0, 191, 0));
}

TEST(LayoutHeader, CombinedViewFollowsTheFirstValues) {
    const THeaderLayout layout = LayoutHeader(Header(TViewKind::vkCombined), QPalette());
    const THeaderRowPlace& files = layout.Rows[0];
    EXPECT_TRUE(files.FirstAutoSize);
    // In the combined view the separator sits 5 past 64 + 100, and the second value starts after
    // the row's third number (10) plus 10 more.
    EXPECT_EQ(files.SeparatorLeft, 164 + 5);
    EXPECT_EQ(files.SecondLeft, 164 + 10 + 10);
    const THeaderRowPlace& dates = layout.Rows[1];
    EXPECT_FALSE(dates.FirstAutoSize);
    EXPECT_EQ(dates.SeparatorLeft, 184 + 5);
    EXPECT_EQ(dates.SecondLeft, 184 + 12 + 10);
}

TEST(LayoutHeader, BothViewCentresTheSeparatorsOverTheTextArea) {
    const THeaderLayout layout = LayoutHeader(Header(TViewKind::vkBoth), QPalette());
    const THeaderRowPlace& files = layout.Rows[0];
    // In the both view the separator is centred: half of 800, less half the row's third number (10
    // gives 5), less half the 16-pixel scroll bar.
    EXPECT_EQ(files.SeparatorLeft, 400 - 5 - 8);
    EXPECT_EQ(files.SecondLeft, 387 + 10 + 5);
    EXPECT_FALSE(files.FirstAutoSize);
    EXPECT_EQ(files.FirstWidth, 387 - 64); // a long first name is cut at its separator
    const THeaderRowPlace& sizes = layout.Rows[2];
    EXPECT_EQ(sizes.SeparatorLeft, 400 - 4 - 8);
    EXPECT_EQ(sizes.FirstWidth, 40);
}

// In a narrow window a date or size that would reach its separator is cut there, as the name is.
TEST(LayoutHeader, BothViewKeepsNarrowValuesOffTheSeparator) {
    THeaderInput input = Header(TViewKind::vkBoth);
    input.PanelTopWidth = 300;
    const THeaderLayout layout = LayoutHeader(input, QPalette());
    const THeaderRowPlace& dates = layout.Rows[1];
    // At 300 wide: 150 - 6 - 8 = 136, and 136 - 64 = 72 is less than the date's 120, so the date
    // is cut to 72.
    EXPECT_EQ(dates.SeparatorLeft, 150 - 6 - 8);
    EXPECT_EQ(dates.FirstWidth, 136 - 64);
    EXPECT_EQ(layout.Rows[2].FirstWidth, 40); // the size still fits

    input.PanelTopWidth = 100; // no room at all
    // At 100 wide the separator lands at 36, left of 64, and the width stops at 0 instead of going
    // negative.
    EXPECT_EQ(LayoutHeader(input, QPalette()).Rows[1].FirstWidth, 0);
}

} // namespace
