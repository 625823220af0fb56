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

// The symbol fonts whose glyphs have Unicode equivalents here.
enum class TSymbolFont { Unknown, Symbol, Wingdings };
TSymbolFont SymbolFontOf(std::string_view fontName);

// Symbol fonts put their glyphs at U+F020 to U+F0FF: this gives the Unicode character of such a
// glyph in the given font (Greek letters, arrows and mathematical signs of Symbol; check boxes,
// arrows and bullets of Wingdings) and leaves the glyphs without one, and anything else,
// unchanged. With the font unknown the common list bullets of both fonts come first, then Symbol.
// Both document readers map through here, so a .doc and a .docx of one document agree.
char32_t MapSymbolCharacter(char32_t codePoint, TSymbolFont font = TSymbolFont::Unknown);

// A character of text drawn in the given font: in a symbol font its byte (U+0020 to U+00FF) or
// its private-use code point stands for that font's glyph; other characters are left as they are.
char32_t MapFontCharacter(char32_t c, TSymbolFont font);

// A number in lower-case Roman numerals (i, ii, iii ...); outside 1 to 3999 in decimal.
std::string RomanNumber(int value);

// Splits at LF, CR LF or a lone CR; a break at the very end gives no empty last line.
std::vector<std::string> SplitTextLines(std::string_view text);
