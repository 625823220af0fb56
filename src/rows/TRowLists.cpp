/*
 * Picks, by view and display mode, the pair of result lists a view shows from the comparison. The
 * Combined view pairs one list with itself, so callers read Left and Right the same way in both
 * views.
 */
#include "TRowLists.h"

#include "TKELFileDiff.h"

namespace {

const TResultList& CombinedList(const TKELFileDiff& diff, TDisplayMode mode) {
    switch (mode) {
    case TDisplayMode::dmFull:
        break;
    case TDisplayMode::dmContext:
        return diff.DiffContext();
    case TDisplayMode::dmDiffOnly:
        return diff.DiffOnly();
    }
    // Full falls through to here and gets the whole combined list.
    return diff.Diff();
}

TRowLists SideLists(const TKELFileDiff& diff, TDisplayMode mode) {
    switch (mode) {
    case TDisplayMode::dmFull:
        break;
    case TDisplayMode::dmContext:
        return {&diff.Diff1Context(), &diff.Diff2Context()};
    case TDisplayMode::dmDiffOnly:
        return {&diff.Diff1Only(), &diff.Diff2Only()};
    }
    return {&diff.Diff1(), &diff.Diff2()};
}

} // namespace

TRowLists TRowLists::Of(const TKELFileDiff& diff, TViewKind view, TDisplayMode mode) {
    if (view == TViewKind::vkBoth)
        return SideLists(diff, mode);
    const TResultList& list = CombinedList(diff, mode);
    // Both pointers address the same list, so row i is the same on each side.
    return {&list, &list};
}
