#pragma once

#include <QString>

#include <string_view>

// A line's bytes as characters, as LineDecoding.h reads them: UTF-8 when the whole line is valid
// UTF-8, otherwise one character per byte, Windows-1252 where it assigns a character to 0x80-0x9F
// and Latin-1 everywhere else. No byte is dropped or reordered.
QString DecodeLineBytes(std::string_view raw);

// Tabs replaced, left to right, by blanks up to the next multiple of 8 columns (a tab at column p
// of the text expanded so far becomes 8 - p mod 8 blanks).
QString ExpandTabStops(const QString& text);

// The text drawn for a raw line: decoded, with tabs expanded when expandTabs is on.
QString DisplayText(std::string_view raw, bool expandTabs);
