#pragma once

#include <QImage>
#include <QString>

// Decodes a JPEG file with libjpeg: baseline, progressive and arithmetic-coded pictures in
// grayscale, YCbCr, RGB, CMYK or YCCK, into an RGB32 image. Damage the library can decode past
// (a file cut short, corrupt entropy data) only warns: the picture is shown as far as it decoded.
// Anything it cannot decode, a picture over MaxPicturePixels and one of absurdly many scans throw
// TPictureError naming the file. The library never ends the program and never prints.
QImage DecodeJpeg(const QString& fileName);

// As DecodeJpeg. Rows after the end of a file cut short are copied rather than decoded once they
// have settled to one grey (see JpegDecoder.cpp); with fillAfterDataEnds false every row is
// decoded, so tests can hold the two to the same picture. filledRows receives how many rows were
// copied.
QImage DecodeJpeg(const QString& fileName, bool fillAfterDataEnds, int& filledRows);
