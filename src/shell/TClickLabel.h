#pragma once

#include <QLabel>

// A label that reports a click of the left mouse button (the header's file names). A name wider
// than the label loses its beginning to "…", so the end of a long path, the file's own name, stays
// in sight; the text and the tool tip keep it whole.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(QWidget* parent = nullptr);

    // The text as the label draws it at its present width.
    QString ShownText() const;

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
