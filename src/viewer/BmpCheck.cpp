#include "BmpCheck.h"

#include "PictureLimits.h"
#include "TByteReader.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int64_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12; // the old OS/2 and Windows 2 header
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V4HeaderSize = 108;
constexpr std::uint32_t V5HeaderSize = 124;

enum TCompression : std::uint32_t { biRgb = 0, biRle8 = 1, biRle4 = 2, biBitfields = 3 };

struct TBmpHeader {
    std::int64_t DataOffset = 0;
    std::uint32_t HeaderSize = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0; // negative: rows stored top down
    std::uint16_t Planes = 0;
    std::uint16_t BitCount = 0;
    std::uint32_t Compression = biRgb;
    std::uint32_t ColoursUsed = 0;
};

std::int64_t Signed16(std::uint16_t value) {
    return value < 0x8000 ? std::int64_t{value} : std::int64_t{value} - 0x10000;
}

std::int64_t Signed32(std::uint32_t value) {
    return value < 0x80000000u ? std::int64_t{value} : std::int64_t{value} - 0x100000000;
}

TBmpHeader ReadHeader(TByteReader& reader) {
    TBmpHeader header;
    if (reader.Bytes(2) != QByteArrayLiteral("BM"))
        reader.Fail(QStringLiteral("the file is not a BMP picture"));
    reader.Skip(8); // file size and reserved words, which writers fill in carelessly
    header.DataOffset = reader.DoubleWord();
    header.HeaderSize = reader.DoubleWord();
    if (header.HeaderSize == CoreHeaderSize) {
        header.Width = Signed16(reader.Word());
        header.Height = Signed16(reader.Word());
        header.Planes = reader.Word();
        header.BitCount = reader.Word();
        return header;
    }
    if (header.HeaderSize != InfoHeaderSize && header.HeaderSize != V4HeaderSize &&
        header.HeaderSize != V5HeaderSize)
        reader.Fail(QStringLiteral("the BMP header is of an unsupported kind"));
    header.Width = Signed32(reader.DoubleWord());
    header.Height = Signed32(reader.DoubleWord());
    header.Planes = reader.Word();
    header.BitCount = reader.Word();
    header.Compression = reader.DoubleWord();
    reader.Skip(12); // image size and resolution
    header.ColoursUsed = reader.DoubleWord();
    // The rest of the header must be there too: the reader takes its colour masks from it.
    reader.Seek(FileHeaderSize + header.HeaderSize);
    return header;
}

bool Supported(const TBmpHeader& h) {
    if (h.Planes != 1)
        return false;
    switch (h.Compression) {
    case biRgb:
        return h.BitCount == 1 || h.BitCount == 4 || h.BitCount == 8 || h.BitCount == 16 ||
               h.BitCount == 24 || h.BitCount == 32;
    case biRle8:
        return h.BitCount == 8;
    case biRle4:
        return h.BitCount == 4;
    case biBitfields:
        return h.BitCount == 16 || h.BitCount == 32;
    default:
        return false;
    }
}

// Where the pixel data starts as Qt's reader finds it: after the colour table, or at the header's
// data offset when that lies further on.
std::int64_t PixelDataStart(const TBmpHeader& h, TByteReader& reader) {
    std::int64_t tableStart = FileHeaderSize + h.HeaderSize;
    if (h.HeaderSize == InfoHeaderSize && h.Compression == biBitfields)
        tableStart += 12; // the three colour masks follow the header
    std::int64_t colours = 0;
    if (h.BitCount <= 8) {
        colours = h.ColoursUsed != 0 ? std::int64_t{h.ColoursUsed} : std::int64_t{1} << h.BitCount;
        if (colours > 256)
            reader.Fail(QStringLiteral("the BMP colour table is damaged"));
    }
    const std::int64_t entrySize = h.HeaderSize == CoreHeaderSize ? 3 : 4;
    const std::int64_t tableEnd = tableStart + colours * entrySize;
    // The colour table may not run to the end of the file: there must be pixels after it.
    if (tableEnd >= reader.Size())
        reader.Fail(QStringLiteral("the file is truncated"));
    return h.DataOffset > tableEnd ? h.DataOffset : tableEnd;
}

// Follows the runs to the end of the picture, as Qt's reader does: the file must not end first.
void WalkRuns(TByteReader& reader, std::int64_t height, bool fourBit) {
    std::int64_t y = 0;
    while (y < height) {
        const std::uint8_t count = reader.Byte();
        const std::uint8_t code = reader.Byte();
        if (count != 0) // a run of one value
            continue;
        switch (code) {
        case 0: // end of line
            ++y;
            break;
        case 1: // end of picture
            return;
        case 2: // move right, then down
            reader.Byte();
            y += reader.Byte();
            break;
        default: { // code pixels written out, padded to an even number of bytes
            const std::int64_t bytes = fourBit ? (code + 1) / 2 : code;
            reader.Skip(bytes + bytes % 2);
        }
        }
    }
}

} // namespace

TBmpLayout CheckBmpFile(QIODevice& device, const QString& fileName) {
    TByteReader reader(device, fileName);
    const TBmpHeader header = ReadHeader(reader);
    if (!Supported(header))
        reader.Fail(QStringLiteral("the BMP picture is of an unsupported kind"));
    const std::int64_t height = std::llabs(header.Height);
    CheckPictureSize(fileName, header.Width, height);

    const std::int64_t dataStart = PixelDataStart(header, reader);
    TBmpLayout layout;
    layout.Size = QSize(static_cast<int>(header.Width), static_cast<int>(height));
    layout.RunLength = header.Compression == biRle8 || header.Compression == biRle4;
    if (layout.RunLength) {
        reader.Seek(dataStart);
        WalkRuns(reader, height, header.Compression == biRle4);
        return layout;
    }
    const std::int64_t rowBytes = (header.Width * header.BitCount + 31) / 32 * 4;
    if (dataStart + rowBytes * height > reader.Size())
        reader.Fail(QStringLiteral("the file is truncated"));
    return layout;
}
