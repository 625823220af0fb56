#pragma once

#include <cstdint>

enum class TLineKind : std::uint8_t {
    lkFiller = 0,
    lkSame = 1,
    lkChanged = 2,
    lkOnly1 = 3,
    lkOnly2 = 4
};

// The record of one line of a result list.
struct TLineInfo {
    TLineKind Kind = TLineKind::lkFiller;
    std::int32_t Block = 0;   // edit run the line belongs to, from 1; 0 for a same line
    std::int32_t LineNo = 0;  // side lists: number in its own file; combined lists: in file 1
    std::int32_t LineNo2 = 0; // combined lists: number in file 2; only lists: repeats LineNo

    friend bool operator==(const TLineInfo&, const TLineInfo&) = default;
};

const char* LineKindName(TLineKind kind); // "filler", "same", "changed", "only1", "only2"
