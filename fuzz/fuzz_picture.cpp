// Feeds arbitrary bytes to the picture loader as a file of one kind (VANTREL_PICTURE_EXTENSION:
// "jpg", "gif" or "bmp"), so the checks made before Qt's readers and the JPEG decoder see what a
// hostile file on disk would give them. The loader must either give a picture of at least one and
// at most MaxPicturePixels pixels or throw its error; it never returns a null image.
#include "PictureError.h"
#include "PictureLimits.h"
#include "PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// One folder for the whole run; the picture file in it is rewritten for every input.
const QString& PicturePath() {
    static const std::unique_ptr<QTemporaryDir> folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vantrel-fuzz-XXXXXX"));
    static const QString path =
        folder->filePath(QStringLiteral("input.") + QStringLiteral(VANTREL_PICTURE_EXTENSION));
    if (!folder->isValid())
        std::abort();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = PicturePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            std::abort();
    }
    try {
        const QImage picture = LoadPicture(path);
        const std::int64_t pixels = std::int64_t{picture.width()} * picture.height();
        if (picture.isNull() || pixels < 1 || pixels > MaxPicturePixels)
            std::abort();
    } catch (const TPictureError&) {
    }
    return 0;
}
