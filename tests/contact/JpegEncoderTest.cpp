/*
 * Tests the JPEG encoder by encoding a picture, decoding the bytes with a test decoder and
 * checking the result. Each encode then decode checks the size, the three components, the
 * quantisation tables chosen for the quality, and sample colours, for four source formats.
 * Separate cases cover a large noisy picture, a null picture and a width the library refuses. They
 * confirm that each failure arrives as a thrown TContactError.
 */
#include "JpegEncoder.h"

#include "ContactTestHelpers.h"
#include "TContactError.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Wraps the encoder's byte vector in a QByteArray of the same length for DecodeJpeg, without
// stopping at any zero byte.
QByteArray Bytes(const std::vector<unsigned char>& data) {
    return {reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())};
}

// Three flat bands wide enough that compression keeps their colours close.
QImage Bands(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    QPainter painter(&image);
    // For the 301-pixel pictures below, each band is 100 wide and the last one takes the
    // remainder, 301 - 200 = 101 pixels.
    const int band = width / 3;
    painter.fillRect(0, 0, band, height, QColor(220, 20, 20));
    painter.fillRect(band, 0, band, height, QColor(20, 200, 30));
    painter.fillRect(2 * band, 0, width - 2 * band, height, QColor(30, 40, 210));
    return image;
}

// Decoded pixels are packed RGB triples row by row, so (x, y) starts at (y * Width + x) * 3; each
// channel may differ by up to 12 from the painted colour.
void ExpectNear(const TDecodedJpeg& jpeg, int x, int y, const QColor& colour) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(jpeg.Width) +
                            static_cast<std::size_t>(x)) *
                           3;
    // A failed ASSERT here returns only from this helper, so the three channel checks are skipped
    // but the calling test goes on.
    ASSERT_LT(at + 2, jpeg.Pixels.size());
    EXPECT_LE(std::abs(jpeg.Pixels[at] - colour.red()), 12) << "red at " << x << "," << y;
    EXPECT_LE(std::abs(jpeg.Pixels[at + 1] - colour.green()), 12) << "green at " << x << "," << y;
    EXPECT_LE(std::abs(jpeg.Pixels[at + 2] - colour.blue()), 12) << "blue at " << x << "," << y;
}

struct TFormatCase {
    const char* Name;
    QImage::Format Format;
};

class JpegEncoderFormatTest : public testing::TestWithParam<TFormatCase> {};

// The screen comes in whatever format the platform grabs; red must stay red in each.
TEST_P(JpegEncoderFormatTest, KeepsSizeAndColoursAndUsesTheQualityTables) {
    const QImage image = Bands(301, 77, GetParam().Format); // sizes not a multiple of a block
    // Quality 70 here is matched by the ExpectedQuantTable(70, ...) checks; 0 selects the
    // luminance table and 1 the chrominance table.
    const TDecodedJpeg jpeg = DecodeJpeg(Bytes(EncodeJpeg(image, 70)));
    ASSERT_TRUE(jpeg.Valid) << jpeg.Error.toStdString();
    EXPECT_EQ(jpeg.Width, 301);
    EXPECT_EQ(jpeg.Height, 77);
    EXPECT_EQ(jpeg.Components, 3);
    EXPECT_EQ(jpeg.LuminanceTable, ExpectedQuantTable(70, 0));
    EXPECT_EQ(jpeg.ChrominanceTable, ExpectedQuantTable(70, 1));
    // Each sample sits mid-band at x = 50, 150 and 250 and mid-height at y = 38, far from band
    // edges where compression blurs the colours.
    ExpectNear(jpeg, 50, 38, QColor(220, 20, 20));
    ExpectNear(jpeg, 150, 38, QColor(20, 200, 30));
    ExpectNear(jpeg, 250, 38, QColor(30, 40, 210));
}

// Each row runs the parameterised test once; Name becomes the test's suffix through the name
// generator below.
const TFormatCase FormatCases[] = {
    {"Rgb32", QImage::Format_RGB32},
    {"Argb32Premultiplied", QImage::Format_ARGB32_Premultiplied},
    {"Rgb888", QImage::Format_RGB888},
    {"Bgr888", QImage::Format_BGR888},
};

INSTANTIATE_TEST_SUITE_P(Formats, JpegEncoderFormatTest, testing::ValuesIn(FormatCases),
                         [](const testing::TestParamInfo<TFormatCase>& testInfo) {
                             return std::string(testInfo.param.Name);
                         });

TEST(JpegEncoderTest, QualityChangesTheTables) {
    const QImage image = Bands(64, 16, QImage::Format_RGB32);
    const TDecodedJpeg low = DecodeJpeg(Bytes(EncodeJpeg(image, 20)));
    ASSERT_TRUE(low.Valid);
    EXPECT_EQ(low.LuminanceTable, ExpectedQuantTable(20, 0));
    // Guards the previous check: if qualities 20 and 70 gave the same table, matching it would
    // prove nothing about the quality being used.
    EXPECT_NE(ExpectedQuantTable(20, 0), ExpectedQuantTable(70, 0));
}

TEST(JpegEncoderTest, LargePictureGrowsTheOutputPastItsFirstBuffer) {
    // Noise compresses badly, so the output outgrows the first buffer several times.
    QImage image(1024, 768, QImage::Format_RGB32);
    // A fixed-seed linear congruential generator, so the noise and thus the output size are the
    // same on every run.
    std::uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // Alpha is forced to 0xFF and the colour takes the top 24 bits of the state, whose low
            // bits vary least randomly.
            line[x] = 0xFF000000u | (state >> 8);
        }
    }
    const std::vector<unsigned char> data = EncodeJpeg(image, 70);
    // The output must exceed 4 * 64 * 1024 = 262144 bytes, and the decode below then proves it was
    // not truncated while growing.
    EXPECT_GT(data.size(), 4u * 64u * 1024u);
    const TDecodedJpeg jpeg = DecodeJpeg(Bytes(data));
    ASSERT_TRUE(jpeg.Valid) << jpeg.Error.toStdString();
    EXPECT_EQ(jpeg.Width, 1024);
    EXPECT_EQ(jpeg.Height, 768);
}

TEST(JpegEncoderTest, EmptyPictureIsAnError) {
    // A null QImage has no pixels, and the encoder must throw rather than produce an empty or
    // broken file.
    EXPECT_THROW(EncodeJpeg(QImage(), 70), TContactError);
}

TEST(JpegEncoderTest, LibraryErrorBecomesAnErrorNotAnExit) {
    // Wider than a JPEG may be (65500 pixels): the library refuses it through its error exit.
    const QImage image(70000, 1, QImage::Format_RGB32);
    // Makes sure the picture really was allocated, so the error below comes from the JPEG library
    // and not from the null-picture check.
    ASSERT_FALSE(image.isNull());
    try {
        EncodeJpeg(image, 70);
        FAIL() << "no error";
    } catch (const TContactError& error) {
        // The message must mention JPEG, showing the library's error text or context reached the
        // caller instead of the process ending.
        EXPECT_NE(std::string(error.what()).find("JPEG"), std::string::npos) << error.what();
    }
}

} // namespace
