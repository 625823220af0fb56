/*
 * Builds the English phrases that name what the compare options ignore.
 */
#include "TCompareOptions.h"

#include <vector>

std::string IgnoredText(const TCompareOptions& options) {
    std::vector<const char*> parts;
    // The else-if chain names only the strongest white-space option, since the weaker ones add
    // nothing to it.
    if (options.IgnoreAllSpace)
        parts.push_back("white space");
    else if (options.IgnoreSpaceChange)
        parts.push_back("changes in white space");
    else if (options.IgnoreTrailingSpace)
        parts.push_back("trailing white space");
    if (options.IgnoreCase)
        parts.push_back("case");
    if (options.IgnoreBlankLines)
        parts.push_back("blank lines");
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Commas go between the parts and " and " before the last, so three parts give "white
        // space, case and blank lines".
        if (i > 0)
            text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

std::string IgnoringText(const TCompareOptions& options) {
    const std::string ignored = IgnoredText(options);
    return ignored.empty() ? ignored : "ignoring " + ignored;
}
