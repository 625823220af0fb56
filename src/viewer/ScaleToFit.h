#pragma once

#include <QRect>
#include <QSize>

// Changes width and height to the largest size of the same proportions that fits a box of
// boxWidth x boxHeight. Both proportions are taken in single precision and the changed side is
// rounded to the nearest integer, halves to even. When any of the four is 0 nothing changes.
void ScaleToFit(int& width, int& height, int boxWidth, int boxHeight);

// Where a picture goes in a box, relative to the box's top-left corner: shrunk with ScaleToFit to
// fit (never enlarged) and centred, the offsets halved toward zero.
QRect FitGraphic(const QSize& picture, const QSize& box);
