// Pure placement and scaling rules: aligned text origins and design-pixel scaling.
#include "DrawAlignedText.h"
#include "ScreenScale.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using support_test::PrintTo;

using A = TDrawAlignment;

// One table row: Name labels the generated test through TCaseName and is what PrintTo shows;
// Alignment is the flag set passed in, TextWidth the text's width and Expected the top-left
// origin.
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

// Worked from the rectangle above: left is 10 + 2 = 12 and right is 110 - 40 - 3 = 67. Centre is
// 10 + (100 - 40) / 2 = 40, then 10 + (100 - 41) / 2 = 39 with the half dropped, and 10 + (100 -
// 105) / 2 = 8. Middle is 20 + (30 - 12) / 2 = 29 and bottom is 20 + 30 - 12 = 38. Left wins over
// right, right over centre and top over bottom, and flags that place nothing fall back to (12,
// 20).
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

// The same truncation on the vertical axis, with the text taller than its rectangle.
TEST(AlignedTextOriginTest, MiddleOfATooLowRectTruncatesTowardZero) {
    // (5 - 12) / 2 is -3 when truncated, -4 when floored.
    EXPECT_EQ(AlignedTextOrigin(QRect(0, 0, 50, 5), 10, 12, {A::adaMiddle}).y(), -3);
}

// One scaling row: a design-pixel size, the dots per inch and the expected result.
struct TScaleCase {
    const char* Name;
    int Pixels;
    double Dpi;
    int Expected;
};

class ScaleForDpiTest : public testing::TestWithParam<TScaleCase> {};

// Every expected value is Pixels × Dpi / 96 rounded to the nearest integer, with ties going to the
// even neighbour. For example, 3 at 144 dpi is 4.5 and becomes 4, 5 at 144 is 7.5 and becomes 8,
// and -3 at 144 is -4.5 and becomes -4.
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

// One placement row: Bounds is the requested window geometry, Area the available screen area,
// Minimum the smallest window size (empty when there is none) and Expected what FitIntoArea
// returns.
struct TFitCase {
    const char* Name;
    QRect Bounds;
    QRect Area;
    QSize Minimum;
    QRect Expected;
};

class FitIntoAreaTest : public testing::TestWithParam<TFitCase> {};

TEST_P(FitIntoAreaTest, KeepsTheWindowInsideTheArea) {
    EXPECT_EQ(FitIntoArea(GetParam().Bounds, GetParam().Area, GetParam().Minimum),
              GetParam().Expected);
}

// A 1280x900 screen at scale factor 2 is 640x450 logical pixels; 640x420 less a 30-pixel panel.
const QRect HalfScreen(0, 30, 640, 420);

// A window sticking out on the right moves left until its right edge meets the area's (640 - 300 =
// 340), and one above the panel moves down to y = 30. One larger than the area becomes the area,
// and only the oversized dimension shrinks. Areas need not start at the origin, as with the second
// screen at x = 1920. A minimum bigger than the area keeps the minimum size with the top-left
// corner pinned to the area's, and an empty area leaves the bounds untouched.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FitIntoAreaTest,
    testing::Values(
        TFitCase{
            "InsideStaysPut", QRect(40, 50, 300, 200), HalfScreen, {}, QRect(40, 50, 300, 200)},
        TFitCase{"ExactlyTheAreaStaysPut", HalfScreen, HalfScreen, {}, HalfScreen},
        TFitCase{
            "TooLargeShrinksAndMovesIn", QRect(500, 300, 1000, 700), HalfScreen, {}, HalfScreen},
        TFitCase{"OffTheRightMovesLeft",
                 QRect(500, 100, 300, 200),
                 HalfScreen,
                 {},
                 QRect(340, 100, 300, 200)},
        TFitCase{"AboveThePanelMovesDown",
                 QRect(10, 0, 300, 200),
                 HalfScreen,
                 {},
                 QRect(10, 30, 300, 200)},
        TFitCase{"OffTheLeftAndTopMovesIn",
                 QRect(-400, -300, 300, 200),
                 HalfScreen,
                 {},
                 QRect(0, 30, 300, 200)},
        TFitCase{"WiderOnlyShrinksOnlyTheWidth",
                 QRect(0, 40, 900, 200),
                 HalfScreen,
                 {},
                 QRect(0, 40, 640, 200)},
        TFitCase{"SecondScreenToTheRight",
                 QRect(2000, 100, 500, 400),
                 QRect(1920, 0, 1280, 1024),
                 {},
                 QRect(2000, 100, 500, 400)},
        TFitCase{"MinimumLargerThanTheAreaKeepsTheTopLeftIn", QRect(200, 200, 800, 600), HalfScreen,
                 QSize(700, 500), QRect(0, 30, 700, 500)},
        TFitCase{"NoAreaLeavesTheBounds",
                 QRect(500, 300, 1000, 700),
                 QRect(),
                 {},
                 QRect(500, 300, 1000, 700)}),
    TCaseName());

} // namespace
