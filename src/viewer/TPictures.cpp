#include "TPictures.h"

#include "PictureError.h"
#include "PictureLoader.h"
#include "PictureMasks.h"
#include "ScaleToFit.h"
#include "TCanvas.h"

#include "Colour.h"

#include <algorithm>

namespace {

// The picture fitted into a blank white box.
void DrawFitted(TCanvas& canvas, const QImage& picture, const QRect& box) {
    canvas.FillRect(box, Qt::white);
    canvas.DrawImage(FitGraphic(picture.size(), box.size()).translated(box.topLeft()), picture);
}

} // namespace

bool TPictures::LoadPictures(const QString& fileName1, const QString& fileName2,
                             const TViewSettings& settings) {
    Release();
    if (!settings.GraphicView)
        return false;
    if (!MatchesFileMasks(fileName1, PictureMasks()) ||
        !MatchesFileMasks(fileName2, PictureMasks()))
        return false;
    try {
        FPicture1 = LoadPicture(fileName1);
        FPicture2 = LoadPicture(fileName2);
    } catch (const TPictureError& error) {
        Release();
        FLastError = QString::fromStdString(error.what());
        return false;
    }
    return true;
}

void TPictures::Release() {
    FPicture1 = QImage();
    FPicture2 = QImage();
    FLastError.clear();
}

QString TPictures::Caption(const QImage& picture) {
    return QStringLiteral("Size: ") + QString::number(picture.width()) + QStringLiteral(" x ") +
           QString::number(picture.height());
}

void TPictures::DrawPictures(TCanvas& canvas, const QRect& area, const TViewSettings& settings,
                             const QPalette& palette) const {
    if (!Shown() || area.isEmpty())
        return;
    const QColor background = ResolveColour(settings.BackgroundColour, palette);
    canvas.FillRect(area, background);

    const int captionHeight = 2 * canvas.TextHeight(QStringLiteral("X"));
    const int half = area.width() / 2;
    const int left = area.left();
    const int middle = left + half;
    // In a very low window the captions are cut off at the bottom of the area.
    const int captionBottom = std::min(captionHeight, area.height());
    const TDrawAlignmentSet centred{TDrawAlignment::adaCenter, TDrawAlignment::adaMiddle};
    DrawAlignedText(canvas, QRect(left, area.top(), half, captionBottom), Caption(FPicture1), 2,
                    centred, background, ResolveColour(settings.BackgroundColour1, palette));
    DrawAlignedText(canvas, QRect(middle, area.top(), area.width() - half, captionBottom),
                    Caption(FPicture2), 2, centred, background,
                    ResolveColour(DarkenColour(settings.BackgroundColour2, 1, palette), palette));

    // Boxes of half the width each, so with an odd width the last column keeps the background.
    const int boxHeight = area.height() - captionHeight;
    if (boxHeight > 0 && half > 0) {
        const int boxTop = area.top() + captionHeight;
        DrawFitted(canvas, FPicture1, QRect(left, boxTop, half, boxHeight));
        DrawFitted(canvas, FPicture2, QRect(middle, boxTop, half, boxHeight));
    }
    // Down to the last row of the area: the bottom panel's first row is not drawn on.
    canvas.Line(middle, area.top(), middle, area.bottom(),
                ResolveColour(settings.FontColour, palette));
}
