#pragma once

#include <QImage>

#include <vector>

// The image as a baseline JPEG file (three colour components, the library's standard tables scaled
// to the quality, 1 to 100). Throws TContactError for an empty image or when the library fails.
std::vector<unsigned char> EncodeJpeg(const QImage& image, int quality);
