#pragma once

#include <QString>

#include <stdexcept>

// A picture file that cannot be shown: it cannot be read, it is damaged or mislabelled, it is of a
// kind the decoders do not handle, or it is too large. The message names the file.
class TPictureError : public std::runtime_error {
public:
    TPictureError(const QString& fileName, const QString& reason)
        : std::runtime_error(
              (QStringLiteral("Picture \"") + fileName + QStringLiteral("\": ") + reason)
                  .toStdString()) {}
};
