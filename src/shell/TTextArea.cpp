/*
 * Gives the comparison area its own event methods, each offering the event to an optional handler
 * first. A handler that returns true ends the event; otherwise the default handling runs. The
 * resize handler is only told about the event and cannot stop it.
 */
#include "TTextArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

TTextArea::TTextArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("text_area"));
    setFocusPolicy(Qt::StrongFocus);
    // Every repaint draws the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTextArea::SetBackground(const QColor& colour) {
    // An unchanged colour schedules no repaint.
    if (colour == FBackground)
        return;
    FBackground = colour;
    update();
}

void TTextArea::paintEvent(QPaintEvent* event) {
    // If OnPaint returns true, it has done the whole paint. Otherwise the area is filled here,
    // which is needed because the opaque attribute means Qt clears nothing first.
    if (OnPaint && OnPaint(event))
        return;
    QPainter painter(this);
    painter.fillRect(rect(), FBackground);
}

void TTextArea::keyPressEvent(QKeyEvent* event) {
    if (OnKeyPress && OnKeyPress(event))
        return;
    QWidget::keyPressEvent(event);
}

void TTextArea::mousePressEvent(QMouseEvent* event) {
    if (OnMousePress && OnMousePress(event))
        return;
    QWidget::mousePressEvent(event);
}

void TTextArea::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseRelease && OnMouseRelease(event))
        return;
    QWidget::mouseReleaseEvent(event);
}

void TTextArea::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove && OnMouseMove(event))
        return;
    QWidget::mouseMoveEvent(event);
}

void TTextArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnMouseDoubleClick && OnMouseDoubleClick(event))
        return;
    QWidget::mouseDoubleClickEvent(event);
}

void TTextArea::wheelEvent(QWheelEvent* event) {
    if (OnWheel && OnWheel(event))
        return;
    QWidget::wheelEvent(event);
}

void TTextArea::resizeEvent(QResizeEvent* event) {
    // The base handling runs first, and OnResize then sees the new size whatever it returns.
    QWidget::resizeEvent(event);
    if (OnResize)
        OnResize(event);
}
