#pragma once

#include <cstdint>

// How a pair is compared: decided by content, always as text, always as binary.
enum class TDiffMode : std::uint8_t { dmAuto = 0, dmText = 1, dmBinary = 2 };

// Number base of binary dump lines.
enum class TBinaryBase : std::uint8_t { bbHex = 0, bbDecimal = 1 };

// The comparison options' defaults: the comparison component starts from them, and so do the
// stored settings and the command line.
struct TCompareDefaults {
    static constexpr std::int32_t ContextLines = 5;
    static constexpr std::int32_t BinaryDumpWidth = 16;
    static constexpr TBinaryBase BinaryBase = TBinaryBase::bbHex;
    static constexpr std::int32_t WordDocumentsWrapCol = 80;
};
