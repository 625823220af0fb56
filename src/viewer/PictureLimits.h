#pragma once

#include <QString>

#include <cstdint>

// The largest picture the program loads. Each pixel is held in 4 bytes, so this keeps one picture
// at 1 GiB; a header claiming more is refused before anything is allocated for it.
inline constexpr std::int64_t MaxPicturePixels = std::int64_t{256} * 1024 * 1024;

// Throws TPictureError unless width x height is a picture of at least one pixel and at most
// MaxPicturePixels.
void CheckPictureSize(const QString& fileName, std::int64_t width, std::int64_t height);
