/*
 * Holds the five ignore options in one static table, built on the first call and shared after it.
 * Each entry pairs a field of TCompareOptions with its name and two captions, where '&' marks the
 * shortcut letter.
 */
#include "CompareOptionItems.h"

const std::array<TCompareOptionItem, 5>& CompareOptionItems() {
    static const std::array<TCompareOptionItem, 5> items = {{
        {&TCompareOptions::IgnoreAllSpace, "ignore_all_space", "Ignore all &white space",
         "Ignore All &White Space"},
        {&TCompareOptions::IgnoreSpaceChange, "ignore_space_change",
         "Ignore changes in white &space", "Ignore Changes in White &Space"},
        {&TCompareOptions::IgnoreTrailingSpace, "ignore_trailing_space",
         "Ignore &trailing white space", "Ignore &Trailing White Space"},
        {&TCompareOptions::IgnoreCase, "ignore_case", "&Ignore case", "Ignore &Case"},
        {&TCompareOptions::IgnoreBlankLines, "ignore_blank_lines", "Ignore &blank lines",
         "Ignore &Blank Lines"},
    }};
    return items;
}
