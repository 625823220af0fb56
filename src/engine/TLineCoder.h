#pragma once

#include "TCompareOptions.h"

#include <array>
#include <cstdint>
#include <string_view>

// Codes lines as the options see them: the CRC-32 of the line with what they ignore taken out (as
// LineCode() codes the bytes themselves), 0 when nothing is left. Lines the options call equal get
// equal codes. The line is folded a piece at a time into a fixed buffer, so coding takes no memory
// that grows with the line or the file.
class TLineCoder {
public:
    explicit TLineCoder(const TCompareOptions& options);

    std::int32_t Code(std::string_view line);

    // A line that -B may ignore: empty, or with any white-space option, white space only.
    static bool IsBlank(std::string_view line, const TCompareOptions& options);
    static bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    // Folds [from, to) into FPiece and returns how many bytes it wrote.
    std::size_t Fold(const unsigned char* from, const unsigned char* to);
    std::size_t FoldBytes(const unsigned char* from, const unsigned char* to, unsigned char* out);

    TCompareOptions FOptions;
    std::array<unsigned char, 256> FFold{}; // each byte as it is compared (case folded or not)
    // -b: the byte before was white space, so more of it is left out (a run counts as one space).
    bool FInWhite = false;
    // A piece never grows when folded.
    static constexpr std::size_t PieceSize = 4096;
    std::array<unsigned char, PieceSize> FPiece{};
};
