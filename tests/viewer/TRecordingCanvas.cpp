/*
 * Appends each drawing call made through TCanvas to FCalls as a TCanvasCall value, in call order,
 * so tests can check what was drawn. SetFont also keeps the face and size as the current font.
 * TextWidth and TextHeight record nothing and answer from the constructor's fixed metrics. CallsOf
 * filters the recorded list by kind.
 */
#include "TRecordingCanvas.h"

#include <algorithm>

using TKind = TCanvasCall::TKind;

void TRecordingCanvas::SetFont(const QString& face, int pointSize) {
    FFace = face;
    FSize = pointSize;
    TCanvasCall call;
    call.Kind = TKind::ckSetFont;
    call.Text = face;
    call.Size = pointSize;
    FCalls.push_back(call);
}

// Width is the QString length times FCharWidth, whatever the font: "abc" with the default 6 gives
// 18.
int TRecordingCanvas::TextWidth(const QString& text) {
    return static_cast<int>(text.size()) * FCharWidth;
}

int TRecordingCanvas::TextHeight(const QString& text) {
    // The cast silences the unused parameter, since every text has the same height.
    static_cast<void>(text);
    return FRowHeight;
}

void TRecordingCanvas::FillRect(const QRect& rect, const QColor& colour) {
    TCanvasCall call;
    call.Kind = TKind::ckFillRect;
    call.Rect = rect;
    call.Colour = colour;
    FCalls.push_back(call);
}

void TRecordingCanvas::TextOut(const QRect& clip, int x, int y, const QString& text,
                               const QColor& colour) {
    TCanvasCall call;
    call.Kind = TKind::ckTextOut;
    call.Rect = clip;
    call.X1 = x;
    call.Y1 = y;
    call.Text = text;
    call.Colour = colour;
    FCalls.push_back(call);
}

void TRecordingCanvas::Line(int x1, int y1, int x2, int y2, const QColor& colour) {
    TCanvasCall call;
    call.Kind = TKind::ckLine;
    call.X1 = x1;
    call.Y1 = y1;
    call.X2 = x2;
    call.Y2 = y2;
    call.Colour = colour;
    FCalls.push_back(call);
}

void TRecordingCanvas::XorFrame(const QRect& rect, const QColor& colour) {
    TCanvasCall call;
    call.Kind = TKind::ckXorFrame;
    call.Rect = rect;
    call.Colour = colour;
    FCalls.push_back(call);
}

void TRecordingCanvas::DrawImage(const QRect& target, const QImage& image) {
    TCanvasCall call;
    call.Kind = TKind::ckDrawImage;
    call.Rect = target;
    call.Image = image;
    FCalls.push_back(call);
}

// Returns copies in recorded order, or an empty vector when no call matches.
std::vector<TCanvasCall> TRecordingCanvas::CallsOf(TKind kind) const {
    std::vector<TCanvasCall> out;
    std::copy_if(FCalls.begin(), FCalls.end(), std::back_inserter(out),
                 [kind](const TCanvasCall& call) { return call.Kind == kind; });
    return out;
}
