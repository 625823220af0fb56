#include "PictureLimits.h"

#include "PictureError.h"

void CheckPictureSize(const QString& fileName, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0)
        throw TPictureError(fileName, QStringLiteral("the picture has no pixels"));
    // Both sides fit in 32 bits wherever they come from, so the product cannot overflow.
    if (width > MaxPicturePixels || height > MaxPicturePixels || width * height > MaxPicturePixels)
        throw TPictureError(fileName, QStringLiteral("the picture is too large (") +
                                          QString::number(width) + QStringLiteral(" x ") +
                                          QString::number(height) + QStringLiteral(" pixels)"));
}
