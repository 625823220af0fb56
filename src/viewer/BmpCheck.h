#pragma once

#include <QSize>
#include <QString>

class QIODevice;

// What a BMP file's headers say about the picture in it.
struct TBmpLayout {
    QSize Size;
    // Run-length compressed: runs may skip pixels (and damaged runs may leave any), so the picture
    // is read into an image cleared beforehand.
    bool RunLength = false;
};

// The checks Qt's BMP reader leaves out, made before it runs: the headers describe a picture of a
// kind it reads, of at most MaxPicturePixels, and the file holds all of its pixel data. Qt stops
// quietly at the end of a short file and shows the rest of its image uninitialised; here such a
// file is refused. Throws TPictureError naming fileName; reads from device's current position.
TBmpLayout CheckBmpFile(QIODevice& device, const QString& fileName);
