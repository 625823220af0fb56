#pragma once

#include "DiagonalBlocks.h"
#include "TSparseSearch.h"

#include <cstdint>
#include <memory>
#include <vector>

// The equal pairs of one box indexed per diagonal, for a search that steps diagonal by diagonal:
// with them a step tells whether a snake can start at its point from one value kept per diagonal,
// read along with the diagonal's neighbours, instead of fetching the two elements from wherever
// the point lies. Boxes with few pairs per diagonal (lines repeated a few times, files whose lines
// are mostly moved) then step several times faster, and the search itself is unchanged.
//
// Contract, per pass: Bounds()[k] is a bound such that no run of pairs on diagonal k holds the
// pair a snake would start from while the pass's x is below it (forward) or above it (backward),
// as long as the pass's x on each diagonal only moves on in its direction (forward x grows,
// backward x shrinks, as the search guarantees within a box) and Passed() is told the x of every
// step that was not ruled out by the bound. Each diagonal keeps a cursor into its runs, sorted by
// x: forward, every run before the cursor ends at or before the pass's x and the bound is the
// cursor run's first x; backward, every run after the cursor starts at or after the pass's x and
// the bound is the cursor run's end. A step whose x the bound does not rule out may still find no
// pair there: the caller compares the elements, as without the index.
class TPairCursors {
public:
    // runs: the box's maximal runs of equal pairs (absolute), sorted by diagonal x - y, then x, as
    // CollectPairRuns gives them. index: the layout of the search's diagonal vectors.
    void Reset(std::int32_t x0, std::int32_t y0, std::int32_t n, std::int32_t m,
               std::vector<TPairRun> runs, const TDiagonalIndex& index);
    // Puts every cursor back at the start of its pass; needed when a pass's x moved back (a tile of
    // steps undone).
    void Restart();

    template <bool Forward> const std::int32_t* Bounds() const {
        return Forward ? FForwardBound.get() : FBackwardBound.get();
    }
    // The pass has stepped diagonal k (box-relative) to x (absolute).
    template <bool Forward> void Passed(std::int32_t k, std::int32_t x) {
        if constexpr (Forward)
            PassedForward(k, x);
        else
            PassedBackward(k, x);
    }

private:
    void PassedForward(std::int32_t k, std::int32_t x);
    void PassedBackward(std::int32_t k, std::int32_t x);
    std::int32_t DiagonalBegin(std::int32_t k) const;
    std::int32_t DiagonalEnd(std::int32_t k) const;

    std::int32_t FN = 0, FM = 0;
    std::vector<TPairRun> FRuns;
    // The runs of box-relative diagonal k are FRuns[FFirst[k + M + 1]] ... before FFirst[k + M +
    // 2].
    std::vector<std::int32_t> FFirst;
    TDiagonalIndex FIndex{0};
    std::size_t FEntries = 0;
    std::unique_ptr<std::int32_t[]> FForwardBound, FBackwardBound;
    std::unique_ptr<std::int32_t[]> FForwardCursor, FBackwardCursor;
};
