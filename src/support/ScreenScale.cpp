#include "ScreenScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double DesignDotsPerInch = 96.0;

// Rounds to nearest with halves to even, whatever the floating-point rounding mode is.
double RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return lower + 1.0;
    if (fraction < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

} // namespace

double ScreenDotsPerInch() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return DesignDotsPerInch;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() : DesignDotsPerInch;
}

int ScaleForDpi(int pixels, double dotsPerInch) {
    // Multiplying first keeps whole-number resolutions exact, so a true half stays a half.
    return static_cast<int>(RoundHalfToEven(pixels * dotsPerInch / DesignDotsPerInch));
}

int ScaleForScreen(int pixels) {
    return ScaleForDpi(pixels, ScreenDotsPerInch());
}

namespace {

// One side: the length shrunk to the room there is (not below the minimum), the start moved so the
// end is inside, but never before the area's start.
std::pair<int, int> FitSpan(int start, int length, int areaStart, int areaLength, int minimum) {
    const int fitted = std::max(std::min(length, areaLength), minimum);
    const int moved = std::max(std::min(start, areaStart + areaLength - fitted), areaStart);
    return {moved, fitted};
}

} // namespace

QRect FitIntoArea(const QRect& bounds, const QRect& area, const QSize& minimum) {
    if (area.isEmpty())
        return bounds;
    const auto [left, width] =
        FitSpan(bounds.left(), bounds.width(), area.left(), area.width(), minimum.width());
    const auto [top, height] =
        FitSpan(bounds.top(), bounds.height(), area.top(), area.height(), minimum.height());
    return QRect(left, top, width, height);
}

QRect AvailableAreaFor(const QRect& bounds) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return QRect();
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}
