/*
 * Finds the line a changed line is paired with, in the combined view and in the side-by-side view,
 * and caches the inline difference spans of each pair of lines, keyed by their two line numbers,
 * so redrawing a row does not compare it again.
 */
#include "TInlineCache.h"

#include "TResultList.h"

namespace {

bool IsChanged(const TSegment& s, std::int32_t block) {
    return s.Kind == TLineKind::lkChanged && s.Block == block;
}

const TInlineSpans* SpansOf(const TInlineMarks& marks, bool second) {
    if (!marks.Compared)
        return nullptr;
    return second ? &marks.Second : &marks.First;
}

} // namespace

// In the combined view the k-th line of a block's file-1 part pairs with the k-th of its file-2
// part; a line without a counterpart gets -1. With rows 10-12 from file 1 and 13-14 from file 2,
// row 11 pairs with 14, row 14 with 11, and row 12 with none.
std::int32_t PairedCombinedRow(const TResultList& list, std::int32_t row) {
    if (list.DumpFormat().Dump || row < 0 || row >= list.Count())
        return -1;
    const std::vector<TSegment>& segments = list.Segments();
    const std::size_t at = list.SegmentOf(row);
    const std::int32_t block = segments[at].Block;
    if (!IsChanged(segments[at], block))
        return -1;
    // The block's stretches lie next to each other: its lines of file 1, then those of file 2.
    std::size_t first = at;
    while (first > 0 && IsChanged(segments[first - 1], block))
        --first;
    std::int32_t count1 = 0;
    std::int32_t count2 = 0;
    for (std::size_t i = first; i < segments.size() && IsChanged(segments[i], block); ++i)
        (segments[i].LineNo != 0 ? count1 : count2) += segments[i].Count;
    const std::int32_t start = segments[first].FirstRow;
    const std::int32_t k = row - start;
    if (k < count1)
        return k < count2 ? start + count1 + k : -1;
    return k - count1 < count1 ? start + (k - count1) : -1;
}

const TInlineSpans* TInlineCache::CombinedMarks(const TResultList& list, std::int32_t row) {
    const std::int32_t partner = PairedCombinedRow(list, row);
    if (partner < 0)
        return nullptr;
    const bool second = partner < row; // the row holds the line of file 2
    const std::int32_t row1 = second ? partner : row;
    const std::int32_t row2 = second ? row : partner;
    // Each side's text goes into its own scratch buffer, so the two texts can be held at once.
    const TInlineMarks& marks = Pair(list.Info(row1).LineNo, list.Text(row1, FScratch1),
                                     list.Info(row2).LineNo2, list.Text(row2, FScratch2));
    return SpansOf(marks, second);
}

const TInlineSpans* TInlineCache::SideMarks(const TResultList& left, const TResultList& right,
                                            std::int32_t row, bool rightSide) {
    // The two lists are aligned row by row, so both must have the row.
    if (left.DumpFormat().Dump || row < 0 || row >= left.Count() || row >= right.Count())
        return nullptr;
    const TLineInfo l = left.Info(row);
    const TLineInfo r = right.Info(row);
    // A changed row with LineNo 0 has no line on that side, so there is nothing to pair.
    if (l.Kind != TLineKind::lkChanged || r.Kind != TLineKind::lkChanged || l.LineNo == 0 ||
        r.LineNo == 0)
        return nullptr;
    const TInlineMarks& marks =
        Pair(l.LineNo, left.Text(row, FScratch1), r.LineNo, right.Text(row, FScratch2));
    return SpansOf(marks, rightSide);
}

const TInlineMarks& TInlineCache::Pair(std::int32_t lineNo1, std::string_view text1,
                                       std::int32_t lineNo2, std::string_view text2) {
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(lineNo1))
                                  << 32 |
                              static_cast<std::uint32_t>(lineNo2);
    if (const auto it = FMarks.find(key); it != FMarks.end())
        return it->second;
    // A full cache is emptied at once rather than trimmed, and refills as rows are drawn.
    if (FMarks.size() >= MaxEntries)
        FMarks.clear();
    // A character takes at most four bytes, so a line this long is past the cap undecoded.
    constexpr std::size_t maxBytes = 4 * static_cast<std::size_t>(InlineMaxLineLength);
    if (text1.size() > maxBytes || text2.size() > maxBytes)
        return FMarks.emplace(key, TInlineMarks{false, {}, {}}).first->second;
    return FMarks.emplace(key, InlineDifferences(FDecode(text1), FDecode(text2))).first->second;
}
