#include "TLineCoder.h"

#include <algorithm>
#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// Sixteen bytes, folded to lower case when asked, with the masks of their white space and of
// their spaces (bit i for byte i). Signed compares leave bytes from 0x80 up alone: they are
// neither white space nor ASCII letters.
struct TChunk {
    __m128i Bytes;
    unsigned White;
    unsigned Spaces;
};

TChunk LoadChunk(const unsigned char* p, bool foldCase) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i spaces = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
    const __m128i controls = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('\t' - 1)),
                                           _mm_cmplt_epi8(bytes, _mm_set1_epi8('\r' + 1)));
    if (foldCase) {
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                            _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
        bytes = _mm_or_si128(bytes, _mm_and_si128(upper, _mm_set1_epi8('a' - 'A')));
    }
    return {bytes, static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(spaces, controls))),
            static_cast<unsigned>(_mm_movemask_epi8(spaces))};
}
#endif

} // namespace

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

// Byte by byte, without a branch on the byte: each byte is written and kept by how far the output
// moves on. Used for what the sixteen-byte steps below leave.
std::size_t TLineCoder::FoldBytes(const unsigned char* from, const unsigned char* to,
                                  unsigned char* out) {
    std::size_t n = 0;
    if (FOptions.IgnoreAllSpace) {
        for (const unsigned char* p = from; p < to; ++p) {
            out[n] = FFold[*p];
            n += IsSpace(*p) ? 0U : 1U;
        }
        return n;
    }
    if (FOptions.IgnoreSpaceChange) {
        bool inWhite = FInWhite;
        for (const unsigned char* p = from; p < to; ++p) {
            const bool white = IsSpace(*p);
            out[n] = white ? ' ' : FFold[*p];
            n += white && inWhite ? 0U : 1U;
            inWhite = white;
        }
        FInWhite = inWhite;
        return n;
    }
    for (const unsigned char* p = from; p < to; ++p)
        out[n++] = FFold[*p];
    return n;
}

// Sixteen bytes at a time where a chunk needs no byte left out (with -b: its white space is single
// spaces), byte by byte where it does.
std::size_t TLineCoder::Fold(const unsigned char* from, const unsigned char* to) {
    unsigned char* const out = FPiece.data();
    std::size_t n = 0;
#if defined(__SSE2__)
    for (; to - from >= 16; from += 16) {
        const TChunk chunk = LoadChunk(from, FOptions.IgnoreCase);
        unsigned dropped = 0;
        if (FOptions.IgnoreAllSpace) {
            dropped = chunk.White;
        } else if (FOptions.IgnoreSpaceChange) {
            const unsigned runs = chunk.White & ((chunk.White << 1) | (FInWhite ? 1U : 0U));
            dropped = runs | (chunk.White & ~chunk.Spaces);
        }
        if (dropped == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), chunk.Bytes);
            n += 16;
            FInWhite = (chunk.White & 0x8000U) != 0;
            continue;
        }
        n += FoldBytes(from, from + 16, out + n);
    }
#endif
    return n + FoldBytes(from, to, out + n);
}

std::int32_t TLineCoder::Code(std::string_view line) {
    const auto* from = reinterpret_cast<const unsigned char*>(line.data());
    const unsigned char* to = from + line.size();
    // -b leaves out trailing white space too (so every run it keeps is followed by a byte it
    // keeps); -w leaves out all of it anyway.
    if (FOptions.IgnoreTrailingSpace || FOptions.IgnoreSpaceChange)
        while (to > from && IsSpace(to[-1]))
            --to;
    FInWhite = false;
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
