/*
 * Writes reverse-video escape sequences around the marked character stretches of a line while its
 * bytes are copied out. AppendMarked walks the raw bytes one UTF-8 sequence at a time, counts
 * characters, and calls At before each one. The marker keeps the index of the first span not yet
 * ended, and that index only moves forward, so character indices must be passed in rising order.
 * Finish closes a stretch still open at the end of the line.
 */
#include "TInlineMarker.h"

#include "TUtf8.h"

#include <limits>

namespace {

constexpr std::string_view ReverseOn = "\x1b[7m";
constexpr std::string_view ReverseOff = "\x1b[27m";

} // namespace

void TInlineMarker::At(std::int32_t character, std::string& out) {
    if (FSpans == nullptr)
        return;
    // Skips the spans that end at or before this character; because FNext never goes back, the
    // spans must be sorted by start.
    while (FNext < FSpans->size() && (*FSpans)[FNext].Start + (*FSpans)[FNext].Length <= character)
        ++FNext;
    const bool on = FNext < FSpans->size() && (*FSpans)[FNext].Start <= character;
    if (on == FOn)
        return;
    out += on ? ReverseOn : ReverseOff;
    FOn = on;
}

std::int32_t TInlineMarker::RunFrom(std::int32_t character) const {
    if (FSpans == nullptr || FNext >= FSpans->size())
        return std::numeric_limits<std::int32_t>::max();
    const TInlineSpan& s = (*FSpans)[FNext];
    // For example, with a span of Start 5 and Length 3, character 2 gives 3 (the characters before
    // the span starts) and character 6 gives 2 (the characters left until the span ends at 8).
    return (s.Start <= character ? s.Start + s.Length : s.Start) - character;
}

void TInlineMarker::Finish(std::string& out) {
    if (FOn)
        out += ReverseOff;
    FOn = false;
}

void AppendMarked(std::string& out, std::string_view raw, const TInlineSpans* spans) {
    if (spans == nullptr || spans->empty()) {
        out += raw;
        return;
    }
    TInlineMarker marker(spans);
    std::int32_t character = 0;
    for (std::size_t i = 0; i < raw.size();) {
        marker.At(character, out);
        const std::size_t n = TUtf8::SequenceLength(raw, i);
        // A byte that begins no valid sequence (length 0) is copied alone and counts as one
        // character, so the loop always advances.
        const std::size_t bytes = n == 0 ? 1 : n;
        out += raw.substr(i, bytes);
        i += bytes;
        ++character;
    }
    marker.Finish(out);
}
