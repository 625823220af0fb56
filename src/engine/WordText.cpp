#include "WordText.h"

#include <array>
#include <utility>

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

void AppendUtf8(std::string& text, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = ReplacementCharacter;
    auto put = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            result.push_back(ReplacementCharacter);
            ++i;
            continue;
        }
        if (length == 1) {
            result.push_back(lead);
            ++i;
            continue;
        }
        char32_t value = lead & (0x7Fu >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            value = (value << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (!valid || overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
            result.push_back(ReplacementCharacter);
            ++i;
            continue;
        }
        result.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(result, c);
    return result;
}

char32_t Cp1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return Cp1252High[static_cast<std::size_t>(byte - 0x80)];
    return byte;
}

char32_t MapSymbolCharacter(char32_t codePoint) {
    if (codePoint < 0xF020 || codePoint > 0xF0FF)
        return codePoint;
    switch (codePoint) {
    case 0xF0B7: // Symbol: bullet
    case 0xF06C: // Wingdings: filled circle
    case 0xF095: // bullet of the office suites' own symbol font
        return 0x2022;
    case 0xF0A7: // Wingdings: small square
        return 0x25AA;
    case 0xF06E: // Wingdings: filled square
        return 0x25A0;
    case 0xF071: // Wingdings: hollow square
        return 0x2751;
    case 0xF076: // Wingdings: diamond of four
        return 0x2756;
    case 0xF0D8: // Wingdings: arrowhead
        return 0x27A2;
    case 0xF0FC: // Wingdings: check mark
        return 0x2713;
    case 0xF0E0: // Wingdings: right arrow
        return 0x2192;
    default:
        return codePoint - 0xF000;
    }
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\r' && text[i] != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2U : 1U;
        start = i;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string RomanNumber(int value) {
    static constexpr std::array<std::pair<int, const char*>, 13> Parts = {{{1000, "m"},
                                                                           {900, "cm"},
                                                                           {500, "d"},
                                                                           {400, "cd"},
                                                                           {100, "c"},
                                                                           {90, "xc"},
                                                                           {50, "l"},
                                                                           {40, "xl"},
                                                                           {10, "x"},
                                                                           {9, "ix"},
                                                                           {5, "v"},
                                                                           {4, "iv"},
                                                                           {1, "i"}}};
    if (value <= 0 || value >= 4000)
        return std::to_string(value);
    std::string result;
    for (const auto& [amount, letters] : Parts) {
        while (value >= amount) {
            result += letters;
            value -= amount;
        }
    }
    return result;
}
