/*
 * Builds the in-line difference cache with LineCharacters as its way of splitting a line into
 * characters.
 */
#include "RowInlineCache.h"

#include "LineDecoding.h"

std::unique_ptr<TInlineCache> MakeRowInlineCache() {
    return std::make_unique<TInlineCache>(LineCharacters);
}
