#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small text helpers shared by the Word document readers and the conversion: UTF-8 in and out,
// the Windows-1252 code page of 8-bit document text, and the symbol fonts of list bullets.

// Appends one code point as UTF-8; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& text, char32_t codePoint);

// Decodes UTF-8, turning every malformed sequence into U+FFFD, so that the result can always be
// encoded again.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// The character a Windows-1252 byte stands for (the five unassigned bytes map to themselves).
char32_t Cp1252ToUnicode(std::uint8_t byte);

// Symbol fonts put their glyphs at U+F020 to U+F0FF; this gives the ordinary character for the
// common bullets and the plain character for the rest of that range, anything else unchanged.
char32_t MapSymbolCharacter(char32_t codePoint);

// A number in lower-case Roman numerals (i, ii, iii ...); outside 1 to 3999 in decimal.
std::string RomanNumber(int value);

// Splits at LF, CR LF or a lone CR; a break at the very end gives no empty last line.
std::vector<std::string> SplitTextLines(std::string_view text);
