#pragma once

#include "TPrintSurface.h"
#include "TQPainterCanvas.h"

class QPagedPaintDevice;
class QPainter;

// The print surface of a painter that is active on a paged device (QPrinter, QPdfWriter). Fonts
// are sized in points and measured with the device's resolution.
class TPainterPrintSurface : public TPrintSurface {
public:
    TPainterPrintSurface(QPainter& painter, QPagedPaintDevice& device);

    TCanvas& Canvas() override { return FCanvas; }
    void SetFont(const QString& face, int pointSize, bool bold) override;
    QSize PageSize() const override;
    void NewPage() override;

private:
    QPainter& FPainter;
    QPagedPaintDevice& FDevice;
    TQPainterCanvas FCanvas;
};
