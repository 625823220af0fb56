#include "TQPainterCanvas.h"

#include <QPainter>
#include <QPen>

namespace {

QFont WithFace(QFont font, const QString& face, int pointSize) {
    font.setFamily(face);
    font.setPointSize(pointSize > 0 ? pointSize : 1);
    return font;
}

// Restores the painter's state when it goes out of scope.
class TPainterSave {
public:
    explicit TPainterSave(QPainter& painter) : FPainter(painter) { FPainter.save(); }
    ~TPainterSave() { FPainter.restore(); }
    TPainterSave(const TPainterSave&) = delete;
    TPainterSave& operator=(const TPainterSave&) = delete;

private:
    QPainter& FPainter;
};

} // namespace

TQPainterCanvas::TQPainterCanvas(QPainter& painter)
    : FPainter(painter), FMetrics(painter.font(), painter.device()) {}

void TQPainterCanvas::SetFont(const QString& face, int pointSize) {
    FPainter.setFont(WithFace(FPainter.font(), face, pointSize));
    FMetrics = QFontMetrics(FPainter.font(), FPainter.device());
}

int TQPainterCanvas::TextWidth(const QString& text) {
    return FMetrics.horizontalAdvance(text);
}

int TQPainterCanvas::TextHeight(const QString& text) {
    static_cast<void>(text);
    return FMetrics.height();
}

void TQPainterCanvas::FillRect(const QRect& rect, const QColor& colour) {
    FPainter.fillRect(rect, colour);
}

void TQPainterCanvas::TextOut(const QRect& clip, int x, int y, const QString& text,
                              const QColor& colour) {
    if (text.isEmpty() || clip.isEmpty())
        return;
    const TPainterSave save(FPainter);
    FPainter.setClipRect(clip, Qt::IntersectClip);
    FPainter.setPen(colour);
    FPainter.drawText(x, y + FMetrics.ascent(), text);
}

void TQPainterCanvas::Line(int x1, int y1, int x2, int y2, const QColor& colour) {
    const TPainterSave save(FPainter);
    FPainter.setPen(QPen(colour, 0));
    FPainter.drawLine(x1, y1, x2, y2);
}

void TQPainterCanvas::XorFrame(const QRect& rect, const QColor& colour) {
    const TPainterSave save(FPainter);
    FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    FPainter.setBrush(Qt::NoBrush);
    // Every other pixel is combined with the colour and the ones between with white, so the frame
    // shows (as inverted dots) even when the colour is black, and a second frame undoes the first.
    QPen dots(colour, 0);
    dots.setDashPattern({1, 1});
    FPainter.setPen(dots);
    FPainter.drawRect(rect); // a stroked QRect covers its right and bottom edge too
    QPen gaps(Qt::white, 0);
    gaps.setDashPattern({1, 1});
    gaps.setDashOffset(1);
    FPainter.setPen(gaps);
    FPainter.drawRect(rect);
}

void TQPainterCanvas::DrawImage(const QRect& target, const QImage& image) {
    if (target.isEmpty() || image.isNull())
        return;
    // Scaled here, to the device's own pixels, because the painter's smooth stretching is
    // bilinear: it samples four pixels and drops the rest, which aliases a picture shrunk a lot.
    const qreal ratio = FPainter.device()->devicePixelRatioF();
    const QSize pixels(qRound(target.width() * ratio), qRound(target.height() * ratio));
    if (pixels == image.size()) {
        FPainter.drawImage(QRectF(target), image);
        return;
    }
    QImage scaled = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    FPainter.drawImage(QRectF(target), scaled);
}

TMeasuringCanvas::TMeasuringCanvas(const QFont& font, QPaintDevice* device)
    : FFont(font), FDevice(device), FMetrics(Metrics()) {}

QFontMetrics TMeasuringCanvas::Metrics() const {
    return FDevice != nullptr ? QFontMetrics(FFont, FDevice) : QFontMetrics(FFont);
}

void TMeasuringCanvas::SetFont(const QString& face, int pointSize) {
    FFont = WithFace(FFont, face, pointSize);
    FMetrics = Metrics();
}

int TMeasuringCanvas::TextWidth(const QString& text) {
    return FMetrics.horizontalAdvance(text);
}

int TMeasuringCanvas::TextHeight(const QString& text) {
    static_cast<void>(text);
    return FMetrics.height();
}
