/*
 * Collects controls with design rectangles, searches for a resolution at which each control's
 * scaled width covers what it needs, then scales every rectangle to that resolution.
 * FittingDotsPerInch is meant to follow all Add calls, and Apply takes its result. Fits and
 * Geometry both use ScaleForDpi and Needed, so the search and the final layout agree.
 */
#include "TDesignLayout.h"

#include "ScreenScale.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>

void TDesignLayout::Add(QWidget* control, int left, int top, int width, int height) {
    FItems.push_back({control, QRect(left, top, width, height)});
}

double TDesignLayout::FittingDotsPerInch() const {
    const double screen = ScreenDotsPerInch();
    double dpi = screen;
    // Steps are 1% of the screen's resolution, so at 96 dpi it tries 96, 96.96, 97.92 and on. If
    // nothing fits below four times the screen's, it stops there and returns about that bound.
    while (dpi < 4 * screen && !Fits(dpi))
        dpi += screen / 100;
    return dpi;
}

void TDesignLayout::Apply(double dotsPerInch) const {
    for (const TItem& item : FItems)
        item.Control->setGeometry(Geometry(item, dotsPerInch));
}

QSize TDesignLayout::Needed(const QWidget* control) {
    if (qobject_cast<const QComboBox*>(control) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(control) != nullptr)
        return control->minimumSizeHint();
    if (qobject_cast<const QAbstractButton*>(control) != nullptr ||
        qobject_cast<const QLabel*>(control) != nullptr)
        return control->sizeHint();
    // An invalid QSize has negative width and height, so these controls fit at any scale and never
    // grow.
    return {};
}

QRect TDesignLayout::Geometry(const TItem& item, double dotsPerInch) {
    const QRect& d = item.Design;
    QRect rect(ScaleForDpi(d.left(), dotsPerInch), ScaleForDpi(d.top(), dotsPerInch),
               ScaleForDpi(d.width(), dotsPerInch), ScaleForDpi(d.height(), dotsPerInch));
    const int grow = Needed(item.Control).height() - rect.height();
    if (grow > 0)
        rect.adjust(0, -grow / 2, 0, grow - grow / 2);
    return rect;
}

bool TDesignLayout::Fits(double dotsPerInch) const {
    return std::all_of(FItems.begin(), FItems.end(), [dotsPerInch](const TItem& item) {
        // Only width decides the fit; a lack of height is handled by Geometry's growth instead.
        return ScaleForDpi(item.Design.width(), dotsPerInch) >= Needed(item.Control).width();
    });
}
