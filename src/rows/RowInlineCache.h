#pragma once

#include "TInlineCache.h"

#include <memory>

// A cache of in-line differences over a line's characters as LineCharacters reads them, so the
// screen, the printed page and the terminal mark the same characters.
std::unique_ptr<TInlineCache> MakeRowInlineCache();
