/*
 * Rebuilds which rows of the full list a shortened list keeps, and reports the rows of the
 * shortened list where kept stretches meet across left-out rows.
 */
#include "TGapFinder.h"

#include <algorithm>

namespace {

struct TRange {
    std::int64_t First = 0;
    std::int64_t Last = 0;
};

// Each differing segment is widened by the context and clamped to the list, and overlapping or
// touching ranges merge, so segments must come in row order. With context 2 in 20 rows,
// differences at rows 5 to 6 and at 15 give ranges 3 to 8 and 13 to 17.
std::vector<TRange> KeptRanges(const TResultList& full, std::int64_t context) {
    std::vector<TRange> ranges;
    const std::int64_t lastRow = full.Count() - 1;
    for (const TSegment& s : full.Segments()) {
        if (s.Kind == TLineKind::lkSame || s.Count <= 0)
            continue;
        const std::int64_t first = std::max<std::int64_t>(s.FirstRow - context, 0);
        const std::int64_t last =
            std::min<std::int64_t>(std::int64_t{s.FirstRow} + s.Count - 1 + context, lastRow);
        if (!ranges.empty() && first <= ranges.back().Last + 1)
            ranges.back().Last = std::max(ranges.back().Last, last);
        else
            ranges.push_back({first, last});
    }
    return ranges;
}

} // namespace

std::vector<std::int32_t> TGapFinder::RowsAfterGaps(const TResultList& full,
                                                    const TResultList& part,
                                                    std::int32_t contextLines) {
    const std::vector<TRange> ranges = KeptRanges(full, std::max(contextLines, 0));
    std::vector<std::int32_t> rows;
    std::int64_t row = 0;
    for (const TRange& r : ranges) {
        // With those ranges, the second range starts at row 6 of part, and part must hold 11 rows.
        // Rows left out before the first range or after the last are not marked.
        if (row > 0)
            rows.push_back(static_cast<std::int32_t>(row));
        row += r.Last - r.First + 1;
    }
    if (row != part.Count())
        return {};
    return rows;
}
