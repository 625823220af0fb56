/*
 * Groups a box's runs of equal pairs by diagonal and keeps, for each diagonal and each direction,
 * a cursor into them and a bound taken from the cursor's run. Reset does the grouping with a
 * counting pass and prefix sums, then calls Restart, which places each forward cursor on the
 * diagonal's first run and each backward cursor on its last. The Passed methods move a cursor past
 * the runs the pass has left behind and refresh that diagonal's bound. A sentinel bound marks a
 * diagonal with no runs left.
 */
#include "TPairCursors.h"

#include <limits>

namespace {

// No forward x is below this bound, so it rules out every step on the diagonal.
constexpr std::int32_t NoForwardBound = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t NoBackwardBound = std::numeric_limits<std::int32_t>::min();

} // namespace

void TPairCursors::Reset(std::int32_t x0, std::int32_t y0, std::int32_t n, std::int32_t m,
                         std::vector<TPairRun> runs, const TDiagonalIndex& index) {
    FN = n;
    FM = m;
    FRuns = std::move(runs);
    // Diagonals -(m + 1) ... n, counted and then summed into where each one's runs begin.
    FFirst.assign(static_cast<std::size_t>(n) + static_cast<std::size_t>(m) + 3, 0);
    // Diagonal k = (x - x0) - (y - y0) is counted in slot k + m + 2, one past its begin slot, so
    // the sums leave each diagonal's begin there. For example, with m = 2, two runs on k = 0 and
    // one on k = 1 give FFirst[3] = 0, FFirst[4] = 2 and FFirst[5] = 3. The runs must be sorted by
    // diagonal for these ranges to hold them.
    for (const TPairRun& r : FRuns)
        ++FFirst[static_cast<std::size_t>((r.X - x0) - (r.Y - y0) + m + 2)];
    for (std::size_t i = 1; i < FFirst.size(); ++i)
        FFirst[i] += FFirst[i - 1];
    FIndex = index;
    // The four arrays are reallocated only when the entry count changes. Their contents are left
    // uninitialised until Restart writes them.
    if (FEntries != index.Entries()) {
        FEntries = index.Entries();
        FForwardBound = std::make_unique_for_overwrite<std::int32_t[]>(FEntries);
        FBackwardBound = std::make_unique_for_overwrite<std::int32_t[]>(FEntries);
        FForwardCursor = std::make_unique_for_overwrite<std::int32_t[]>(FEntries);
        FBackwardCursor = std::make_unique_for_overwrite<std::int32_t[]>(FEntries);
    }
    Restart();
}

void TPairCursors::Restart() {
    for (std::int32_t k = -(FM + 1); k <= FN; ++k) {
        const std::size_t at = FIndex(k);
        const std::int32_t begin = DiagonalBegin(k);
        const std::int32_t end = DiagonalEnd(k);
        FForwardCursor[at] = begin;
        FBackwardCursor[at] = end - 1;
        const bool any = begin < end;
        FForwardBound[at] = any ? FRuns[static_cast<std::size_t>(begin)].X : NoForwardBound;
        const TPairRun* last = any ? &FRuns[static_cast<std::size_t>(end - 1)] : nullptr;
        FBackwardBound[at] = any ? last->X + last->Length : NoBackwardBound;
    }
}

std::int32_t TPairCursors::DiagonalBegin(std::int32_t k) const {
    return FFirst[static_cast<std::size_t>(k + FM + 1)];
}

std::int32_t TPairCursors::DiagonalEnd(std::int32_t k) const {
    return FFirst[static_cast<std::size_t>(k + FM + 2)];
}

// Skips the runs that end at or before x. For example, with runs at X = 3 (length 2) and X = 10
// (length 1), x = 5 skips the first run and the bound becomes 10. Cursors only advance, so a pass
// walks each run at most once.
void TPairCursors::PassedForward(std::int32_t k, std::int32_t x) {
    const std::size_t at = FIndex(k);
    std::int32_t cursor = FForwardCursor[at];
    const std::int32_t end = DiagonalEnd(k);
    while (cursor < end) {
        const TPairRun& r = FRuns[static_cast<std::size_t>(cursor)];
        if (r.X + r.Length > x)
            break;
        ++cursor;
    }
    FForwardCursor[at] = cursor;
    FForwardBound[at] = cursor < end ? FRuns[static_cast<std::size_t>(cursor)].X : NoForwardBound;
}

void TPairCursors::PassedBackward(std::int32_t k, std::int32_t x) {
    const std::size_t at = FIndex(k);
    std::int32_t cursor = FBackwardCursor[at];
    const std::int32_t begin = DiagonalBegin(k);
    // Drops the runs that start at or after x. The bound then becomes the end of the nearest run
    // that starts before x.
    while (cursor >= begin && FRuns[static_cast<std::size_t>(cursor)].X >= x)
        --cursor;
    FBackwardCursor[at] = cursor;
    if (cursor < begin) {
        FBackwardBound[at] = NoBackwardBound;
        return;
    }
    const TPairRun& r = FRuns[static_cast<std::size_t>(cursor)];
    FBackwardBound[at] = r.X + r.Length;
}
