#pragma once

#include "TViewSettings.h"

#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>

class TCanvas;

// The picture comparison of the main window: the two pictures of a pair, side by side, each
// shrunk to fit its half of the comparison area under a caption with its size. A picture
// comparison is shown exactly when the first picture is held. The pictures are decoded once per
// pair; every repaint scales them again from the decoded images.
class TPictures {
public:
    // The picture test, run for every pair opened: first releases the pictures held, whatever
    // GraphicView says; then, when it is on and both names match PictureMasks(), loads both. True
    // when both loaded. When either fails neither is kept, and the user is told nothing: the pair
    // goes on to be compared as other files are.
    bool LoadPictures(const QString& fileName1, const QString& fileName2,
                      const TViewSettings& settings);
    void Release();

    bool Shown() const { return !FPicture1.isNull(); }
    const QImage& Picture1() const { return FPicture1; }
    const QImage& Picture2() const { return FPicture2; }
    // Why the last picture test failed to load a picture; empty when it did not try or loaded
    // both. Never shown to the user.
    const QString& LastError() const { return FLastError; }

    // Paints area, the comparison area of the window's client area (below the header panel,
    // above the bottom panel, the vertical scroll bar's strip included), from the pictures held:
    // the background, a caption over each half, each picture fitted into a white box below its
    // caption, and the divider between the halves. Captions use the canvas's current font.
    // Nothing is drawn while no picture is held.
    void DrawPictures(TCanvas& canvas, const QRect& area, const TViewSettings& settings,
                      const QPalette& palette) const;

    // "Size: " width " x " height.
    static QString Caption(const QImage& picture);

private:
    QImage FPicture1;
    QImage FPicture2;
    QString FLastError;
};
