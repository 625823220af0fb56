#pragma once

#include <QImage>
#include <QString>

// Loads a picture by its file name's extension, whatever its case: ".jpg" and ".jpeg" with
// libjpeg, ".gif" (the first frame) and ".bmp" with Qt's readers after the checks they lack. The
// content must be of the kind the extension names. Throws TPictureError naming the file when it
// cannot be loaded; never returns a null image.
QImage LoadPicture(const QString& fileName);
