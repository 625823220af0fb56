/*
 * Adapts a painter that is active on a paged device to the print surface: drawing goes through a
 * canvas over the same painter, the page size comes from the device, and a page break the device
 * refuses becomes a TPrintError.
 */
#include "TPainterPrintSurface.h"

#include "TPrintError.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

TPainterPrintSurface::TPainterPrintSurface(QPainter& painter, QPagedPaintDevice& device)
    : FPainter(painter), FDevice(device), FCanvas(painter) {}

void TPainterPrintSurface::SetFont(const QString& face, int pointSize, bool bold) {
    QFont font = FPainter.font();
    font.setBold(bold);
    FPainter.setFont(font);
    // The canvas keeps the painter font's weight and takes its metrics from it again.
    FCanvas.SetFont(face, pointSize);
}

QSize TPainterPrintSurface::PageSize() const {
    return {FDevice.width(), FDevice.height()};
}

void TPainterPrintSurface::NewPage() {
    if (!FDevice.newPage())
        throw TPrintError("The printer could not start a new page.");
}
