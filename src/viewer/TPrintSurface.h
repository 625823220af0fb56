#pragma once

#include <QSize>
#include <QString>

class TCanvas;

// The paper a print job draws on, one page at a time: a printer, a PDF file, or a recording in
// the tests. Sizes are in the device's pixels and measured from the top-left corner of the
// printable area.
class TPrintSurface {
public:
    virtual ~TPrintSurface() = default;

    virtual TCanvas& Canvas() = 0;
    // Gives the canvas this font; unlike TCanvas::SetFont it also sets the weight.
    virtual void SetFont(const QString& face, int pointSize, bool bold) = 0;
    virtual QSize PageSize() const = 0;
    // Ends the current page and starts an empty one. Throws TPrintError when it cannot.
    virtual void NewPage() = 0;

protected:
    TPrintSurface() = default;
    TPrintSurface(const TPrintSurface&) = default;
    TPrintSurface& operator=(const TPrintSurface&) = default;
};
