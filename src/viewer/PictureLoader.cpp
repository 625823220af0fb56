#include "PictureLoader.h"

#include "BmpCheck.h"
#include "GifCheck.h"
#include "JpegDecoder.h"
#include "PictureError.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Reads with Qt's reader for format and no other, so a file's content cannot pick another
// decoder than its extension names.
QImage ReadWithQt(QFile& file, const QString& fileName, const char* format, QImage image) {
    if (!file.seek(0))
        throw TPictureError(fileName, QStringLiteral("the file cannot be read"));
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    if (!reader.read(&image) || image.isNull())
        throw TPictureError(fileName, QStringLiteral("the picture cannot be decoded: ") +
                                          reader.errorString());
    return image;
}

QImage LoadGif(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TPictureError(fileName, QStringLiteral("the file cannot be opened"));
    CheckGifFile(file, fileName);
    return ReadWithQt(file, fileName, "gif", QImage());
}

QImage LoadBmp(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TPictureError(fileName, QStringLiteral("the file cannot be opened"));
    const TBmpLayout layout = CheckBmpFile(file, fileName);
    QImage cleared;
    if (layout.RunLength) {
        // Qt's reader decodes runs into an image of this size and format when it is given one,
        // so pixels the runs skip show colour 0 rather than whatever the memory held.
        cleared = QImage(layout.Size, QImage::Format_Indexed8);
        if (cleared.isNull())
            throw TPictureError(fileName,
                                QStringLiteral("there is not enough memory for the picture"));
        cleared.fill(0);
    }
    return ReadWithQt(file, fileName, "bmp", cleared);
}

} // namespace

QImage LoadPicture(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QStringLiteral("jpg") || extension == QStringLiteral("jpeg"))
        return DecodeJpeg(fileName);
    if (extension == QStringLiteral("gif"))
        return LoadGif(fileName);
    if (extension == QStringLiteral("bmp"))
        return LoadBmp(fileName);
    throw TPictureError(fileName, QStringLiteral("the file is not a JPEG, GIF or BMP picture"));
}
