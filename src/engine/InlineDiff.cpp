/*
 * Marks what changed between two lines of text. Each line is split into word, blank and
 * single-character tokens, equal tokens get equal numbers, and TDiff aligns the numbers. The token
 * stretches become character stretches, and each replaced stretch is aligned again character by
 * character when enough of it stays equal. A single equal character between changes is then folded
 * into them, and each side's changed stretches become the marks. Lines or token counts over the
 * limits, or a failed search, give marks with Compared false.
 */
#include "InlineDiff.h"

#include "TDiff.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

// One stretch of an alignment: equal on both sides, or a change (either length may be 0).
struct TSegment {
    bool Equal = false;
    std::int32_t Start1 = 0;
    std::int32_t Length1 = 0;
    std::int32_t Start2 = 0;
    std::int32_t Length2 = 0;
};
using TSegments = std::vector<TSegment>;

// A stretch of characters that compares as one unit.
struct TToken {
    std::int32_t Start = 0;
    std::int32_t Length = 0;
};

// Word and Space characters gather into runs of their class, while each Single character is a
// token alone.
enum class TCharClass { Word, Space, Single };

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\r' || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Wide characters (CJK, Hangul, full-width forms, emoji) are words of their own: such text has no
// blanks between its words, so each character is the unit a reader sees change.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsPunctuation(char32_t c) {
    // Any ASCII character other than a letter, digit or underscore counts, control characters
    // included; blanks are caught by IsSpace first in ClassOf.
    if (c < 0x80)
        return !(c >= U'0' && c <= U'9') && !(c >= U'a' && c <= U'z') &&
               !(c >= U'A' && c <= U'Z') && c != U'_';
    return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) ||
           (c >= 0xA1 && c <= 0xBF && c != 0xAA && c != 0xB5 && c != 0xBA) || c == 0xD7 ||
           c == 0xF7;
}

TCharClass ClassOf(char32_t c) {
    if (IsSpace(c))
        return TCharClass::Space;
    if (IsPunctuation(c) || IsWide(c))
        return TCharClass::Single;
    return TCharClass::Word;
}

std::vector<TToken> Tokens(std::u32string_view text) {
    std::vector<TToken> tokens;
    const auto length = static_cast<std::int32_t>(text.size());
    // "ab,  cd" gives "ab", ",", the two blanks as one token, and "cd".
    for (std::int32_t i = 0; i < length;) {
        const TCharClass kind = ClassOf(text[static_cast<std::size_t>(i)]);
        std::int32_t end = i + 1;
        if (kind != TCharClass::Single)
            while (end < length && ClassOf(text[static_cast<std::size_t>(end)]) == kind)
                ++end;
        tokens.push_back({i, end - i});
        i = end;
    }
    return tokens;
}

// Gives equal tokens equal codes, across both lines.
class TTokenCodes {
public:
    std::vector<std::int32_t> Codes(std::u32string_view text, const std::vector<TToken>& tokens) {
        std::vector<std::int32_t> codes;
        codes.reserve(tokens.size());
        for (const TToken& t : tokens) {
            const auto token =
                text.substr(static_cast<std::size_t>(t.Start), static_cast<std::size_t>(t.Length));
            // Codes are handed out in order of first sight. The map is shared by both calls, so
            // one text gets one code on both lines. Its keys are views into the texts, which must
            // outlive this object.
            const auto [it, added] =
                FCodes.try_emplace(token, static_cast<std::int32_t>(FCodes.size()));
            codes.push_back(it->second);
        }
        return codes;
    }

private:
    std::unordered_map<std::u32string_view, std::int32_t> FCodes;
};

void AppendSegment(TSegments& out, const TSegment& s) {
    if (s.Length1 == 0 && s.Length2 == 0)
        return;
    // Joining with a previous segment of the same kind keeps segments alternating: a deletion
    // followed by a replacement becomes one change covering both.
    if (!out.empty() && out.back().Equal == s.Equal) {
        out.back().Length1 += s.Length1;
        out.back().Length2 += s.Length2;
        return;
    }
    out.push_back(s);
}

// The whole alignment of two code sequences: equal stretches and changes in turn, a change that is
// a replacement next to an insertion or deletion taken as one. Empty when the search gave up.
//
// The common head and tail are taken off first: TDiff keeps its own rules at the ends of a range
// (made for whole files), which can leave a last equal token inside a change.
std::optional<TSegments> Align(TDiff& diff, const std::vector<std::int32_t>& codes1,
                               const std::vector<std::int32_t>& codes2) {
    const auto n1 = static_cast<std::int32_t>(codes1.size());
    const auto n2 = static_cast<std::int32_t>(codes2.size());
    // With codes [1, 2, 3, 4] and [1, 5, 4], head and tail are 1 each, and TDiff compares only [2,
    // 3] with [5].
    std::int32_t head = 0;
    while (head < n1 && head < n2 &&
           codes1[static_cast<std::size_t>(head)] == codes2[static_cast<std::size_t>(head)])
        ++head;
    std::int32_t tail = 0;
    while (tail < n1 - head && tail < n2 - head &&
           codes1[static_cast<std::size_t>(n1 - 1 - tail)] ==
               codes2[static_cast<std::size_t>(n2 - 1 - tail)])
        ++tail;
    TSegments out;
    AppendSegment(out, {true, 0, head, 0, head});
    const std::int32_t m1 = n1 - head - tail;
    const std::int32_t m2 = n2 - head - tail;
    // When one side of the middle is empty, the change is a plain insertion or deletion and TDiff
    // is not needed. If both sides are empty nothing is added, since AppendSegment drops empty
    // segments.
    if (m1 == 0 || m2 == 0) {
        AppendSegment(out, {false, head, m1, head, m2});
    } else {
        if (!diff.Compare(codes1.data() + head, codes2.data() + head, m1, m2))
            return std::nullopt;
        std::int32_t p1 = 0;
        std::int32_t p2 = 0;
        for (const TEditRun& run : diff.AllRuns()) {
            // The gap before each run is equal on both sides, and a replacement run removes and
            // adds Count each. A run starting behind the current position, or unequal leftovers,
            // give no alignment.
            const std::int32_t equal = run.Start1 - p1;
            if (equal < 0)
                return std::nullopt;
            AppendSegment(out, {true, head + p1, equal, head + p2, equal});
            p1 += equal;
            p2 += equal;
            const std::int32_t removed = run.Kind == TEditKind::ekInsert ? 0 : run.Count;
            const std::int32_t added = run.Kind == TEditKind::ekDelete ? 0 : run.Count;
            AppendSegment(out, {false, head + p1, removed, head + p2, added});
            p1 += removed;
            p2 += added;
        }
        if (m1 - p1 != m2 - p2 || p1 > m1)
            return std::nullopt;
        AppendSegment(out, {true, head + p1, m1 - p1, head + p2, m2 - p2});
    }
    AppendSegment(out, {true, n1 - tail, tail, n2 - tail, tail});
    return out;
}

std::vector<std::int32_t> CharCodes(std::u32string_view text) {
    return {text.begin(), text.end()};
}

// Token stretches as character stretches.
TSegments InCharacters(const TSegments& tokenSegments, const std::vector<TToken>& tokens1,
                       const std::vector<TToken>& tokens2, std::int32_t length1,
                       std::int32_t length2) {
    const auto start = [](const std::vector<TToken>& tokens, std::int32_t i, std::int32_t length) {
        // An index past the last token stands for the end of the line, so a segment reaching the
        // last token ends at the line's length.
        return i < static_cast<std::int32_t>(tokens.size())
                   ? tokens[static_cast<std::size_t>(i)].Start
                   : length;
    };
    TSegments out;
    for (const TSegment& s : tokenSegments) {
        const std::int32_t a1 = start(tokens1, s.Start1, length1);
        const std::int32_t b1 = start(tokens1, s.Start1 + s.Length1, length1);
        const std::int32_t a2 = start(tokens2, s.Start2, length2);
        const std::int32_t b2 = start(tokens2, s.Start2 + s.Length2, length2);
        out.push_back({s.Equal, a1, b1 - a1, a2, b2 - a2});
    }
    return out;
}

// A replaced stretch compared again by characters, when that keeps at least half of its longer
// side equal; otherwise (or when the search would be too large) the stretch as it is.
void Refine(TDiff& diff, std::u32string_view first, std::u32string_view second, const TSegment& s,
            TSegments& out) {
    const bool replaced = s.Length1 > 0 && s.Length2 > 0;
    // Insertions, deletions and stretches over the product limit are kept as they are.
    if (!replaced || static_cast<std::int64_t>(s.Length1) * s.Length2 > InlineMaxTokenProduct) {
        AppendSegment(out, s);
        return;
    }
    const auto part = [](std::u32string_view text, std::int32_t start, std::int32_t length) {
        return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    };
    const std::optional<TSegments> chars = Align(diff, CharCodes(part(first, s.Start1, s.Length1)),
                                                 CharCodes(part(second, s.Start2, s.Length2)));
    std::int32_t equal = 0;
    if (chars)
        for (const TSegment& c : *chars)
            equal += c.Equal ? c.Length1 : 0;
    // "colour" against "color" keeps 5 of 6 characters equal, so only "u" is marked. "cat" against
    // "dog" has no equal characters and stays one replacement.
    if (!chars || 2 * equal < std::max(s.Length1, s.Length2)) {
        AppendSegment(out, s);
        return;
    }
    for (TSegment c : *chars) {
        // Character positions come back relative to the stretch and are moved to line positions.
        c.Start1 += s.Start1;
        c.Start2 += s.Start2;
        AppendSegment(out, c);
    }
}

// A single equal character between two changes becomes part of one change with them.
TSegments JoinAcrossSingleCharacters(const TSegments& in) {
    TSegments out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const TSegment& s = in[i];
        // Segments alternate, so an equal segment that is neither first nor last lies between two
        // changes. For "red car" against "big bus", the two changes and the equal blank between
        // them become one change of 7 characters per side.
        const bool between = i > 0 && i + 1 < in.size();
        if (s.Equal && s.Length1 == 1 && between) {
            AppendSegment(out, {false, s.Start1, 1, s.Start2, 1});
            continue;
        }
        AppendSegment(out, s);
    }
    return out;
}

// Equal stretches give no marks. A replacement gives a mark on each side, and an insertion or
// deletion gives a mark on one side only.
TInlineMarks Marks(const TSegments& segments) {
    TInlineMarks marks;
    for (const TSegment& s : segments) {
        if (s.Equal)
            continue;
        if (s.Length1 > 0)
            marks.First.push_back({s.Start1, s.Length1});
        if (s.Length2 > 0)
            marks.Second.push_back({s.Start2, s.Length2});
    }
    return marks;
}

TInlineMarks Uncompared() {
    TInlineMarks marks;
    marks.Compared = false;
    return marks;
}

} // namespace

TInlineMarks InlineDifferences(std::u32string_view first, std::u32string_view second) {
    // Sizes are capped at INT32_MAX before the cast, so a huge line cannot wrap to a small length
    // and slip under InlineMaxLineLength.
    const auto length1 = static_cast<std::int32_t>(std::min<std::size_t>(first.size(), INT32_MAX));
    const auto length2 = static_cast<std::int32_t>(std::min<std::size_t>(second.size(), INT32_MAX));
    if (length1 > InlineMaxLineLength || length2 > InlineMaxLineLength)
        return Uncompared();
    const std::vector<TToken> tokens1 = Tokens(first);
    const std::vector<TToken> tokens2 = Tokens(second);
    if (static_cast<std::int64_t>(tokens1.size()) * static_cast<std::int64_t>(tokens2.size()) >
        InlineMaxTokenProduct)
        return Uncompared();

    // One TTokenCodes serves both lines, so their codes compare with each other. The same TDiff is
    // reused for the character alignments in Refine.
    TTokenCodes codes;
    const std::vector<std::int32_t> codes1 = codes.Codes(first, tokens1);
    const std::vector<std::int32_t> codes2 = codes.Codes(second, tokens2);
    TDiff diff;
    const std::optional<TSegments> tokenSegments = Align(diff, codes1, codes2);
    if (!tokenSegments)
        return Uncompared();

    TSegments refined;
    for (const TSegment& s : InCharacters(*tokenSegments, tokens1, tokens2, length1, length2)) {
        if (s.Equal)
            AppendSegment(refined, s);
        else
            Refine(diff, first, second, s, refined);
    }
    return Marks(JoinAcrossSingleCharacters(refined));
}
