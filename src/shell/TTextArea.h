#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

// The part of the main window where a comparison is drawn. Until a viewer takes it over (through
// the handlers below) it only fills itself with the background colour. A handler that returns
// false leaves the event to the default handling, so keys it does not want reach the main window.
class TTextArea : public QWidget {
    Q_OBJECT
public:
    explicit TTextArea(QWidget* parent = nullptr);

    void SetBackground(const QColor& colour);
    QColor Background() const { return FBackground; }

    std::function<bool(QPaintEvent*)> OnPaint;
    std::function<bool(QKeyEvent*)> OnKeyPress;
    std::function<bool(QMouseEvent*)> OnMousePress;
    std::function<bool(QMouseEvent*)> OnMouseRelease;
    std::function<bool(QMouseEvent*)> OnMouseMove;
    std::function<bool(QMouseEvent*)> OnMouseDoubleClick;
    std::function<bool(QWheelEvent*)> OnWheel;
    std::function<void(QResizeEvent*)> OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor FBackground = Qt::white;
};
