#pragma once

#include <string>
#include <string_view>

// How a line's bytes are read as characters, wherever they are shown or searched: on screen, on
// paper, by Find and on the terminal. A line that is valid UTF-8 (RFC 3629) is UTF-8; any other
// line is one character per byte, Windows-1252 where it assigns a character to 0x80-0x9F and
// Latin-1 everywhere else. No byte is dropped or reordered. (The JSON output keeps its own
// documented rule: Latin-1 for such lines.)

// The character of one byte of a line that is not UTF-8.
char32_t Windows1252Character(unsigned char byte);

// The line as UTF-8 text: raw itself when it is valid UTF-8, else its bytes read as above, written
// into scratch.
std::string_view DecodedLine(std::string_view raw, std::string& scratch);

// The line's characters read as above, one code point each.
std::u32string LineCharacters(std::string_view raw);
