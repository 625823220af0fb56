/*
 * Implements DrawAlignedText on the abstract TCanvas: it clears the rect, measures the text in the
 * canvas's current font and writes it at the aligned origin.
 */
#include "TCanvas.h"

#include "DrawAlignedText.h"

void DrawAlignedText(TCanvas& canvas, const QRect& rect, const QString& text, int decimals,
                     TDrawAlignmentSet alignment, const QColor& background,
                     const QColor& textColour) {
    static_cast<void>(decimals);
    canvas.FillRect(rect, background);
    const QPoint origin =
        AlignedTextOrigin(rect, canvas.TextWidth(text), canvas.TextHeight(text), alignment);
    canvas.TextOut(rect, origin.x(), origin.y(), text, textColour);
}
