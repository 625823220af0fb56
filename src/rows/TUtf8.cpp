/*
 * Checks and decodes UTF-8 by RFC 3629 rules. SequenceLength checks one sequence at a position,
 * and Decode turns an already checked sequence into a code point. IsValid walks a whole string
 * with SequenceLength, skipping ASCII runs first. Decode must be given only a length that
 * SequenceLength returned.
 */
#include "TUtf8.h"

namespace {

// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::size_t TUtf8::SequenceLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = at(0);
    const std::size_t left = s.size() - i;
    if (c < 0x80)
        return 1;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !IsContinuation(at(1)) || !IsContinuation(at(2)))
            return 0;
        // 0xE0 followed by less than 0xA0 would be overlong; 0xED followed by 0xA0 or more would
        // encode a surrogate.
        if ((c == 0xE0 && at(1) < 0xA0) || (c == 0xED && at(1) > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !IsContinuation(at(1)) || !IsContinuation(at(2)) || !IsContinuation(at(3)))
            return 0;
        // 0xF0 followed by less than 0x90 is overlong; 0xF4 followed by more than 0x8F lies beyond
        // U+10FFFF.
        if ((c == 0xF0 && at(1) < 0x90) || (c == 0xF4 && at(1) > 0x8F))
            return 0;
        return 4;
    }
    // Continuation bytes, 0xC0, 0xC1 and 0xF5 upward cannot start a sequence.
    return 0;
}

char32_t TUtf8::Decode(std::string_view s, std::size_t i, std::size_t n) {
    const auto at = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]));
    };
    switch (n) {
    case 1:
        return at(0);
    case 2:
        // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        return ((at(0) & 0x1F) << 6) | (at(1) & 0x3F);
    case 3:
        return ((at(0) & 0x0F) << 12) | ((at(1) & 0x3F) << 6) | (at(2) & 0x3F);
    // Any n other than 1 to 3 is read as four bytes.
    default:
        return ((at(0) & 0x07) << 18) | ((at(1) & 0x3F) << 12) | ((at(2) & 0x3F) << 6) |
               (at(3) & 0x3F);
    }
}

bool TUtf8::IsValid(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Plain ASCII is by far the most common case; skip it eight bytes at a time.
        while (i + 8 <= s.size()) {
            unsigned char any = 0;
            for (std::size_t k = 0; k < 8; ++k)
                any = static_cast<unsigned char>(any | static_cast<unsigned char>(s[i + k]));
            // A high bit anywhere in the block ends the skip, and the block is then checked
            // sequence by sequence from i.
            if ((any & 0x80) != 0)
                break;
            i += 8;
        }
        if (i >= s.size())
            break;
        const std::size_t n = SequenceLength(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}
