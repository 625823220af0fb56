#pragma once

#include <cstdint>
#include <string>

// Content test: binary when more than 5 % (files over 100 bytes) or 49 % (smaller files) of the
// first 2000 bytes are outside tab, LF, CR and 32..126.
bool IsTextFile(const std::string& name);

// 0 when both files hold the same bytes, else the 1-based position of the first difference (the
// shorter length plus 1 when one file is the beginning of the other).
std::int64_t CompareFileBytes(const std::string& name1, const std::string& name2);

// Writes the file's bytes, one decimal line each ended by CR LF, to a new temporary file and
// returns its name; the caller deletes it.
std::string ByteLinesFile(const std::string& name);
