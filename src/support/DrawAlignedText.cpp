/*
 * Places one line of text inside a rectangle and paints it. AlignedTextOrigin joins independent
 * horizontal and vertical choices into one corner. DrawAlignedText fills the rectangle, measures
 * the text with the painter's font metrics, clips and draws it. A scope guard restores the
 * painter's state on every way out.
 */
#include "DrawAlignedText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Saves the painter's state for the life of the guard.
class TPainterStateScope {
public:
    // The constructor saves and the destructor restores; copying is deleted so each save is paired
    // with exactly one restore.
    explicit TPainterStateScope(QPainter& painter) : FPainter(painter) { FPainter.save(); }
    ~TPainterStateScope() { FPainter.restore(); }
    TPainterStateScope(const TPainterStateScope&) = delete;
    TPainterStateScope& operator=(const TPainterStateScope&) = delete;

private:
    QPainter& FPainter;
};

int AlignedX(const QRect& rect, int textWidth, TDrawAlignmentSet alignment) {
    // QRect::right() is one less than left + width, so the first pixel outside is computed here
    // instead: rect (10, 0, 100, 20) and a width of 40 with adaRight give 110 - 40 - 3 = 67.
    const int right = rect.left() + rect.width();
    if (alignment.Has(TDrawAlignment::adaLeft))
        return rect.left() + 2;
    if (alignment.Has(TDrawAlignment::adaRight))
        return right - textWidth - 3;
    if (alignment.Has(TDrawAlignment::adaCenter))
        return rect.left() + (rect.width() - textWidth) / 2;
    return rect.left() + 2;
}

int AlignedY(const QRect& rect, int textHeight, TDrawAlignmentSet alignment) {
    const int bottom = rect.top() + rect.height();
    if (alignment.Has(TDrawAlignment::adaTop))
        return rect.top();
    if (alignment.Has(TDrawAlignment::adaBottom))
        return bottom - textHeight;
    if (alignment.Has(TDrawAlignment::adaMiddle))
        return rect.top() + (rect.height() - textHeight) / 2;
    return rect.top();
}

} // namespace

QPoint AlignedTextOrigin(const QRect& rect, int textWidth, int textHeight,
                         TDrawAlignmentSet alignment) {
    return {AlignedX(rect, textWidth, alignment), AlignedY(rect, textHeight, alignment)};
}

void DrawAlignedText(QPainter& painter, const QRect& rect, const QString& text, int decimals,
                     TDrawAlignmentSet alignment) {
    static_cast<void>(decimals);
    const TPainterStateScope scope(painter);
    // Only the brush's colour is used; a pattern or gradient brush still fills with one plain
    // colour.
    painter.fillRect(rect, painter.brush().color());
    const QFontMetrics metrics = painter.fontMetrics();
    const QPoint origin =
        AlignedTextOrigin(rect, metrics.horizontalAdvance(text), metrics.height(), alignment);
    // The clip is intersected with any clip already set; the guard's restore puts the old clip
    // back.
    painter.setClipRect(rect, Qt::IntersectClip);
    // drawText takes the baseline, so the ascent is added to the top edge that the alignment
    // computed.
    painter.drawText(origin.x(), origin.y() + metrics.ascent(), text);
}
