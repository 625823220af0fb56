#include "LineCode.h"

#include <array>
#include <libdeflate.h>
#include <string>

std::int32_t LineCode(std::string_view line) {
    if (line.empty())
        return 0;
    // libdeflate's CRC-32 is zlib's (reflected 0xEDB88320, all-ones start, final complement) and
    // several times faster on typical line lengths.
    return static_cast<std::int32_t>(libdeflate_crc32(0, line.data(), line.size()));
}

namespace {

std::array<std::int32_t, 256> MakeByteLineCodes() {
    std::array<std::int32_t, 256> codes{};
    for (unsigned value = 0; value < 256; ++value)
        codes[value] = LineCode(std::to_string(value));
    return codes;
}

} // namespace

const std::array<std::int32_t, 256>& ByteLineCodes() {
    static const std::array<std::int32_t, 256> codes = MakeByteLineCodes();
    return codes;
}

std::int32_t ByteLineCode(std::uint8_t byte) {
    return ByteLineCodes()[byte];
}
