// Pure placement and scaling rules: aligned text origins and design-pixel scaling.
#include "DrawAlignedText.h"
#include "ScreenScale.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using support_test::PrintTo;

using A = TDrawAlignment;

struct TOriginCase {
    const char* Name;
    TDrawAlignmentSet Alignment;
    int TextWidth;
    QPoint Expected;
};

class AlignedTextOriginTest : public testing::TestWithParam<TOriginCase> {};

// The rectangle runs from (10, 20) to (110, 50), exclusive; the text is 12 pixels high.
TEST_P(AlignedTextOriginTest, PlacesTheTextByTheFirstMatchingFlag) {
    const QRect rect(10, 20, 100, 30);
    EXPECT_EQ(AlignedTextOrigin(rect, GetParam().TextWidth, 12, GetParam().Alignment),
              GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, AlignedTextOriginTest,
    testing::Values(
        TOriginCase{"None", {}, 40, QPoint(12, 20)},
        TOriginCase{"Left", {A::adaLeft}, 40, QPoint(12, 20)},
        TOriginCase{"RightLeavesThreePixels", {A::adaRight}, 40, QPoint(67, 20)},
        TOriginCase{"Center", {A::adaCenter}, 40, QPoint(40, 20)},
        TOriginCase{"CenterOddSpace", {A::adaCenter}, 41, QPoint(39, 20)},
        TOriginCase{"CenterWiderThanRectTruncatesTowardZero", {A::adaCenter}, 105, QPoint(8, 20)},
        TOriginCase{"LeftBeatsRight", {A::adaRight, A::adaLeft}, 40, QPoint(12, 20)},
        TOriginCase{"RightBeatsCenter", {A::adaCenter, A::adaRight}, 40, QPoint(67, 20)},
        TOriginCase{"Middle", {A::adaMiddle}, 40, QPoint(12, 29)},
        TOriginCase{"Bottom", {A::adaBottom}, 40, QPoint(12, 38)},
        TOriginCase{"TopBeatsBottom", {A::adaBottom, A::adaTop}, 40, QPoint(12, 20)},
        TOriginCase{"PictureCaption", {A::adaCenter, A::adaMiddle}, 40, QPoint(40, 29)},
        TOriginCase{"PageNumber", {A::adaRight, A::adaTop}, 40, QPoint(67, 20)},
        TOriginCase{"UnusedFlagsPlaceNothing",
                    {A::adaNumeric, A::adaWrap, A::adaLineBreaks},
                    40,
                    QPoint(12, 20)}),
    TCaseName());

TEST(AlignedTextOriginTest, MiddleOfATooLowRectTruncatesTowardZero) {
    // (5 - 12) / 2 is -3 when truncated, -4 when floored.
    EXPECT_EQ(AlignedTextOrigin(QRect(0, 0, 50, 5), 10, 12, {A::adaMiddle}).y(), -3);
}

struct TScaleCase {
    const char* Name;
    int Pixels;
    double Dpi;
    int Expected;
};

class ScaleForDpiTest : public testing::TestWithParam<TScaleCase> {};

TEST_P(ScaleForDpiTest, RoundsToNearestWithHalvesToEven) {
    EXPECT_EQ(ScaleForDpi(GetParam().Pixels, GetParam().Dpi), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaleForDpiTest,
    testing::Values(TScaleCase{"DesignResolution", 324, 96, 324},
                    TScaleCase{"OneAndAHalf", 10, 144, 15}, TScaleCase{"HalfDownToEven", 3, 144, 4},
                    TScaleCase{"HalfUpToEven", 5, 144, 8}, TScaleCase{"QuarterDown", 1, 120, 1},
                    TScaleCase{"TwoAndAHalfToTwo", 2, 120, 2},
                    TScaleCase{"SevenAndAHalfToEight", 6, 120, 8},
                    TScaleCase{"NegativeHalfToEven", -3, 144, -4}, TScaleCase{"Zero", 0, 192, 0},
                    TScaleCase{"FractionalDpi", 100, 97.5, 102}),
    TCaseName());

} // namespace
