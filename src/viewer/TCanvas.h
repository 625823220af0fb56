#pragma once

#include "TDrawAlignment.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

// The drawing surface of the comparison: the window, a printer page, or a recording for tests. It
// holds a current font; everything else is passed with each call. Text positions are the top-left
// corner of the text, sizes come from the current font's real metrics.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Gives the current font this face and point size; its style stays as it is.
    virtual void SetFont(const QString& face, int pointSize) = 0;
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;

    virtual void FillRect(const QRect& rect, const QColor& colour) = 0;
    // One line of text in the current font, its top-left at (x, y), clipped to clip.
    virtual void TextOut(const QRect& clip, int x, int y, const QString& text,
                         const QColor& colour) = 0;
    // A solid one-pixel line from (x1, y1) to (x2, y2).
    virtual void Line(int x1, int y1, int x2, int y2, const QColor& colour) = 0;
    // A dotted outline from rect.x() to rect.x() + rect.width() (both included), the same
    // vertically, combined by exclusive-or with what is there, so drawing it a second
    // time at the same place erases it.
    virtual void XorFrame(const QRect& rect, const QColor& colour) = 0;
    // The image stretched to fill target, smoothly: shrinking averages the pixels it drops rather
    // than picking one of them.
    virtual void DrawImage(const QRect& target, const QImage& image) = 0;

protected:
    TCanvas() = default;
    TCanvas(const TCanvas&) = default;
    TCanvas& operator=(const TCanvas&) = default;
};

// Fills rect with background and writes text in textColour at AlignedTextOrigin, clipped to rect.
// decimals is accepted for the callers that pass it and places nothing differently.
void DrawAlignedText(TCanvas& canvas, const QRect& rect, const QString& text, int decimals,
                     TDrawAlignmentSet alignment, const QColor& background,
                     const QColor& textColour);
