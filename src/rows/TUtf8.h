#pragma once

#include <cstddef>
#include <string_view>

// Well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing above
// U+10FFFF.
class TUtf8 {
public:
    // Length of the well-formed sequence starting at s[i] (1 to 4), or 0 when there is none.
    static std::size_t SequenceLength(std::string_view s, std::size_t i);
    // The code point of the well-formed sequence of length n at s[i].
    static char32_t Decode(std::string_view s, std::size_t i, std::size_t n);
    static bool IsValid(std::string_view s);
};
