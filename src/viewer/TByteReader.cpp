/*
 * Reads a picture file's structure from a QIODevice as little-endian bytes, words and double
 * words, plus raw byte runs, skips and seeks. Every read past the end, seek outside 0 to Size() or
 * negative count ends in Truncated, which throws TPictureError carrying the file name. Word is
 * built from two Byte calls and DoubleWord from two Word calls, so all reads advance the device
 * position in file order.
 */
#include "TByteReader.h"

#include "PictureError.h"

#include <QIODevice>

TByteReader::TByteReader(QIODevice& device, const QString& fileName)
    : FDevice(device), FFileName(fileName) {}

std::uint8_t TByteReader::Byte() {
    char c = 0;
    // getChar fails at the end of the data; Truncated throws, so a missing byte never comes back
    // as 0.
    if (!FDevice.getChar(&c))
        Truncated();
    return static_cast<std::uint8_t>(c);
}

std::uint16_t TByteReader::Word() {
    // Low byte first, in separate statements so the read order is fixed: bytes 0x34 then 0x12 give
    // 0x1234.
    const std::uint16_t low = Byte();
    const std::uint16_t high = Byte();
    return static_cast<std::uint16_t>(low | high << 8);
}

std::uint32_t TByteReader::DoubleWord() {
    const std::uint32_t low = Word();
    const std::uint32_t high = Word();
    // Same scheme one level up: words 0x5678 then 0x1234 give 0x12345678.
    return low | high << 16;
}

QByteArray TByteReader::Bytes(std::int64_t count) {
    // Checked against the bytes left before reading, so an oversized count fails without a large
    // read; the size check after it catches a short read.
    if (count < 0 || count > Size() - Position())
        Truncated();
    const QByteArray bytes = FDevice.read(count);
    if (bytes.size() != count)
        Truncated();
    return bytes;
}

void TByteReader::Skip(std::int64_t count) {
    // Negative counts move backwards; Seek does the range check.
    Seek(Position() + count);
}

void TByteReader::Seek(std::int64_t position) {
    // Size() itself is allowed: the position is then at the end, and the next read throws.
    if (position < 0 || position > Size() || !FDevice.seek(position))
        Truncated();
}

std::int64_t TByteReader::Position() const {
    return FDevice.pos();
}

std::int64_t TByteReader::Size() const {
    return FDevice.size();
}

void TByteReader::Fail(const QString& reason) const {
    throw TPictureError(FFileName, reason);
}

void TByteReader::Truncated() const {
    Fail(QStringLiteral("the file is truncated"));
}
