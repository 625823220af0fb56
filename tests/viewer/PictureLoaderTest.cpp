#include "PictureLoader.h"

#include "JpegDecoder.h"
#include "PictureError.h"
#include "PictureLimits.h"
#include "WriteTestFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(VANTREL_PICTURE_FIXTURES "/") + QString::fromUtf8(name);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Colours after lossy compression: each channel within a tolerance.
::testing::AssertionResult Near(const QColor& actual, const QColor& expected, int tolerance = 24) {
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

// The outcome of a load: the picture, or the error's text.
struct TLoad {
    QImage Picture;
    std::string Error;
};

TLoad Load(const QString& path) {
    TLoad load;
    try {
        load.Picture = LoadPicture(path);
    } catch (const TPictureError& error) {
        load.Error = error.what();
    }
    return load;
}

class PictureLoader : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }

    QString Write(const QString& name, const QByteArray& bytes) {
        return WriteTestFile(FFolder, name, bytes);
    }

    QTemporaryDir FFolder;
};

// Every fixture is 40 x 30, red on the left half and blue on the right.
TEST_F(PictureLoader, DecodesEachFormatAndVariant) {
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor redAsGrey(76, 76, 76); // the luminance of each
    const QColor blueAsGrey(29, 29, 29);
    const struct {
        const char* File;
        QColor Left;
        QColor Right;
    } cases[] = {
        {"baseline.jpg", red, blue},
        {"progressive.jpg", red, blue},
        {"gray.jpg", redAsGrey, blueAsGrey},
        {"cmyk.jpg", red, blue},
        {"picture.bmp", red, blue},
        {"rle8.bmp", red, blue},
        {"picture.gif", red, blue},
        {"animated.gif", red, red}, // the first frame only; the second is blue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const TLoad load = Load(Fixture(c.File));
        ASSERT_EQ(load.Error, "");
        EXPECT_EQ(load.Picture.size(), QSize(40, 30));
        EXPECT_TRUE(Near(load.Picture.pixelColor(5, 15), c.Left));
        EXPECT_TRUE(Near(load.Picture.pixelColor(34, 15), c.Right));
    }
}

TEST_F(PictureLoader, TheExtensionChoosesTheDecoderInAnyCase) {
    const QByteArray jpeg = ReadBytes(Fixture("baseline.jpg"));
    EXPECT_EQ(Load(Write(QStringLiteral("upper.JPG"), jpeg)).Error, "");
    EXPECT_EQ(Load(Write(QStringLiteral("long.JpEg"), jpeg)).Error, "");
    // The content does not pick another decoder: a JPEG named .bmp or .gif is refused.
    EXPECT_NE(Load(Write(QStringLiteral("jpeg.bmp"), jpeg)).Error, "");
    EXPECT_NE(Load(Write(QStringLiteral("jpeg.gif"), jpeg)).Error, "");
    EXPECT_NE(Load(Write(QStringLiteral("gif.jpg"), ReadBytes(Fixture("picture.gif")))).Error, "");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    EXPECT_NE(Load(Write(QStringLiteral("png.bmp"), png)).Error, "");
    EXPECT_NE(Load(Write(QStringLiteral("picture.png"), png)).Error, "");
}

// A JPEG cut short in its entropy-coded data, or with damaged data there, only makes the library
// warn: what it decoded is shown.
TEST_F(PictureLoader, AJpegTheLibraryOnlyWarnsAboutStillLoads) {
    const TLoad cut = Load(Fixture("truncated.jpg"));
    ASSERT_EQ(cut.Error, "");
    EXPECT_EQ(cut.Picture.size(), QSize(40, 30));
    EXPECT_TRUE(Near(cut.Picture.pixelColor(5, 2), QColor(255, 0, 0)));

    QByteArray damaged = ReadBytes(Fixture("baseline.jpg"));
    const qsizetype scan = damaged.indexOf(QByteArrayLiteral("\xff\xda"));
    ASSERT_GT(scan, 0);
    for (qsizetype i = scan + 20; i < damaged.size() - 10; i += 3)
        damaged[i] = '\x5a';
    const TLoad garbled = Load(Write(QStringLiteral("garbled.jpg"), damaged));
    ASSERT_EQ(garbled.Error, "");
    EXPECT_EQ(garbled.Picture.size(), QSize(40, 30));
}

QByteArray Replaced(QByteArray bytes, qsizetype at, const QByteArray& with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

// A BMP header of the 40-byte kind with no colour table, followed by dataBytes bytes of pixels.
QByteArray Bmp(qint32 width, qint32 height, quint16 bits, quint32 compression, int dataBytes) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54 + dataBytes) << quint32(0) << quint32(54);
    out << quint32(40) << width << height << quint16(1) << bits << compression;
    out << quint32(dataBytes) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    bytes.append(QByteArray(dataBytes, '\x40'));
    return bytes;
}

// A GIF whose screen and single frame are width x height, with an empty image data block.
QByteArray Gif(quint16 width, quint16 height) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("GIF89a", 6);
    out << width << height << quint8(0) << quint8(0) << quint8(0);
    out << quint8(0x2C) << quint16(0) << quint16(0) << width << height << quint8(0);
    out << quint8(2) << quint8(0) << quint8(0x3B);
    return bytes;
}

TEST_F(PictureLoader, DamagedTruncatedAndMislabelledFilesFailToLoad) {
    const QByteArray jpeg = ReadBytes(Fixture("baseline.jpg"));
    const qsizetype frame = jpeg.indexOf(QByteArrayLiteral("\xff\xc0"));
    ASSERT_GT(frame, 0);
    const QByteArray text("This is a text file, whatever its name says.\n");
    const struct {
        const char* Name;
        QString File;
        const char* Reason; // a part of the message
    } cases[] = {
        {"jpeg cut in its headers", Fixture("truncated-header.jpg"), ""},
        {"jpeg holding text", Write(QStringLiteral("text.jpg"), text), "Not a JPEG file"},
        {"empty jpeg", Write(QStringLiteral("empty.jpg"), {}), ""},
        {"jpeg of 12-bit samples",
         Write(QStringLiteral("deep.jpg"), Replaced(jpeg, frame + 4, "\x0c")), "precision"},
        {"jpeg of no width",
         Write(QStringLiteral("flat.jpg"), Replaced(jpeg, frame + 7, QByteArray(2, '\0'))), ""},
        {"bmp cut in its pixels", Fixture("truncated.bmp"), "truncated"},
        {"run-length bmp cut in its runs", Fixture("truncated-rle8.bmp"), "truncated"},
        {"bmp header alone",
         Write(QStringLiteral("header.bmp"), ReadBytes(Fixture("picture.bmp")).left(54)),
         "truncated"},
        {"bmp holding text", Write(QStringLiteral("text.bmp"), text), "not a BMP"},
        {"bmp of 2 bits a pixel", Write(QStringLiteral("bits.bmp"), Bmp(4, 4, 2, 0, 64)),
         "unsupported"},
        {"bmp of no width", Write(QStringLiteral("narrow.bmp"), Bmp(0, 4, 24, 0, 64)), "no pixels"},
        {"bmp of negative width", Write(QStringLiteral("negative.bmp"), Bmp(-4, 4, 24, 0, 64)),
         "no pixels"},
        {"gif cut in its first frame", Fixture("truncated.gif"), "truncated"},
        {"gif holding text", Write(QStringLiteral("text.gif"), text), "not a GIF"},
        {"gif without a frame", Write(QStringLiteral("none.gif"), Gif(4, 4).left(13) + "\x3b"),
         "no picture"},
        {"empty gif", Write(QStringLiteral("empty.gif"), {}), "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLoad load = Load(c.File);
        EXPECT_TRUE(load.Picture.isNull());
        EXPECT_NE(load.Error.find(c.File.toStdString()), std::string::npos) << load.Error;
        EXPECT_NE(load.Error.find(c.Reason), std::string::npos) << load.Error;
    }
}

// Headers that claim more pixels than the program will hold are refused before anything is
// allocated for them; the files themselves are tiny.
TEST_F(PictureLoader, PicturesTooLargeAreRefusedFromTheirHeaders) {
    const QByteArray jpeg = ReadBytes(Fixture("baseline.jpg"));
    const qsizetype frame = jpeg.indexOf(QByteArrayLiteral("\xff\xc0"));
    ASSERT_GT(frame, 0);
    const struct {
        const char* Name;
        QString File;
    } cases[] = {
        {"jpeg of 30000 x 30000",
         Write(QStringLiteral("huge.jpg"), Replaced(jpeg, frame + 5, "\x75\x30\x75\x30"))},
        {"bmp of 20000 x 20000", Write(QStringLiteral("huge.bmp"), Bmp(20000, 20000, 24, 0, 64))},
        {"bmp of the most negative height",
         Write(QStringLiteral("tall.bmp"), Bmp(4, std::numeric_limits<qint32>::min(), 24, 0, 64))},
        {"gif of 65535 x 65535", Write(QStringLiteral("huge.gif"), Gif(65535, 65535))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLoad load = Load(c.File);
        EXPECT_TRUE(load.Picture.isNull());
        EXPECT_NE(load.Error.find("too large"), std::string::npos) << load.Error;
    }
    // The limit is on the pixels, not on either side.
    const TLoad wide = Load(Write(QStringLiteral("wide.gif"), Gif(65535, 1)));
    EXPECT_EQ(wide.Error, "");
}

// Runs that skip pixels leave them at colour 0, not at whatever the memory held.
TEST_F(PictureLoader, PixelsSkippedByRunsShowColourZero) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const QByteArray runs("\x02\x01"         // two pixels of colour 1
                          "\x00\x02\x01\x01" // one right, one down
                          "\x00\x01",        // end of picture
                          8);
    out.writeRawData("BM", 2);
    out << quint32(62 + runs.size()) << quint32(0) << quint32(62);
    out << quint32(40) << qint32(4) << qint32(2) << quint16(1) << quint16(8) << quint32(1);
    out << quint32(runs.size()) << qint32(0) << qint32(0) << quint32(2) << quint32(0);
    out << quint32(0x0000ff00) << quint32(0x00ff0000); // colour 0 green, colour 1 red
    out.writeRawData(runs.constData(), static_cast<int>(runs.size()));
    const TLoad load = Load(Write(QStringLiteral("runs.bmp"), bytes));
    ASSERT_EQ(load.Error, "");
    // Rows are stored bottom up: the runs fill the bottom row's first two pixels.
    EXPECT_EQ(load.Picture.pixelColor(0, 1), QColor(255, 0, 0));
    EXPECT_EQ(load.Picture.pixelColor(1, 1), QColor(255, 0, 0));
    for (const QPoint skipped : {QPoint(2, 1), QPoint(3, 1), QPoint(0, 0), QPoint(3, 0)})
        EXPECT_EQ(load.Picture.pixelColor(skipped), QColor(0, 255, 0));
}

// A JPEG written by libjpeg: configure sets the coding after the defaults, fill gives each row's
// samples (width times components).
QByteArray CompressJpeg(int width, int height, int components, J_COLOR_SPACE input,
                        const std::function<void(jpeg_compress_struct&)>& configure,
                        const std::function<void(int y, std::vector<JSAMPLE>& row)>& fill) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = input;
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
    while (info.next_scanline < info.image_height) {
        fill(static_cast<int>(info.next_scanline), row);
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// A 4 x 4 JPEG of one ink colour, stored as CMYK or YCCK, with or without Adobe's marker (which
// says the inks are stored inverted, 255 meaning none).
QByteArray InkJpeg(J_COLOR_SPACE stored, bool adobe, const std::vector<JSAMPLE>& ink) {
    const auto configure = [&](jpeg_compress_struct& info) {
        jpeg_set_quality(&info, 100, TRUE);
        jpeg_set_colorspace(&info, stored);
        info.write_Adobe_marker = adobe ? TRUE : FALSE;
    };
    const auto fill = [&](int, std::vector<JSAMPLE>& row) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = ink[i % ink.size()];
    };
    return CompressJpeg(4, 4, 4, JCS_CMYK, configure, fill);
}

TEST_F(PictureLoader, CmykAndYcckInksBecomeTheirColours) {
    const struct {
        const char* Name;
        J_COLOR_SPACE Stored;
        bool Adobe;
        std::vector<JSAMPLE> Ink; // as stored: C, M, Y, K
        QColor Expected;
    } cases[] = {
        {"adobe cmyk red", JCS_CMYK, true, {255, 0, 0, 255}, QColor(255, 0, 0)},
        {"adobe ycck red", JCS_YCCK, true, {255, 0, 0, 255}, QColor(255, 0, 0)},
        {"adobe ycck half black", JCS_YCCK, true, {255, 255, 255, 128}, QColor(128, 128, 128)},
        {"plain cmyk green", JCS_CMYK, false, {255, 0, 255, 0}, QColor(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLoad load =
            Load(Write(QStringLiteral("ink.jpg"), InkJpeg(c.Stored, c.Adobe, c.Ink)));
        ASSERT_EQ(load.Error, "");
        EXPECT_TRUE(Near(load.Picture.pixelColor(1, 1), c.Expected, 6));
    }
}

// A textured JPEG (no two rows alike) in the given colour space and coding; sampling is the
// first component's horizontal and vertical factors (2, 2 is the usual 4:2:0).
struct TJpegShape {
    J_COLOR_SPACE Stored;
    int Sampling;
    int RestartRows; // a restart marker every this many block rows; 0 for none
    bool Progressive;
    bool Arithmetic;
};

QByteArray TexturedJpeg(int width, int height, const TJpegShape& shape) {
    const bool cmyk = shape.Stored == JCS_CMYK || shape.Stored == JCS_YCCK;
    const bool grey = shape.Stored == JCS_GRAYSCALE;
    const auto configure = [&](jpeg_compress_struct& info) {
        jpeg_set_quality(&info, 85, TRUE);
        jpeg_set_colorspace(&info, shape.Stored);
        info.comp_info[0].h_samp_factor = shape.Sampling;
        info.comp_info[0].v_samp_factor = shape.Sampling;
        info.restart_in_rows = shape.RestartRows;
        info.arith_code = shape.Arithmetic ? TRUE : FALSE;
        if (shape.Progressive)
            jpeg_simple_progression(&info);
    };
    const auto fill = [](int y, std::vector<JSAMPLE>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int x = static_cast<int>(i);
            row[i] = static_cast<JSAMPLE>((x * 7 + y * 13 + (y * x) % 31) & 255);
        }
    };
    return CompressJpeg(width, height,
                        cmyk   ? 4
                        : grey ? 1
                               : 3,
                        cmyk   ? JCS_CMYK
                        : grey ? JCS_GRAYSCALE
                               : JCS_RGB,
                        configure, fill);
}

// A JPEG whose data ends early decodes its missing rows as one grey. Once the data has ended for
// good the decoder copies that row down instead of decoding each; the picture must be the very
// one that decoding every row gives, wherever the data ends, however it ends and however the
// picture is coded. A gap in the data with restart markers after it ends one stretch only: the
// rows after it are decoded again and nothing may be copied.
TEST_F(PictureLoader, RowsPastTheEndOfAJpegsDataAreTheRowsTheLibraryDecodes) {
    const struct {
        const char* Name;
        TJpegShape Shape;
        bool Filled; // whether rows are copied at all
    } shapes[] = {
        {"colour 4:2:0", {JCS_YCbCr, 2, 0, false, false}, true},
        {"colour 4:4:4", {JCS_YCbCr, 1, 0, false, false}, true},
        {"grey", {JCS_GRAYSCALE, 1, 0, false, false}, true},
        {"cmyk", {JCS_CMYK, 1, 0, false, false}, true},
        {"ycck 4:2:0", {JCS_YCCK, 2, 0, false, false}, true},
        {"restart markers", {JCS_YCbCr, 2, 1, false, false}, true},
        {"progressive", {JCS_YCbCr, 2, 0, true, false}, false},
        {"arithmetic", {JCS_YCbCr, 2, 0, false, true}, false},
    };
    enum class TEnd { Cut, Marker, Gap };
    for (const auto& shape : shapes) {
        const QByteArray whole = TexturedJpeg(96, 600, shape.Shape);
        for (const TEnd end : {TEnd::Cut, TEnd::Marker, TEnd::Gap}) {
            for (const int percent : {10, 50, 90}) {
                SCOPED_TRACE(std::string(shape.Name) + ", damage " +
                             std::to_string(static_cast<int>(end)) + " at " +
                             std::to_string(percent) + " %");
                const qsizetype at = whole.size() * percent / 100;
                const QByteArray damaged =
                    end == TEnd::Cut ? whole.left(at)
                    : end == TEnd::Marker
                        ? whole.left(at) + QByteArrayLiteral("\xff\xe0\x00\x02") + whole.mid(at)
                        : whole.left(at) + whole.mid(at + 24);
                const QString path = Write(QStringLiteral("damaged.jpg"), damaged);
                int filled = -1;
                const QImage decoded = DecodeJpeg(path, false, filled);
                EXPECT_EQ(filled, 0);
                const QImage copied = DecodeJpeg(path, true, filled);
                ASSERT_FALSE(decoded.isNull());
                EXPECT_TRUE(copied == decoded);
                const bool resumes = end == TEnd::Gap && shape.Shape.RestartRows > 0;
                // Without restarts, the data after a gap is decoded as it comes, garbled.
                if (end != TEnd::Gap || resumes) {
                    EXPECT_EQ(filled > 0, shape.Filled && !resumes);
                }
                EXPECT_LT(filled, 600);
            }
        }
    }
    // A whole file has nothing to fill.
    int filled = -1;
    DecodeJpeg(Write(QStringLiteral("whole.jpg"), TexturedJpeg(96, 600, shapes[0].Shape)), true,
               filled);
    EXPECT_EQ(filled, 0);
}

// The first scan of a progressive JPEG repeated: each repeat only makes the library warn, and
// each is decoded over the whole picture, so a file of many can take minutes. Past a thousand
// scans the file is refused.
QByteArray RepeatedFirstScan(const QByteArray& progressive, int repeats) {
    const qsizetype scan = progressive.indexOf(QByteArrayLiteral("\xff\xda"));
    qsizetype end = scan + 2;
    // The scan's entropy-coded data ends at the first marker other than a stuffed 0 or a restart.
    while (end + 1 < progressive.size()) {
        const auto next = static_cast<unsigned char>(progressive[end + 1]);
        if (progressive[end] == '\xff' && next != 0 && (next < 0xd0 || next > 0xd7))
            break;
        ++end;
    }
    const QByteArray firstScan = progressive.mid(scan, end - scan);
    return progressive.left(end) + firstScan.repeated(repeats) + progressive.mid(end);
}

TEST_F(PictureLoader, AJpegOfTooManyScansIsRefused) {
    const QByteArray progressive = ReadBytes(Fixture("progressive.jpg"));
    const TLoad some = Load(Write(QStringLiteral("some.jpg"), RepeatedFirstScan(progressive, 900)));
    EXPECT_EQ(some.Error, "");
    const TLoad many =
        Load(Write(QStringLiteral("many.jpg"), RepeatedFirstScan(progressive, 1100)));
    EXPECT_NE(many.Error.find("too many scans"), std::string::npos) << many.Error;
}

// Whatever a file holds, loading gives a picture of a sane size or an error naming the file: every
// fixture cut at many lengths and damaged at random places (the same places every run). Run under
// the sanitizers, this also shows that no decoder reads or writes out of bounds on the way.
TEST_F(PictureLoader, DamagedFilesOfEveryKindNeverCrashTheLoader) {
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (const char* fixture : {"baseline.jpg", "progressive.jpg", "cmyk.jpg", "picture.bmp",
                                "rle8.bmp", "picture.gif", "animated.gif"}) {
        SCOPED_TRACE(fixture);
        const QByteArray original = ReadBytes(Fixture(fixture));
        const QString extension = QString::fromUtf8(fixture).section(QLatin1Char('.'), -1);
        std::vector<QByteArray> variants;
        const qsizetype step = std::max<qsizetype>(1, original.size() / 200);
        for (qsizetype length = 0; length < original.size(); length += step)
            variants.push_back(original.left(length));
        for (int i = 0; i < 300; ++i) {
            QByteArray damaged = original;
            const int changes = 1 + static_cast<int>(next() % 4);
            for (int c = 0; c < changes; ++c)
                damaged[static_cast<qsizetype>(next() %
                                               static_cast<std::uint32_t>(damaged.size()))] =
                    static_cast<char>(next() & 0xff);
            variants.push_back(damaged);
        }
        // A new file for each: rewriting one file over and over is far slower on some disks.
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const QString path = Write(
                QStringLiteral("%1-%2.%3").arg(QString::fromUtf8(fixture)).arg(v).arg(extension),
                variants[v]);
            const TLoad load = Load(path);
            if (load.Error.empty()) {
                ASSERT_FALSE(load.Picture.isNull());
                ASSERT_LE(std::int64_t{load.Picture.width()} * load.Picture.height(),
                          MaxPicturePixels);
            } else {
                ASSERT_TRUE(load.Picture.isNull());
                ASSERT_NE(load.Error.find(path.toStdString()), std::string::npos) << load.Error;
            }
        }
    }
}

TEST_F(PictureLoader, AMissingFileFailsToLoad) {
    for (const char* name : {"gone.jpg", "gone.gif", "gone.bmp"}) {
        SCOPED_TRACE(name);
        const TLoad load = Load(FFolder.filePath(QString::fromUtf8(name)));
        EXPECT_NE(load.Error.find("cannot be opened"), std::string::npos) << load.Error;
    }
}

} // namespace
