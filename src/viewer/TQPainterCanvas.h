#pragma once

#include "TCanvas.h"

#include <QFont>
#include <QFontMetrics>

class QPainter;

// The canvas over a QPainter: the window in its paint event, a printer page, an image. Metrics are
// those of the painter's device, so a printer's resolution gives the printer's sizes.
class TQPainterCanvas : public TCanvas {
public:
    explicit TQPainterCanvas(QPainter& painter);

    void SetFont(const QString& face, int pointSize) override;
    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void FillRect(const QRect& rect, const QColor& colour) override;
    void TextOut(const QRect& clip, int x, int y, const QString& text,
                 const QColor& colour) override;
    void Line(int x1, int y1, int x2, int y2, const QColor& colour) override;
    void XorFrame(const QRect& rect, const QColor& colour) override;
    void DrawImage(const QRect& target, const QImage& image) override;

private:
    QPainter& FPainter;
    QFontMetrics FMetrics;
};

// A canvas that measures with a device's font metrics and draws nothing: the window lays out its
// rows with it outside the paint event, then paints the same rows in the paint event.
class TMeasuringCanvas : public TCanvas {
public:
    // device may be null: then the screen's metrics are used.
    explicit TMeasuringCanvas(const QFont& font, QPaintDevice* device = nullptr);

    void SetFont(const QString& face, int pointSize) override;
    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void FillRect(const QRect&, const QColor&) override {}
    void TextOut(const QRect&, int, int, const QString&, const QColor&) override {}
    void Line(int, int, int, int, const QColor&) override {}
    void XorFrame(const QRect&, const QColor&) override {}
    void DrawImage(const QRect&, const QImage&) override {}

    const QFont& Font() const { return FFont; }

private:
    QFontMetrics Metrics() const;

    QFont FFont;
    QPaintDevice* FDevice;
    QFontMetrics FMetrics;
};
