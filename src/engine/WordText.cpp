/*
 * Provides UTF-8 and code-page conversions plus the symbol-font and line helpers used by the Word
 * readers. DecodeUtf8 checks each sequence with SequenceLength and turns every bad byte into
 * U+FFFD, and AppendUtf8, through EncodeUtf8, writes the code points back, so decoded text always
 * re-encodes. Symbol-font glyphs reach MapSymbolCharacter as code points U+F020 to U+F0FF,
 * directly or through MapFontCharacter. They are looked up per font in the Wingdings pairs, the
 * common-bullet switch and the 224-entry Symbol table, each of which gives 0 where it has no
 * character.
 */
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

// Returns 0 for continuation bytes 0x80 to 0xBF and for 0xC0, 0xC1 and 0xF5 to 0xFF, which can
// only start overlong or out-of-range forms.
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

// The Symbol font's glyphs 0x20 to 0xFF as Unicode characters; 0 where it has none.
constexpr std::array<char32_t, 224> SymbolToUnicode = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x20AC, 0x03D2, 0x2032, 0x2264,
    0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9,
    0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,
    0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0000, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

// The Wingdings glyphs that documents use for check boxes, arrows and bullets.
char32_t WingdingsCharacter(std::uint8_t glyph) {
    // The search is linear; a glyph missing here gives 0, so MapSymbolCharacter keeps its
    // private-use code point.
    static constexpr std::array<std::pair<std::uint8_t, char32_t>, 28> Glyphs = {{
        {0x22, 0x2702}, {0x28, 0x260E}, {0x4A, 0x263A}, {0x4C, 0x2639}, {0x6C, 0x2022},
        {0x6D, 0x274D}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x72, 0x2752},
        {0x75, 0x25C6}, {0x76, 0x2756}, {0x78, 0x2327}, {0x9F, 0x2022}, {0xA7, 0x25AA},
        {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xE0, 0x2192}, {0xE7, 0x2B05}, {0xE8, 0x2794},
        {0xE9, 0x2B06}, {0xEA, 0x2B07}, {0xEF, 0x21E6}, {0xF0, 0x21E8}, {0xFB, 0x2717},
        {0xFC, 0x2713}, {0xFD, 0x2612}, {0xFE, 0x2611},
    }};
    for (const auto& [code, character] : Glyphs)
        if (code == glyph)
            return character;
    return 0;
}

// The bullets of list labels whose font is not known: the common Symbol and Wingdings ones.
char32_t CommonBullet(std::uint8_t glyph) {
    switch (glyph) {
    case 0xB7: // Symbol: bullet
    case 0x6C: // Wingdings: filled circle
    case 0x95: // bullet of the office suites' own symbol font
        return 0x2022;
    case 0xA7: // Wingdings: small square
    case 0x6E: // Wingdings: filled square
    case 0x71: // Wingdings: hollow square
    case 0x76: // Wingdings: diamond of four
    case 0xD8: // Wingdings: arrowhead
    case 0xFC: // Wingdings: check mark
    case 0xE0: // Wingdings: right arrow
        // With the font unknown, these bytes are read as Wingdings glyphs, ahead of the Symbol
        // table.
        return WingdingsCharacter(glyph);
    default:
        return 0;
    }
}
} // namespace

void AppendUtf8(std::string& text, char32_t codePoint) {
    // Replacing first means each branch below only sees values it can encode, and the lead byte
    // never passes 0xF4.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = ReplacementCharacter;
    auto put = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        // Two bytes carry 11 bits: U+00E9 gives 0xC0|(0xE9>>6)=0xC3, then 0x80|(0xE9&0x3F)=0xA9.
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
    // Each step consumes at least one byte, so there is at most one character per byte.
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // A byte that starts nothing, or a sequence cut off by the end, costs one U+FFFD and one
        // byte; the following bytes are tried again as leads, so each stray continuation byte
        // gives its own U+FFFD.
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
        // 0x7F >> length keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For E2 82 AC: 0x02,
        // then (0x02<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = U+20AC.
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
        // Two-byte overlongs never get here, because SequenceLength rejects 0xC0 and 0xC1. A
        // broken sequence skips only its lead, so an ASCII byte that cut it short is still read.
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
    // Only 0x80 to 0x9F differ from Latin-1; every other byte is its own code point.
    if (byte >= 0x80 && byte <= 0x9F)
        return Cp1252High[static_cast<std::size_t>(byte - 0x80)];
    return byte;
}

TSymbolFont SymbolFontOf(std::string_view fontName) {
    std::string lower;
    // Lower-cases ASCII only and compares exactly: "SYMBOL" matches, while "Symbol MT" gives
    // Unknown.
    for (char c : fontName)
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower == "symbol")
        return TSymbolFont::Symbol;
    if (lower == "wingdings")
        return TSymbolFont::Wingdings;
    return TSymbolFont::Unknown;
}

char32_t MapSymbolCharacter(char32_t codePoint, TSymbolFont font) {
    if (codePoint < 0xF020 || codePoint > 0xF0FF)
        return codePoint;
    // glyph is 0x20 to 0xFF here, so glyph - 0x20 stays inside the 224-entry table.
    const auto glyph = static_cast<std::uint8_t>(codePoint - 0xF000);
    char32_t mapped = 0;
    if (font == TSymbolFont::Wingdings) {
        mapped = WingdingsCharacter(glyph);
    } else {
        // Without a known font, the bullets that lists use most come first, whichever symbol
        // font they were drawn from.
        if (font == TSymbolFont::Unknown)
            mapped = CommonBullet(glyph);
        // For U+F0B7 with the font unknown, CommonBullet gives U+2022 and the table is not read;
        // in Wingdings, 0xB7 has no pair and U+F0B7 is returned unchanged.
        if (mapped == 0)
            mapped = SymbolToUnicode[static_cast<std::size_t>(glyph - 0x20)];
    }
    // A glyph without an equivalent keeps its private-use code point: never a control character,
    // and the same in both document formats.
    return mapped != 0 ? mapped : codePoint;
}

char32_t MapFontCharacter(char32_t c, TSymbolFont font) {
    // Only a known symbol font shifts bytes into the private-use range: "l" (0x6C) in Wingdings
    // becomes U+F06C and is looked up as glyph 0x6C, while in an unknown font it stays "l". A
    // shifted byte without a glyph comes back as its private-use code point, not as itself.
    if (font != TSymbolFont::Unknown && c >= 0x20 && c < 0x100)
        c += 0xF000;
    return MapSymbolCharacter(c, font);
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
        // A CR directly followed by LF is one break. "a\r\n\nb\r" gives "a", "" and "b"; the final
        // CR leaves start at the end, so no empty last line follows.
        i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2U : 1U;
        start = i;
    }
    // Text after the last break becomes the last line; empty text gives no lines.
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
    // Outside 1 to 3999 the decimal form is returned: 0 gives "0" and 4000 gives "4000".
    if (value <= 0 || value >= 4000)
        return std::to_string(value);
    std::string result;
    // Greedy from the largest part: 1994 takes m, cm, xc and iv, giving "mcmxciv".
    for (const auto& [amount, letters] : Parts) {
        while (value >= amount) {
            result += letters;
            value -= amount;
        }
    }
    return result;
}
