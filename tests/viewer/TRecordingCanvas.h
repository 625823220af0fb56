#pragma once

#include "TCanvas.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

// One call made on a TRecordingCanvas, kept as a value.
struct TCanvasCall {
    enum class TKind { ckSetFont, ckFillRect, ckTextOut, ckLine, ckXorFrame, ckDrawImage };

    TKind Kind = TKind::ckFillRect;
    QRect Rect;   // fill, text clip, frame, image target
    int X1 = 0;   // text: x; line: start
    int Y1 = 0;   // text: y; line: start
    int X2 = 0;   // line: end
    int Y2 = 0;   // line: end
    QString Text; // text; font: face
    int Size = 0; // font: point size
    QColor Colour;
    QImage Image; // image drawn

    friend bool operator==(const TCanvasCall&, const TCanvasCall&) = default;
};

// A canvas that records every drawing call and measures with simple, exact metrics: every
// character is CharWidth pixels wide and every text RowHeight pixels high, whatever the font.
class TRecordingCanvas : public TCanvas {
public:
    TRecordingCanvas(int charWidth = 6, int rowHeight = 10)
        : FCharWidth(charWidth), FRowHeight(rowHeight) {}

    void SetFont(const QString& face, int pointSize) override;
    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    void FillRect(const QRect& rect, const QColor& colour) override;
    void TextOut(const QRect& clip, int x, int y, const QString& text,
                 const QColor& colour) override;
    void Line(int x1, int y1, int x2, int y2, const QColor& colour) override;
    void XorFrame(const QRect& rect, const QColor& colour) override;
    void DrawImage(const QRect& target, const QImage& image) override;

    const std::vector<TCanvasCall>& Calls() const { return FCalls; }
    std::vector<TCanvasCall> CallsOf(TCanvasCall::TKind kind) const;
    void Clear() { FCalls.clear(); }
    const QString& FontFace() const { return FFace; }
    int FontSize() const { return FSize; }

private:
    int FCharWidth;
    int FRowHeight;
    QString FFace;
    int FSize = 0;
    std::vector<TCanvasCall> FCalls;
};
