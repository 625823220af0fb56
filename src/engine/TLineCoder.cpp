#include "TLineCoder.h"

#include <algorithm>
#include <libdeflate.h>

TLineCoder::TLineCoder(const TCompareOptions& options) : FOptions(options) {
    for (unsigned c = 0; c < 256; ++c) {
        const bool upper = c >= 'A' && c <= 'Z';
        FFold[c] = static_cast<unsigned char>(FOptions.IgnoreCase && upper ? c + ('a' - 'A') : c);
    }
}

bool TLineCoder::IsBlank(std::string_view line, const TCompareOptions& options) {
    if (!(options.IgnoreAllSpace || options.IgnoreSpaceChange || options.IgnoreTrailingSpace))
        return line.empty();
    for (const char c : line)
        if (!IsSpace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The loops are branch-free on the byte: each writes every byte and keeps it by how far it moves
// on, which is what makes the options cheap on long files.
std::size_t TLineCoder::Fold(const unsigned char* from, const unsigned char* to) {
    unsigned char* const out = FPiece.data();
    std::size_t n = 0;
    if (FOptions.IgnoreAllSpace) {
        for (const unsigned char* p = from; p < to; ++p) {
            out[n] = FFold[*p];
            n += IsSpace(*p) ? 0U : 1U;
        }
        return n;
    }
    if (FOptions.IgnoreSpaceChange) {
        bool pending = FPendingSpace;
        for (const unsigned char* p = from; p < to; ++p) {
            const bool space = IsSpace(*p);
            out[n] = ' ';
            n += pending && !space ? 1U : 0U;
            out[n] = FFold[*p];
            n += space ? 0U : 1U;
            pending = space;
        }
        FPendingSpace = pending;
        return n;
    }
    for (const unsigned char* p = from; p < to; ++p)
        out[n++] = FFold[*p];
    return n;
}

std::int32_t TLineCoder::Code(std::string_view line) {
    const auto* from = reinterpret_cast<const unsigned char*>(line.data());
    const unsigned char* to = from + line.size();
    // -b leaves out trailing white space too; -w leaves out all of it anyway.
    if (FOptions.IgnoreTrailingSpace || FOptions.IgnoreSpaceChange)
        while (to > from && IsSpace(to[-1]))
            --to;
    FPendingSpace = false;
    if (!FOptions.IgnoreCase && !FOptions.IgnoreAllSpace && !FOptions.IgnoreSpaceChange) {
        // Only trailing white space goes: the rest of the line is coded as it stands.
        if (to == from)
            return 0;
        return static_cast<std::int32_t>(
            libdeflate_crc32(0, from, static_cast<std::size_t>(to - from)));
    }
    std::uint32_t crc = 0;
    std::size_t kept = 0;
    while (from < to) {
        const auto step = std::min<std::size_t>(PieceSize, static_cast<std::size_t>(to - from));
        const std::size_t n = Fold(from, from + step);
        crc = libdeflate_crc32(crc, FPiece.data(), n);
        kept += n;
        from += step;
    }
    return kept == 0 ? 0 : static_cast<std::int32_t>(crc);
}
