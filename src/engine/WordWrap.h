#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Word wrapping of converted document text (UTF-8, lines joined by CR LF).
//
// A line is broken as soon as it holds more than maxColumn characters (code points, not bytes):
// after the last tab, space or hyphen it holds, or, when it holds none yet (a word longer than the
// column), after the next one that comes. The break character stays at the end of its line. Nothing
// inside double quotes ("..." or the typographic pair) is broken. The tabs, spaces, hyphens and
// line breaks that follow a break are dropped, and the inserted break is CR LF, except at the very
// end of the text.
//
// An existing line break starts a new line and also ends an unclosed quote: one stray quote mark
// must not stop the wrapping of the rest of the document. Apostrophes are not quote marks, since
// in running text most of them are not quotes at all. A maxColumn of 0 or less returns the text
// unchanged.
std::string WrapText(std::string_view text, std::int32_t maxColumn);

// Replaces each CR LF CR LF by one CR LF, scanning left to right and going on after each
// replacement, so three breaks in a row become two.
std::string CollapseDoubleBreaks(std::string_view text);
