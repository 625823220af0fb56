/*
 * Tests DrawImage on both canvases. TQPainterCanvas paints into a real QImage through QPainter: a
 * shrunk image must come out smoothed, a same-size image must be copied pixel for pixel, and
 * nothing outside the target may change. TRecordingCanvas just records the target rectangle and
 * the image.
 */
#include "TQPainterCanvas.h"
#include "TRecordingCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Black and white pixels alternating in both directions.
QImage Checkerboard(int size) {
    // A pixel is black when x + y is even and white when it is odd.
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// Shrunk smoothly, the fine pattern averages out to grey; picking pixels would leave black or
// white.
TEST(DrawImage, ShrinkingAveragesThePixels) {
    QImage surface(60, 40, QImage::Format_RGB32);
    surface.fill(Qt::red);
    {
        QPainter painter(&surface);
        TQPainterCanvas canvas(painter);
        canvas.DrawImage(QRect(10, 5, 20, 20), Checkerboard(200));
    }
    // The check stays two pixels inside the target, so edge blending with the red background
    // cannot fail it. Red equal to blue shows that no red has mixed into the grey.
    for (int y = 7; y < 23; ++y) {
        for (int x = 12; x < 28; ++x) {
            const QColor pixel = surface.pixelColor(x, y);
            EXPECT_NEAR(pixel.red(), 128, 20) << x << "," << y;
            EXPECT_EQ(pixel.red(), pixel.blue());
        }
    }
    // Only the target is painted.
    EXPECT_EQ(surface.pixelColor(9, 15), QColor(Qt::red));
    EXPECT_EQ(surface.pixelColor(30, 15), QColor(Qt::red));
    EXPECT_EQ(surface.pixelColor(20, 4), QColor(Qt::red));
    EXPECT_EQ(surface.pixelColor(20, 25), QColor(Qt::red));
}

TEST(DrawImage, AtItsOwnSizeThePixelsAreCopied) {
    const QImage board = Checkerboard(8);
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(Qt::red);
    {
        QPainter painter(&surface);
        TQPainterCanvas canvas(painter);
        canvas.DrawImage(QRect(3, 4, 8, 8), board);
        // A target of zero width and height must leave the surface untouched.
        canvas.DrawImage(QRect(15, 15, 0, 0), board); // an empty target draws nothing
    }
    // Surface and board are both RGB32, so comparing the copied region checks the pixels exactly.
    EXPECT_EQ(surface.copy(3, 4, 8, 8), board);
    EXPECT_EQ(surface.pixelColor(15, 15), QColor(Qt::red));
}

TEST(DrawImage, TheRecordingCanvasKeepsTheTargetAndTheImage) {
    const QImage board = Checkerboard(4);
    TRecordingCanvas canvas;
    canvas.DrawImage(QRect(1, 2, 3, 4), board);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].Kind, TCanvasCall::TKind::ckDrawImage);
    EXPECT_EQ(canvas.Calls()[0].Rect, QRect(1, 2, 3, 4));
    EXPECT_EQ(canvas.Calls()[0].Image, board);
}

} // namespace
