/*
 * Draws a row of bordered panels from their stored widths and texts, or one panel with the simple
 * text while SimplePanel is set. The setters clamp and store a value, then ask for a paint.
 * paintEvent lays the panels out from the left edge, and the last panel's width comes from the
 * space left over, not from its stored value. A panel index out of range is ignored by the setters
 * and reads back as 0 or an empty text.
 */
#include "TKELStatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TKELStatusBar::TKELStatusBar(int panelCount, QWidget* parent)
    : QWidget(parent), FPanels(static_cast<std::size_t>(panelCount < 1 ? 1 : panelCount)) {
    setObjectName(QStringLiteral("StatusBar"));
}

void TKELStatusBar::SetPanelWidth(int panel, int width) {
    if (!Valid(panel))
        return;
    FPanels[static_cast<std::size_t>(panel)].Width = width < 0 ? 0 : width;
    update();
}

int TKELStatusBar::PanelWidth(int panel) const {
    return Valid(panel) ? FPanels[static_cast<std::size_t>(panel)].Width : 0;
}

void TKELStatusBar::SetPanelText(int panel, const QString& text) {
    if (!Valid(panel))
        return;
    FPanels[static_cast<std::size_t>(panel)].Text = text;
    // Shown at once: the progress text is written while the program is busy comparing.
    repaint();
}

QString TKELStatusBar::PanelText(int panel) const {
    return Valid(panel) ? FPanels[static_cast<std::size_t>(panel)].Text : QString();
}

void TKELStatusBar::SetSimpleText(const QString& text) {
    FSimpleText = text;
    if (FSimplePanel)
        update();
}

void TKELStatusBar::SetSimplePanel(bool simple) {
    FSimplePanel = simple;
    update();
}

void TKELStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int margin = 2;
    // A cell of zero width is skipped entirely, border included; this happens to panel 0 while the
    // main window shows its opening status.
    const auto drawPanel = [&](const QRect& cell, const QString& text) {
        if (cell.width() <= 0)
            return;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect textRect = cell.adjusted(margin + 1, 0, -margin, 0);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    };
    const QRect area = rect().adjusted(0, 1, 0, 0);
    if (FSimplePanel) {
        drawPanel(area, FSimpleText);
        return;
    }
    int x = 0;
    // Example: on a 400-pixel bar with widths 100 and 50, panel 0 covers 0 to 99 and panel 1 takes
    // the remaining 300 pixels; its stored 50 is not used.
    for (std::size_t i = 0; i < FPanels.size(); ++i) {
        const bool last = i + 1 == FPanels.size();
        const int width = last ? std::max(0, area.width() - x) : FPanels[i].Width;
        drawPanel(QRect(x, area.top(), width, area.height()), FPanels[i].Text);
        x += width;
    }
}
