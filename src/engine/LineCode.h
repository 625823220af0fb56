#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The code the engine compares a line by: the CRC-32 of its bytes (as zlib computes it), 0 for an
// empty line.
std::int32_t LineCode(std::string_view line);

// The code of a binary byte's line, that is of its value written in decimal ("0" to "255").
std::int32_t ByteLineCode(std::uint8_t byte);
// All 256 of them, for loops over many bytes.
const std::array<std::int32_t, 256>& ByteLineCodes();
