/*
 * Formats the Combined view's marker column and row numbers, and decides where a separator falls
 * between two rows; each function reads only its arguments and keeps no state.
 */
#include "RowText.h"

#include <algorithm>
#include <charconv>

char RowMarker(const TLineInfo& info) {
    switch (info.Kind) {
    case TLineKind::lkChanged:
        // A changed row with a number is taken as file 1's half and marked '<'; one numbered 0
        // gets '>'.
        return info.LineNo != 0 ? '<' : '>';
    case TLineKind::lkOnly1:
        return '<';
    case TLineKind::lkOnly2:
        return '>';
    case TLineKind::lkFiller:
    case TLineKind::lkSame:
        break;
    }
    return ' ';
}

std::string RowNumberText(std::int32_t number, bool binaryResult, TBinaryBase base) {
    if (number == 0)
        return {};
    // A binary result's number is one past the byte offset, so number 17 shows offset 16, or "10"
    // in hexadecimal. Widening to 64 bits keeps the subtraction from overflowing.
    const std::int64_t value = binaryResult ? std::int64_t{number} - 1 : number;
    const int radix = binaryResult && base == TBinaryBase::bbHex ? 16 : 10;
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, radix);
    std::string text(digits, result.ptr);
    // std::to_chars writes lowercase hexadecimal digits; this raises them to capitals. Decimal
    // text holds no letters.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

bool IsBlockBoundary(std::int32_t current, std::int32_t previous, TLineKind currentKind,
                     TLineKind previousKind, TDisplayMode mode, bool binaryResult,
                     std::int32_t binaryDumpWidth) {
    switch (mode) {
    case TDisplayMode::dmFull:
        return false;
    case TDisplayMode::dmContext: {
        if (current == 0 || previous == 0)
            return false;
        // A dump line's number moves on by the dump width plus one: that is how the rows of a
        // binary comparison were always told apart, and it marks every dump line.
        const std::int64_t step = binaryResult ? std::int64_t{binaryDumpWidth} + 1 : 1;
        // For example, with dump width 16 the step is 17, so rows 1 then 18 follow on without a
        // separator, while 1 then 35 get one.
        return current != std::int64_t{previous} + step;
    }
    case TDisplayMode::dmDiffOnly:
        return currentKind != previousKind;
    }
    return false;
}
