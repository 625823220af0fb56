#include "ScaleToFit.h"

#include <algorithm>
#include <cmath>

void ScaleToFit(int& width, int& height, int boxWidth, int boxHeight) {
    if (width == 0 || height == 0 || boxWidth == 0 || boxHeight == 0)
        return;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    const float boxRatio = static_cast<float>(boxWidth) / static_cast<float>(boxHeight);
    width = boxWidth;
    height = boxHeight;
    // The products are taken wider than either operand, so only the final rounding counts; the
    // default rounding mode rounds halves to even.
    if (ratio < boxRatio)
        width = static_cast<int>(std::nearbyint(static_cast<long double>(boxHeight) * ratio));
    else if (ratio > boxRatio)
        height = static_cast<int>(std::nearbyint(static_cast<long double>(boxWidth) / ratio));
}

QRect FitGraphic(const QSize& picture, const QSize& box) {
    int width = picture.width();
    int height = picture.height();
    ScaleToFit(width, height, std::min(box.width(), width), std::min(box.height(), height));
    return QRect((box.width() - width) / 2, (box.height() - height) / 2, width, height);
}
