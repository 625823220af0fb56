#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Word wrapping of converted document text (UTF-8, lines joined by CR LF).
//
// A line is broken as soon as it holds more than maxColumn characters (code points, not bytes):
// after the last tab, space or hyphen within the column, or, when there is none (a word longer
// than the column), after the next one that comes. The break character stays at the end of its
// line, so no line passes the column where a break was possible.
//
// Nothing inside a quote is broken. A quote is a pair of marks within one paragraph: " with ",
// “ with ”, „ with “ or ”; a mark whose partner does not follow in the paragraph is no
// quote. A straight " opens only at the start of a word and closes only at the end of one, so
// neither a mark inside a word (Hebrew gershayim) nor an inch mark is a quote. Apostrophes are
// not quote marks, since in running text most of them are not quotes at all.
//
// The tabs, spaces and hyphens that follow a break are dropped, and so is the one line break
// that ends the paragraph right there (the inserted break stands for it); what follows that
// line break is kept. The inserted break is CR LF, except at the very end of the text. A
// maxColumn of 0 or less returns the text unchanged.
std::string WrapText(std::string_view text, std::int32_t maxColumn);

// Replaces each CR LF CR LF by one CR LF, scanning left to right and going on after each
// replacement, so three breaks in a row become two.
std::string CollapseDoubleBreaks(std::string_view text);
