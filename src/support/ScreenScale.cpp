#include "ScreenScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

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
