#pragma once

#include "TResultList.h"

#include <cstdint>
#include <vector>

// Finds where a context or differences-only list leaves lines out, so that the printout can mark
// the place. A shortened list keeps every line that is not same plus contextLines lines on either
// side of each (none for a differences-only list), so its rows are known stretches of the full list
// and the stretches follow from the full list's runs of differing lines.
class TGapFinder {
public:
    // The rows of part that follow left-out lines of full (row 0 never counts). Empty when part
    // does not match full and contextLines, so that nothing misleading is printed.
    static std::vector<std::int32_t> RowsAfterGaps(const TResultList& full, const TResultList& part,
                                                   std::int32_t contextLines);
};
