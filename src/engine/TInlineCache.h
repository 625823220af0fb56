#pragma once

#include "InlineDiff.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class TResultList;

// The in-line differences of the rows being drawn, worked out when a row is first drawn and kept
// for its block, so opening a comparison costs nothing and a repaint compares nothing twice.
//
// Pairing: in a changed block the k-th line of file 1 pairs with the k-th line of file 2 - on the
// same row of the two side lists, and as the k-th "<" row with the k-th ">" row of a combined
// list (a block lists its lines of file 1 first). A line left over in an uneven block pairs with
// nothing and stays wholly changed.
//
// The owner clears the cache whenever the comparison it describes is replaced.
class TInlineCache {
public:
    // Turns a line's bytes into the characters the caller shows, one per drawn character.
    using TDecoder = std::function<std::u32string(std::string_view)>;

    explicit TInlineCache(TDecoder decode) : FDecode(std::move(decode)) {}

    // The differing stretches of the line at row of a combined list; nullptr when it is not a
    // changed line with a partner, or when the pair was past the caps.
    const TInlineSpans* CombinedMarks(const TResultList& list, std::int32_t row);
    // The same for one side of a row of the Both view (left and right are the paired side lists).
    const TInlineSpans* SideMarks(const TResultList& left, const TResultList& right,
                                  std::int32_t row, bool rightSide);

    void Clear() { FMarks.clear(); }
    std::size_t Size() const { return FMarks.size(); }

    // Entries kept before the cache starts again; far more than any screen or page needs.
    static constexpr std::size_t MaxEntries = 100'000;

private:
    const TInlineMarks& Pair(std::int32_t lineNo1, std::string_view text1, std::int32_t lineNo2,
                             std::string_view text2);

    TDecoder FDecode;
    std::unordered_map<std::uint64_t, TInlineMarks> FMarks; // by line number in file 1 and 2
    std::string FScratch1, FScratch2;
};

// The row of a combined list that pairs with row, or -1 (see TInlineCache).
std::int32_t PairedCombinedRow(const TResultList& list, std::int32_t row);
