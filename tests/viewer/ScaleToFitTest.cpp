/*
 * Table tests for ScaleToFit, which rescales a width and height in place so they fill a box at the
 * same proportions, and for FitGraphic, which shrinks a picture into a pane but never enlarges it,
 * then centres it. The file also tests the picture file-name masks and star matching. Each table
 * row runs under SCOPED_TRACE, so a failure names its row.
 */
#include "ScaleToFit.h"
#include "PictureMasks.h"

#include <QSize>

#include <gtest/gtest.h>

namespace {

TEST(ScaleToFit, Table) {
    // These rows show that ScaleToFit also enlarges and rounds an exact half to even: 1 x 2 into 5
    // x 5 gives a width of 2.5, stored as 2, and into 7 x 7 gives 3.5, stored as 4. A zero side in
    // the picture or in the box leaves the size untouched.
    const struct {
        const char* Name;
        QSize Picture;
        QSize Box;
        QSize Expected;
    } cases[] = {
        {"same proportions", {800, 600}, {400, 300}, {400, 300}},
        {"wider than the box", {800, 200}, {400, 300}, {400, 100}},
        {"narrower than the box", {200, 800}, {400, 300}, {75, 300}},
        {"smaller box still fills it", {100, 50}, {400, 300}, {400, 200}},
        {"a half rounds down to even", {1, 2}, {5, 5}, {2, 5}},
        {"a half rounds up to even", {1, 2}, {7, 7}, {4, 7}},
        {"a half of the height rounds to even", {2, 1}, {5, 5}, {5, 2}},
        {"zero width", {0, 50}, {400, 300}, {0, 50}},
        {"zero height", {50, 0}, {400, 300}, {50, 0}},
        {"zero box width", {800, 600}, {0, 300}, {800, 600}},
        {"zero box height", {800, 600}, {400, 0}, {800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        int width = c.Picture.width();
        int height = c.Picture.height();
        // Width and height are updated in place, while the box is passed by value.
        ScaleToFit(width, height, c.Box.width(), c.Box.height());
        EXPECT_EQ(QSize(width, height), c.Expected);
    }
}

// The proportions are taken in single precision: 16777217 / 16777216 is 1 as a float, the same
// as the box's, so the box size stands. In double precision the height would come out at
// 49999997.
TEST(ScaleToFit, ProportionsAreSinglePrecision) {
    // 16777217 is 2^24 + 1, the smallest positive integer that a float cannot hold exactly.
    int width = 16777217;
    int height = 16777216;
    ScaleToFit(width, height, 50000000, 50000000);
    EXPECT_EQ(QSize(width, height), QSize(50000000, 50000000));
}

// The four examples for a half pane of 400 x 300: never enlarged, centred.
TEST(FitGraphic, ShrinksToTheBoxAndCentres) {
    const QSize pane(400, 300);
    EXPECT_EQ(FitGraphic({800, 600}, pane), QRect(0, 0, 400, 300));
    EXPECT_EQ(FitGraphic({800, 200}, pane), QRect(0, 100, 400, 100));
    // The scale is 300 / 800 = 0.375, so the width is 200 x 0.375 = 75, and the left edge (400 -
    // 75) / 2 = 162.5 truncates to 162.
    EXPECT_EQ(FitGraphic({200, 800}, pane), QRect(162, 0, 75, 300));
    // A picture smaller than the pane keeps its size and is centred at (400 - 100) / 2 = 150 and
    // (300 - 50) / 2 = 125.
    EXPECT_EQ(FitGraphic({100, 50}, pane), QRect(150, 125, 100, 50));
    EXPECT_EQ(FitGraphic({4000, 3000}, pane), QRect(0, 0, 400, 300));
    // Taller than the box only: the box narrows to the picture, so it shrinks to the height.
    EXPECT_EQ(FitGraphic({100, 600}, pane), QRect(175, 0, 50, 300));
}

// Only the text after the last dot counts, in any case. Dots in folder names are ignored, a name
// without a dot never matches, and png is not among these masks.
TEST(PictureMasks, NamesMatchByExtensionWhateverTheCase) {
    const struct {
        const char* Name;
        bool Matches;
    } cases[] = {
        {"a.jpg", true},     {"b.JPG", true},
        {"c.Jpeg", true},    {"d.gif", true},
        {"e.BMP", true},     {"/some.dir/f.bMp", true},
        {"x.tar.jpg", true}, {".jpg", true},
        {"a.txt", false},    {"a.jpg.txt", false},
        {"jpg", false},      {"a.jpgx", false},
        {"a.png", false},    {"/pictures.jpg/a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MatchesFileMasks(QString::fromUtf8(c.Name), PictureMasks()), c.Matches);
    }
}

// A star can match an empty run, and a name with no extension still matches a star extension, as
// "a" does against "a.*".
TEST(PictureMasks, StarsMatchAnyRunInEitherPart) {
    const struct {
        const char* Name;
        const char* Mask;
        bool Matches;
    } cases[] = {
        {"report.txt", "rep*.txt", true},
        {"rep.txt", "rep*.txt", true},
        {"draft.txt", "rep*.txt", false},
        {"abcabd.x", "*abd.x", true},
        {"a.backup", "a.*", true},
        {"a", "a.*", true},
        {"a", "*.*", true},
        {"a.b", "a", false},
        {"Photo.JPEG", "photo.jp*g", true},
        {"photo.jpeg", "photo.jp*x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " against " + c.Mask);
        EXPECT_EQ(MatchesFileMask(QString::fromUtf8(c.Name), QString::fromUtf8(c.Mask)), c.Matches);
    }
}

} // namespace
