/*
 * Tests that AdjustScrollBar sets the range, page size and large step of a TScrollBarModel from
 * total and visible rows. It disables the bar when everything fits and clamps the position into
 * range.
 */
#include "TScrollBarModel.h"

#include <gtest/gtest.h>

namespace {

TEST(AdjustScrollBar, RangePageAndLargeStep) {
    const struct {
        const char* Name;
        int Total;
        int Visible;
        bool Enabled;
        int LastPosition;
        int LargeChange;
    } cases[] = {
        {"100 rows, 10 a page", 100, 10, true, 90, 10},
        {"12 rows, 10 a page", 12, 10, true, 2, 2},
        {"8 rows, 10 a page", 8, 10, false, 0, 1},
        {"exactly one page", 10, 10, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScrollBarModel bar;
        bar.Enabled = true;
        bar.Position = 0;
        AdjustScrollBar(bar, c.Total, c.Visible);
        EXPECT_EQ(bar.Enabled, c.Enabled);
        EXPECT_EQ(bar.Position, 0);
        // Disabled rows skip the range checks, so their LastPosition and LargeChange fields are
        // never compared.
        if (!c.Enabled)
            continue;
        EXPECT_EQ(bar.Max, c.Total - 1);
        EXPECT_EQ(bar.PageSize, c.Visible);
        EXPECT_EQ(bar.LargeChange, c.LargeChange);
        EXPECT_EQ(bar.MaxPosition(), c.LastPosition);
        // SetPosition clamps to the range 0 to MaxPosition, as both the overshoot here and the -5
        // below show.
        bar.SetPosition(1000);
        EXPECT_EQ(bar.Position, c.LastPosition);
        bar.SetPosition(-5);
        EXPECT_EQ(bar.Position, 0);
    }
}

TEST(AdjustScrollBar, ShrinkingRangePullsThePositionIn) {
    TScrollBarModel bar;
    AdjustScrollBar(bar, 100, 10);
    ASSERT_TRUE(bar.SetPosition(80));
    AdjustScrollBar(bar, 50, 10);
    // Position 80 no longer fits, so it is pulled in to 50 - 10 = 40.
    EXPECT_EQ(bar.Position, 40);
    AdjustScrollBar(bar, 5, 10); // everything fits: back to 0, disabled, range kept
    EXPECT_EQ(bar.Position, 0);
    EXPECT_FALSE(bar.Enabled);
    // Max keeps the 49 from the 50-row range.
    EXPECT_EQ(bar.Max, 49);
    EXPECT_FALSE(bar.SetPosition(3)); // a disabled bar does not move
    EXPECT_EQ(bar.Position, 0);
}

} // namespace
