#pragma once

#include "TDrawAlignment.h"

#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// Top-left corner of a text of the given size placed in rect. Horizontally the first of adaLeft
// (left + 2), adaRight (right - width - 3) and adaCenter (left + (rect width - width) / 2) that is
// in the set wins, none of them meaning left + 2; vertically adaTop (top), adaBottom (bottom -
// height) or adaMiddle (top + (rect height - height) / 2), none meaning top. Divisions truncate
// toward zero, and right and bottom are the first pixel outside rect.
QPoint AlignedTextOrigin(const QRect& rect, int textWidth, int textHeight,
                         TDrawAlignmentSet alignment);

// Fills rect with the painter's brush colour and writes one line of text in the painter's pen and
// font at AlignedTextOrigin, clipped to rect. The painter's state is left as it was. decimals is
// kept for callers that pass it (always 2 here); the remaining flags (adaNumeric, adaWrap,
// adaLineBreaks) place nothing differently.
void DrawAlignedText(QPainter& painter, const QRect& rect, const QString& text, int decimals,
                     TDrawAlignmentSet alignment);
