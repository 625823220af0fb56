#pragma once

#include "TViewChoices.h"

#include "DiffTypes.h"
#include "TLineInfo.h"

#include <cstdint>
#include <string>

// The marker column of the Combined view: '<' for a line of file 1 only (a changed line's file-1
// half included), '>' for one of file 2, ' ' for a line of both files.
char RowMarker(const TLineInfo& info);

// The text of a row's number: blank for 0; a text line's number; a dump line's byte offset
// (number - 1) in the dump's base, hexadecimal in capitals.
std::string RowNumberText(std::int32_t number, bool binaryResult, TBinaryBase base);

// Whether a separator line is drawn between two rows, from their numbers and kinds:
// - Full mode: never.
// - Context mode: when both numbers are not 0 and current differs from previous + step, step being
//   1 for text and the dump width plus one for a binary result (which marks every dump line).
// - Differences only: wherever the kind changes.
bool IsBlockBoundary(std::int32_t current, std::int32_t previous, TLineKind currentKind,
                     TLineKind previousKind, TDisplayMode mode, bool binaryResult,
                     std::int32_t binaryDumpWidth);

// The header's separator between two values of the pair (dates in whole seconds, sizes): "=" when
// equal, "<" when the first is smaller, ">" otherwise.
template <typename T> const char* HeaderSeparator(const T& first, const T& second) {
    if (first == second)
        return "=";
    return first < second ? "<" : ">";
}

// The header's separator between the two names: "=" when the files hold no difference.
inline const char* FileSeparator(bool same) {
    return same ? "=" : "<>";
}
