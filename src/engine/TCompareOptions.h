#pragma once

#include <string>

// What a text comparison may ignore, with GNU diff's meanings. White space is ASCII white space
// (space, tab, vertical tab, form feed, carriage return) and case is ASCII case, as GNU diff has
// them in the C locale and, byte by byte, in UTF-8 locales: "Ä" and "ä", or a no-break space, are
// not touched, so that a pair counts as the same exactly when GNU diff says so.
//
// The first four change how a line is coded (TLineCoder); blank lines are settled after the
// search (TKELFileDiff::IgnoreBlankChanges). None of them applies to binary dumps.
struct TCompareOptions {
    bool IgnoreAllSpace = false;      // -w: white space is left out altogether
    bool IgnoreSpaceChange = false;   // -b in GNU diff: a run of white space counts as one space,
                                      // and none at the end of the line
    bool IgnoreTrailingSpace = false; // -Z: white space at the end of the line is left out
    bool IgnoreCase = false;          // -i
    bool IgnoreBlankLines = false;    // -B: a change made only of blank lines counts as none

    // Whether the lines are coded other than by their bytes.
    bool ChangesLineCodes() const {
        return IgnoreAllSpace || IgnoreSpaceChange || IgnoreTrailingSpace || IgnoreCase;
    }
    bool Any() const { return ChangesLineCodes() || IgnoreBlankLines; }
    bool operator==(const TCompareOptions&) const = default;
};

// What the options leave out, for headers and messages: "white space", "trailing white space and
// case", ...; empty when nothing is ignored. A stronger white-space option hides the weaker ones
// it includes, as it does in the comparison.
std::string IgnoredText(const TCompareOptions& options);

// The header line of a comparison made with the options: "ignoring " and what they leave out;
// empty when nothing is ignored.
std::string IgnoringText(const TCompareOptions& options);
