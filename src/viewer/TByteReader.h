#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

// Reads a picture file's structure byte by byte. Running past the end of the file throws
// TPictureError ("the file is truncated"), so a structure walk needs no length checks of its own.
class TByteReader {
public:
    TByteReader(QIODevice& device, const QString& fileName);

    std::uint8_t Byte();
    // Little-endian, as BMP and GIF store them.
    std::uint16_t Word();
    std::uint32_t DoubleWord();
    QByteArray Bytes(std::int64_t count);
    void Skip(std::int64_t count);
    void Seek(std::int64_t position);
    std::int64_t Position() const;
    std::int64_t Size() const;
    [[noreturn]] void Fail(const QString& reason) const;

private:
    [[noreturn]] void Truncated() const;

    QIODevice& FDevice;
    QString FFileName;
};
