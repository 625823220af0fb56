/*
 * Tests TPictures: loading a pair of picture files, its shown state and error text, the command
 * states while pictures are shown, and the calls that DrawPictures makes on a recording canvas.
 * The fixture copies sample files into a temporary folder under chosen names, so a file's
 * extension and its content can disagree. The same FSettings is passed to every load and draw, and
 * DrawPictures also sets its colours.
 */
#include "TPictures.h"

#include "CommandStates.h"
#include "TRecordingCanvas.h"
#include "WriteTestFile.h"

#include "Colour.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TKind = TCanvasCall::TKind;

QString Fixture(const char* name) {
    // Joins a name to the folder given by the VANTREL_PICTURE_FIXTURES string macro.
    return QStringLiteral(VANTREL_PICTURE_FIXTURES "/") + QString::fromUtf8(name);
}

class Pictures : public testing::Test {
protected:
    // Every helper writes into this folder, so the test stops if it could not be made.
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }

    // A copy of a fixture under another name.
    QString Copy(const char* fixture, const QString& name) {
        const QString path = FFolder.filePath(name);
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(Fixture(fixture), path));
        return path;
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        return WriteTestFile(FFolder, name, bytes);
    }
    // A plain picture of the given size, as a BMP file.
    QString Sized(int width, int height) {
        // The size is part of the name, so pictures of different sizes never overwrite each other.
        const QString path = FFolder.filePath(QStringLiteral("%1x%2.bmp").arg(width).arg(height));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    QTemporaryDir FFolder;
    TViewSettings FSettings;
    TPictures FPictures;
};

// Both names must carry a picture extension and both files must decode. A JPEG named .txt is
// refused by its name, text named .gif is refused by its content, and with GraphicView off any
// pair is refused.
TEST_F(Pictures, ThePictureTestTakesOnlyPairsOfPictureNamesThatBothLoad) {
    const QString upperJpeg = Copy("baseline.jpg", QStringLiteral("a.JPG"));
    const QString bmp = Copy("picture.bmp", QStringLiteral("b.bmp"));
    const QString mixedGif = Copy("picture.gif", QStringLiteral("c.GiF"));
    const QString jpeg = Copy("baseline.jpg", QStringLiteral("a.jpg"));
    const QString text = Write(QStringLiteral("b.txt"), "one\ntwo\n");
    const QString textAsGif = Write(QStringLiteral("x.gif"), "one\ntwo\n");
    const QString jpegAsText = Copy("baseline.jpg", QStringLiteral("photo.txt"));
    const struct {
        const char* Name;
        QString First;
        QString Second;
        bool GraphicView;
        bool Taken;
    } cases[] = {
        {"mixed formats and cases", upperJpeg, bmp, true, true},
        {"gif with mixed-case extension", mixedGif, jpeg, true, true},
        {"same file twice", jpeg, jpeg, true, true},
        {"second is not a picture name", jpeg, text, true, false},
        {"first is not a picture name", text, jpeg, true, false},
        {"a picture under another name", jpegAsText, jpeg, true, false},
        {"text named as a picture", textAsGif, jpeg, true, false},
        {"text named as a picture, second", jpeg, textAsGif, true, false},
        {"graphic view off", upperJpeg, bmp, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Whatever the answer, nothing of the pair before remains.
        ASSERT_TRUE(FPictures.LoadPictures(jpeg, bmp, FSettings));
        FSettings.GraphicView = c.GraphicView;
        EXPECT_EQ(FPictures.LoadPictures(c.First, c.Second, FSettings), c.Taken);
        EXPECT_EQ(FPictures.Shown(), c.Taken);
        EXPECT_EQ(!FPictures.Picture1().isNull(), c.Taken);
        EXPECT_EQ(!FPictures.Picture2().isNull(), c.Taken);
        // Restored so the next row starts from the default.
        FSettings.GraphicView = true;
    }
}

TEST_F(Pictures, AFailedLoadIsKeptForDiagnosisOnly) {
    const QString jpeg = Copy("baseline.jpg", QStringLiteral("a.jpg"));
    const QString cut = Copy("truncated.gif", QStringLiteral("cut.gif"));
    EXPECT_FALSE(FPictures.LoadPictures(jpeg, cut, FSettings));
    // The message names the file that failed, here the truncated GIF.
    EXPECT_TRUE(FPictures.LastError().contains(cut));
    EXPECT_TRUE(FPictures.LoadPictures(jpeg, jpeg, FSettings));
    // A successful load clears the earlier message.
    EXPECT_TRUE(FPictures.LastError().isEmpty());
}

TEST_F(Pictures, WhileShownTheComparisonCommandsAreDisabled) {
    const QString jpeg = Copy("baseline.jpg", QStringLiteral("a.jpg"));
    ASSERT_TRUE(FPictures.LoadPictures(jpeg, jpeg, FSettings));
    TCommandInputs inputs;
    inputs.HasResult = false; // the comparison component is cleared before the picture test
    inputs.PictureShown = FPictures.Shown();
    inputs.HasFindText = true;
    // Even with find text present, the states equal a value-initialised TCommandStates.
    EXPECT_EQ(UpdateCommandStates(inputs), TCommandStates{});
}

// The recording canvas measures every character 6 pixels wide and every text 10 high, so each
// caption takes 20 pixels.
class DrawPictures : public Pictures {
protected:
    void SetUp() override {
        Pictures::SetUp();
        // Distinct colours let each call be matched to its source: the background for the caption
        // fills and the font colour for the divider.
        FSettings.BackgroundColour = RgbColour(250, 250, 240);
        FSettings.FontColour = RgbColour(10, 20, 30);
    }
    std::vector<TCanvasCall> Draw(const QRect& area) {
        TRecordingCanvas canvas(6, 10);
        FPictures.DrawPictures(canvas, area, FSettings, QPalette());
        return canvas.Calls();
    }
};

TEST_F(DrawPictures, CaptionsBoxesPicturesAndTheDivider) {
    ASSERT_TRUE(FPictures.LoadPictures(Sized(800, 600), Sized(100, 50), FSettings));
    // The header panel is 40 high, the halves 400 wide, and the boxes below the captions 300 high.
    const std::vector<TCanvasCall> calls = Draw(QRect(0, 40, 800, 320));
    const QColor background(250, 250, 240);
    // The ten calls are one fill of the whole area, a fill and text for each caption, a white box
    // and image for each half, and the divider.
    ASSERT_EQ(calls.size(), 10u);

    EXPECT_EQ(calls[0].Kind, TKind::ckFillRect);
    EXPECT_EQ(calls[0].Rect, QRect(0, 40, 800, 320));
    EXPECT_EQ(calls[0].Colour, background);

    EXPECT_EQ(calls[1].Rect, QRect(0, 40, 400, 20));
    EXPECT_EQ(calls[1].Colour, background);
    EXPECT_EQ(calls[2].Kind, TKind::ckTextOut);
    EXPECT_EQ(calls[2].Text, QStringLiteral("Size: 800 x 600"));
    // Fifteen characters at 6 pixels give 90, centred in 400 at x = 155, and y = 40 + (20 - 10) /
    // 2 = 45.
    EXPECT_EQ(QPoint(calls[2].X1, calls[2].Y1), QPoint((400 - 15 * 6) / 2, 45));
    EXPECT_EQ(calls[2].Colour, QColor(255, 0, 0)); // BackgroundColour1

    EXPECT_EQ(calls[3].Rect, QRect(400, 40, 400, 20));
    EXPECT_EQ(calls[4].Text, QStringLiteral("Size: 100 x 50"));
    EXPECT_EQ(QPoint(calls[4].X1, calls[4].Y1), QPoint(400 + (400 - 14 * 6) / 2, 45));
    EXPECT_EQ(calls[4].Colour, QColor(0, 191, 0)); // the default lime, one step darker

    EXPECT_EQ(calls[5].Kind, TKind::ckFillRect);
    // The 800 x 600 picture scales by exactly one half, so it fills its 400 x 300 box.
    EXPECT_EQ(calls[5].Rect, QRect(0, 60, 400, 300));
    EXPECT_EQ(calls[5].Colour, QColor(Qt::white));
    EXPECT_EQ(calls[6].Kind, TKind::ckDrawImage);
    EXPECT_EQ(calls[6].Rect, QRect(0, 60, 400, 300));
    EXPECT_EQ(calls[6].Image, FPictures.Picture1());

    EXPECT_EQ(calls[7].Rect, QRect(400, 60, 400, 300));
    EXPECT_EQ(calls[8].Kind, TKind::ckDrawImage);
    EXPECT_EQ(calls[8].Rect, QRect(400 + 150, 60 + 125, 100, 50)); // its own size, centred
    EXPECT_EQ(calls[8].Image, FPictures.Picture2());

    EXPECT_EQ(calls[9].Kind, TKind::ckLine);
    // The line runs from (400, 40) to (400, 359), and a QRect built from those corners is 1 wide
    // and 320 high.
    EXPECT_EQ(QRect(QPoint(calls[9].X1, calls[9].Y1), QPoint(calls[9].X2, calls[9].Y2)),
              QRect(400, 40, 1, 320)); // down to the area's last row
    EXPECT_EQ(calls[9].Colour, QColor(10, 20, 30));
}

TEST_F(DrawPictures, EveryAreaSizeRefitsBothPictures) {
    ASSERT_TRUE(FPictures.LoadPictures(Sized(800, 600), Sized(100, 50), FSettings));
    const struct {
        const char* Name;
        QRect Area;
        QRect Caption2;
        QRect Picture1;
        QRect Picture2;
    } cases[] = {
        {"larger", {0, 40, 1200, 620}, {600, 40, 600, 20}, {0, 135, 600, 450}, {850, 335, 100, 50}},
        {"odd width",
         {0, 40, 801, 320},
         {400, 40, 401, 20},
         {0, 60, 400, 300},
         {550, 185, 100, 50}},
        {"smaller than the small picture",
         {0, 40, 160, 60},
         {80, 40, 80, 20},
         {13, 60, 53, 40},
         {80, 60, 80, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingCanvas canvas(6, 10);
        FPictures.DrawPictures(canvas, c.Area, FSettings, QPalette());
        const auto fills = canvas.CallsOf(TKind::ckFillRect);
        // The five fills are the whole area, two captions and two boxes, so index 2 is the second
        // caption.
        ASSERT_EQ(fills.size(), 5u);
        EXPECT_EQ(fills[2].Rect, c.Caption2);
        const auto images = canvas.CallsOf(TKind::ckDrawImage);
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].Rect, c.Picture1);
        EXPECT_EQ(images[1].Rect, c.Picture2);
    }
}

TEST_F(DrawPictures, AnAreaTooLowForTheBoxesGetsClippedCaptionsOnly) {
    ASSERT_TRUE(FPictures.LoadPictures(Sized(800, 600), Sized(100, 50), FSettings));
    for (const int height : {20, 15}) {
        SCOPED_TRACE(height);
        TRecordingCanvas canvas(6, 10);
        FPictures.DrawPictures(canvas, QRect(0, 40, 800, height), FSettings, QPalette());
        EXPECT_TRUE(canvas.CallsOf(TKind::ckDrawImage).empty());
        const auto texts = canvas.CallsOf(TKind::ckTextOut);
        ASSERT_EQ(texts.size(), 2u);
        // The caption is clipped to the area's height, which leaves no room below it for the
        // picture boxes.
        EXPECT_EQ(texts[0].Rect, QRect(0, 40, 400, height));
        EXPECT_EQ(canvas.CallsOf(TKind::ckLine).size(), 1u);
    }
}

TEST_F(DrawPictures, NothingIsDrawnWithoutPictures) {
    // Nothing is drawn both before any load and after Release, which also clears the shown state.
    EXPECT_TRUE(Draw(QRect(0, 40, 800, 320)).empty());
    ASSERT_TRUE(FPictures.LoadPictures(Sized(10, 10), Sized(10, 10), FSettings));
    FPictures.Release();
    EXPECT_FALSE(FPictures.Shown());
    EXPECT_TRUE(Draw(QRect(0, 40, 800, 320)).empty());
}

} // namespace
