#pragma once

#include "TInlineCache.h"

#include <cstddef>
#include <string>
#include <string_view>

// Walks a line's characters and switches reverse video on at the start of each differing stretch
// and off at its end. With no stretches it writes nothing.
class TInlineMarker {
public:
    explicit TInlineMarker(const TInlineSpans* spans) : FSpans(spans) {}

    // Before the character with this index: writes the switch when the marking changes there.
    void At(std::int32_t character, std::string& out);
    // Characters from this one on that share its marking (a large number after the last stretch).
    std::int32_t RunFrom(std::int32_t character) const;
    // Switches reverse video off if it is on.
    void Finish(std::string& out);

private:
    const TInlineSpans* FSpans;
    std::size_t FNext = 0; // first stretch not yet ended
    bool FOn = false;
};

// Appends raw to out with its differing stretches in reverse video; the text itself is unchanged.
void AppendMarked(std::string& out, std::string_view raw, const TInlineSpans* spans);
