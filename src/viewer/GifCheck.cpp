#include "GifCheck.h"

#include "PictureLimits.h"
#include "TByteReader.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t ImageSeparator = 0x2C;
constexpr std::uint8_t Trailer = 0x3B;
constexpr std::uint8_t ColourTableFlag = 0x80;
constexpr int MaxCodeSize = 12; // the largest LZW code size, and the most Qt's reader accepts

void SkipColourTable(TByteReader& reader, std::uint8_t flags) {
    if ((flags & ColourTableFlag) != 0)
        reader.Skip(3 * (std::int64_t{2} << (flags & 7)));
}

// Data sub-blocks: a length byte, that many bytes, until a length of 0.
void SkipSubBlocks(TByteReader& reader) {
    for (std::uint8_t length = reader.Byte(); length != 0; length = reader.Byte())
        reader.Skip(length);
}

// The size Qt's reader gives the image: the logical screen, unless that is absurdly larger than
// the first frame (or empty), in which case the frame's extent.
std::int64_t ImageSide(std::int64_t screen, std::int64_t frameStart, std::int64_t frameSize) {
    if (screen / 10 > std::max<std::int64_t>(frameSize, 16384) || screen <= 0)
        return frameStart + frameSize;
    return screen;
}

} // namespace

QSize CheckGifFile(QIODevice& device, const QString& fileName) {
    TByteReader reader(device, fileName);
    const QByteArray signature = reader.Bytes(6);
    if (signature != QByteArrayLiteral("GIF87a") && signature != QByteArrayLiteral("GIF89a"))
        reader.Fail(QStringLiteral("the file is not a GIF picture"));
    const std::int64_t screenWidth = reader.Word();
    const std::int64_t screenHeight = reader.Word();
    const std::uint8_t screenFlags = reader.Byte();
    reader.Skip(2); // background colour and aspect ratio
    SkipColourTable(reader, screenFlags);

    for (;;) {
        const std::uint8_t introducer = reader.Byte();
        if (introducer == ExtensionIntroducer) {
            reader.Byte(); // the extension's label
            SkipSubBlocks(reader);
            continue;
        }
        if (introducer == Trailer)
            reader.Fail(QStringLiteral("the GIF file holds no picture"));
        if (introducer != ImageSeparator)
            reader.Fail(QStringLiteral("the GIF file is damaged"));
        const std::int64_t left = reader.Word();
        const std::int64_t top = reader.Word();
        const std::int64_t width = reader.Word();
        const std::int64_t height = reader.Word();
        SkipColourTable(reader, reader.Byte());
        if (reader.Byte() > MaxCodeSize)
            reader.Fail(QStringLiteral("the GIF file is damaged"));
        SkipSubBlocks(reader);

        const std::int64_t imageWidth = ImageSide(screenWidth, left, width);
        const std::int64_t imageHeight = ImageSide(screenHeight, top, height);
        CheckPictureSize(fileName, imageWidth, imageHeight);
        return QSize(static_cast<int>(imageWidth), static_cast<int>(imageHeight));
    }
}
