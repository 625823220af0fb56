#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// The controls of a dialog at their design rectangles (pixels at 96 dpi, drawn for 8-point MS Sans
// Serif), laid out once all exist. The platform's dialog font is wider than the one a design was
// drawn for, so the whole layout grows in proportion, as dialog units do on Windows, until every
// caption fits its control; a control taller than its design height grows about its design centre.
class TDesignLayout {
public:
    void Add(QWidget* control, int left, int top, int width, int height);

    // The smallest resolution, from the screen's upwards in steps of 1%, at which every caption
    // fits (at most four times the screen's).
    double FittingDotsPerInch() const;

    // Sets every control's geometry for the resolution.
    void Apply(double dotsPerInch) const;

    // What a control needs to show its caption or value whole: the size hint of buttons, check
    // boxes and labels, the minimum size hint of combo and spin boxes, nothing for the others.
    static QSize Needed(const QWidget* control);

private:
    struct TItem {
        QWidget* Control;
        QRect Design;
    };

    static QRect Geometry(const TItem& item, double dotsPerInch);
    bool Fits(double dotsPerInch) const;

    std::vector<TItem> FItems;
};
