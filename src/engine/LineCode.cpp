#include "LineCode.h"

#include <array>
#include <string>
#include <zlib.h>

std::int32_t LineCode(std::string_view line) {
    if (line.empty())
        return 0;
    const auto crc = crc32_z(0L, reinterpret_cast<const Bytef*>(line.data()), line.size());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

namespace {

std::array<std::int32_t, 256> MakeByteLineCodes() {
    std::array<std::int32_t, 256> codes{};
    for (unsigned value = 0; value < 256; ++value)
        codes[value] = LineCode(std::to_string(value));
    return codes;
}

} // namespace

std::int32_t ByteLineCode(std::uint8_t byte) {
    static const std::array<std::int32_t, 256> codes = MakeByteLineCodes();
    return codes[byte];
}
