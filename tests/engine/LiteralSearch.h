#pragma once

#include "TDiff.h"

#include <vector>

// The search written out literally, step by step as the classic description gives it (tie rules,
// meeting tests, run merging), with maps for the diagonal vectors. It is slow and kept only so that
// the tests can hold the optimised engine to exactly these runs.
std::vector<TEditRun> LiteralRuns(const std::vector<std::int32_t>& a,
                                  const std::vector<std::int32_t>& b);
