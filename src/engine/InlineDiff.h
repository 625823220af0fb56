#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Which characters differ between two paired lines of a changed block. It only decides how a
// changed row is painted; the line comparison itself is untouched.
//
// Characters are code points as the caller decoded them (the viewer and the terminal each decode a
// line the way they show it, so a stretch lines up with what is drawn).

// A stretch of differing characters: Length code points from Start.
struct TInlineSpan {
    std::int32_t Start = 0;
    std::int32_t Length = 0;

    friend bool operator==(const TInlineSpan&, const TInlineSpan&) = default;
};
using TInlineSpans = std::vector<TInlineSpan>;

// The differing stretches of each line, in order, neither empty nor touching. Compared is false
// when the pair was past a cap and is left wholly changed (no stretches).
struct TInlineMarks {
    bool Compared = true;
    TInlineSpans First;
    TInlineSpans Second;

    friend bool operator==(const TInlineMarks&, const TInlineMarks&) = default;
};

// Past these the pair is not compared. A line longer than 4096 code points is far wider than any
// window shows; the token product bounds the search (O((N + M) D) steps, D at most N + M), so a
// repaint of a full screen of such pairs stays in the tens of milliseconds, while an ordinary line
// of a few hundred tokens is well within it.
inline constexpr std::int32_t InlineMaxLineLength = 4096;
inline constexpr std::int64_t InlineMaxTokenProduct = std::int64_t{1} << 18;

// Compares the two lines as tokens (runs of word characters, runs of white space, and single
// punctuation marks or wide characters), then compares a replaced stretch again by characters
// when at least half of its longer side stays equal that way. Finally a single equal character
// between two changes joins them, so that a stretch does not stop for one letter.
TInlineMarks InlineDifferences(std::u32string_view first, std::u32string_view second);
