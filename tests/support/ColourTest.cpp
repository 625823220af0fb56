/*
 * Checks how stored Colour integers become QColors. Plain values keep red in the low byte and blue
 * in the third, while system colours such as clWindow resolve through a palette role. Darkening
 * works on the resolved channels.
 */
#include "Colour.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using support_test::PrintTo;

// A palette whose roles are told apart by their colours.
QPalette DistinctPalette() {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(250, 251, 252));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 121, 122));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(200, 201, 202));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 120, 215));
    return palette;
}

struct TColourCase {
    const char* Name;
    Colour Stored;
    QColor Drawn;
};

class ResolveColourTest : public testing::TestWithParam<TColourCase> {};

TEST_P(ResolveColourTest, StoredValueResolvesToTheColourDrawn) {
    // rgb() fixes alpha at 255, so only red, green and blue are compared.
    EXPECT_EQ(ResolveColour(GetParam().Stored, DistinctPalette()).rgb(), GetParam().Drawn.rgb());
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ResolveColourTest,
    testing::Values(TColourCase{"RedInTheLowByte", 255, QColor(255, 0, 0)},
                    TColourCase{"Yellow", 65535, QColor(255, 255, 0)},
                    TColourCase{"Lime", 65280, QColor(0, 255, 0)},
                    TColourCase{"BlueInTheThirdByte", 16711680, QColor(0, 0, 255)},
                    TColourCase{"Fuchsia", 16711935, QColor(255, 0, 255)},
                    TColourCase{"WindowBackground", -16777211, QColor(250, 251, 252)},
                    TColourCase{"WindowText", -16777208, QColor(1, 2, 3)},
                    TColourCase{"GrayText", SystemColour(17), QColor(120, 121, 122)},
                    TColourCase{"ButtonFace", SystemColour(15), QColor(200, 201, 202)},
                    TColourCase{"Highlight", SystemColour(13), QColor(0, 120, 215)},
                    TColourCase{"UnusedIndex", SystemColour(25), QColor(0, 0, 0)},
                    TColourCase{"IndexPastTheTable", SystemColour(31), QColor(0, 0, 0)}),
    TCaseName());

TEST(ColourTest, StoredFormsOfTheDefaultSystemColours) {
    EXPECT_EQ(clWindow, -16777211);
    EXPECT_EQ(clWindowText, -16777208);
    EXPECT_TRUE(IsSystemColour(clWindow));
    EXPECT_FALSE(IsSystemColour(RgbColour(255, 255, 255)));
    // 0x12, 0x34, 0x56 gives 0x563412: red ends up in the low byte and blue in the third.
    EXPECT_EQ(RgbColour(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(ColourFromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST(ColourTest, EverySystemIndexResolvesFromTheApplicationPalette) {
    // Called without a palette, so each index 0 to 30 is looked up in the application palette.
    for (int index = 0; index <= 30; ++index)
        EXPECT_TRUE(ResolveColour(SystemColour(index)).isValid()) << index;
}

struct TDarkenCase {
    const char* Name;
    Colour Colour_;
    int Steps;
    Colour Expected;
};

class DarkenColourTest : public testing::TestWithParam<TDarkenCase> {};

// Each step subtracts 64 per channel, clamped at zero. For example, (255, 128, 64) after two steps
// gives 255-128=127, 128-128=0, and 64-128 clamped to 0.
TEST_P(DarkenColourTest, EachStepLowersEveryChannelBy64NotBelowZero) {
    EXPECT_EQ(DarkenColour(GetParam().Colour_, GetParam().Steps, DistinctPalette()),
              GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, DarkenColourTest,
    testing::Values(TDarkenCase{"LimeToDarkGreen", 65280, 1, RgbColour(0, 191, 0)},
                    TDarkenCase{"ChannelsStopAtZero", RgbColour(10, 100, 200), 1,
                                RgbColour(0, 36, 136)},
                    TDarkenCase{"TwoSteps", RgbColour(255, 128, 64), 2, RgbColour(127, 0, 0)},
                    TDarkenCase{"SystemColourResolvedFirst", clWindow, 1, RgbColour(186, 187, 188)},
                    TDarkenCase{"NoStepsLeavesTheValue", clWindow, 0, clWindow}),
    TCaseName());

} // namespace
