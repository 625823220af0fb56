/*
 * Checks a QPainter-backed canvas against a white 200 x 100 RGB32 image: that the default font
 * faces resolve to metric-compatible fonts, that an XOR frame drawn twice cancels out, that text
 * output stays inside its clip rectangle, and that the canvas measures text with the font's real
 * widths. The drawing tests open the painter in an inner block, so it is destroyed and painting
 * ends before any pixel is read.
 */
#include "TQPainterCanvas.h"

#include "DrawComparison.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The default faces must resolve to real fonts of the same metrics, not to whatever the system
// falls back to.
TEST(Fonts, DefaultFacesResolveToMetricCompatibleFonts) {
    QFont proportional(QStringLiteral("Arial"), 8);
    // QFontInfo reports the family actually matched, not the one requested, so a silent system
    // fallback shows up here.
    const QString proportionalFamily = QFontInfo(proportional).family();
    EXPECT_TRUE(proportionalFamily == QStringLiteral("Arial") ||
                proportionalFamily == QStringLiteral("Liberation Sans"))
        << proportionalFamily.toStdString();
    QFont fixed(QStringLiteral("Courier New"), 8);
    const QFontInfo fixedInfo(fixed);
    EXPECT_TRUE(fixedInfo.family() == QStringLiteral("Courier New") ||
                fixedInfo.family() == QStringLiteral("Liberation Mono"))
        << fixedInfo.family().toStdString();
    // A fallback can share a metric-compatible name yet still be proportional, so the pitch is
    // checked on its own.
    EXPECT_TRUE(fixedInfo.fixedPitch());
}

class QPainterCanvasTest : public testing::Test {
protected:
    // The white fill makes every painted pixel differ from the background.
    QPainterCanvasTest() : FImage(200, 100, QImage::Format_RGB32) { FImage.fill(Qt::white); }
    QImage FImage;
};

TEST_F(QPainterCanvasTest, XorFrameDrawnTwiceLeavesNoTrace) {
    const QImage before = FImage;
    {
        QPainter painter(&FImage);
        TQPainterCanvas canvas(painter);
        canvas.XorFrame(QRect(0, 10, 150, 12), Qt::black);
    }
    EXPECT_NE(FImage, before); // visible also in black on white
    int changed = 0;
    for (int y = 0; y < FImage.height(); ++y)
        for (int x = 0; x < FImage.width(); ++x)
            changed += FImage.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    // The outline's perimeter is about 2 x (150 + 12) = 324 pixels, so more than 100 changed
    // pixels shows a frame rather than a few stray dots.
    EXPECT_GT(changed, 100);
    // Row 30 lies below the rectangle's rows 10 to 21.
    for (int x = 0; x <= 150; ++x) // nothing outside the outline's rows
        EXPECT_EQ(FImage.pixel(x, 30), before.pixel(x, 30));
    {
        QPainter painter(&FImage);
        TQPainterCanvas canvas(painter);
        canvas.XorFrame(QRect(0, 10, 150, 12), Qt::black);
    }
    // A second XOR with the same colour restores every pixel exactly.
    EXPECT_EQ(FImage, before);
}

TEST_F(QPainterCanvasTest, TextStaysInsideItsClip) {
    {
        QPainter painter(&FImage);
        TQPainterCanvas canvas(painter);
        canvas.SetFont(QStringLiteral("Courier New"), 12);
        // Forty 12-point W characters are far wider than the 40-pixel clip.
        canvas.TextOut(QRect(50, 0, 40, 40), 0, 0, QString(40, QLatin1Char('W')), Qt::black);
    }
    int inside = 0;
    for (int y = 0; y < FImage.height(); ++y) {
        for (int x = 0; x < FImage.width(); ++x) {
            if (FImage.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            // ASSERT stops at the first stray pixel instead of reporting thousands.
            ASSERT_TRUE(QRect(50, 0, 40, 40).contains(x, y)) << x << "," << y;
            ++inside;
        }
    }
    // Guards against passing because nothing was drawn at all.
    EXPECT_GT(inside, 0);
}

TEST_F(QPainterCanvasTest, FitCountUsesTheFontsRealWidths) {
    QPainter painter(&FImage);
    TQPainterCanvas canvas(painter);
    canvas.SetFont(QStringLiteral("Arial"), 10);
    const QString text = QStringLiteral("iiiiWWWWiiii");
    // Room for "iiiiWW" plus one pixel, and the seventh character is a wide W, so exactly six fit.
    const int width = canvas.TextWidth(text.left(6)) + 1;
    const int n = FitCount(canvas, text, width);
    EXPECT_EQ(n, 6);
    EXPECT_LE(canvas.TextWidth(text.left(n)), width);
    EXPECT_GT(canvas.TextWidth(text.left(n + 1)), width);
    EXPECT_EQ(canvas.TextHeight(QStringLiteral("X")),
              QFontMetrics(painter.font(), &FImage).height());
}

} // namespace
