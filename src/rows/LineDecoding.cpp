/*
 * Turns a line's raw bytes into characters. A line that passes TUtf8::IsValid is decoded one
 * sequence at a time. Any other line maps each byte on its own through Windows1252Character.
 * LineCharacters yields code points, while DecodedLine yields UTF-8 text, re-encoding the per-byte
 * characters with AppendUtf8 into the caller's scratch buffer.
 */
#include "LineDecoding.h"

#include "TUtf8.h"

#include <array>

namespace {

// Windows-1252 in 0x80-0x9F; 0 where it assigns nothing, and the byte is read as Latin-1.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes one code point as one to three UTF-8 bytes; its callers pass only results of
// Windows1252Character, which stay below 0x10000. For example, 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
        return;
    }
    // Windows-1252 assigns nothing beyond the Basic Multilingual Plane.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

// Bytes below 0x80 or from 0xA0 up, and the table's zero entries, come back unchanged as their
// Latin-1 code point.
char32_t Windows1252Character(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && Cp1252High.at(byte - 0x80u) != 0)
        return Cp1252High.at(byte - 0x80u);
    return byte;
}

std::u32string LineCharacters(std::string_view raw) {
    std::u32string out;
    out.reserve(raw.size());
    if (!TUtf8::IsValid(raw)) {
        for (const char c : raw)
            out += Windows1252Character(static_cast<unsigned char>(c));
        return out;
    }
    // The line is valid here, so SequenceLength never returns 0 and i always advances.
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t n = TUtf8::SequenceLength(raw, i);
        out += TUtf8::Decode(raw, i, n);
        i += n;
    }
    return out;
}

std::string_view DecodedLine(std::string_view raw, std::string& scratch) {
    // Valid UTF-8 comes back as the caller's own view, without a copy, and scratch is not touched.
    // Otherwise the result views scratch and lasts only while scratch stays unchanged.
    if (TUtf8::IsValid(raw))
        return raw;
    scratch.clear();
    // Each byte becomes one to three UTF-8 bytes; half again the input is a first guess, and the
    // string grows past it when needed.
    scratch.reserve(raw.size() + raw.size() / 2);
    for (const char c : raw)
        AppendUtf8(scratch, Windows1252Character(static_cast<unsigned char>(c)));
    return scratch;
}
