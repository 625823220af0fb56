/*
 * Draws the left-elided text itself only when eliding changes it, and emits Clicked for a
 * left-button release inside the label.
 */
#include "TClickLabel.h"

#include <QMouseEvent>
#include <QPainter>

TClickLabel::TClickLabel(QWidget* parent) : QLabel(parent) {}

QString TClickLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideLeft, contentsRect().width());
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release after dragging off the label does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}

void TClickLabel::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    // Text that fits is left to QLabel's own painting.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), shown);
}
