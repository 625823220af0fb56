#pragma once

#include <cstdint>

// How a pair is compared: decided by content, always as text, always as binary.
enum class TDiffMode : std::uint8_t { dmAuto = 0, dmText = 1, dmBinary = 2 };

// Number base of binary dump lines.
enum class TBinaryBase : std::uint8_t { bbHex = 0, bbDecimal = 1 };
