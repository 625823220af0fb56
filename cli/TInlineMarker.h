#pragma once

#include "TInlineCache.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A line's characters as the terminal shows them, one per well-formed UTF-8 sequence and one per
// byte that is not part of one (such a byte gets a code of its own, so two different bytes do not
// compare equal although both are shown as U+FFFD).
std::u32string TerminalCharacters(std::string_view raw);

// A cache of in-line differences over TerminalCharacters.
std::unique_ptr<TInlineCache> MakeTerminalInlineCache();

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
