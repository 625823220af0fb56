#include "WordWrap.h"

#include "WordText.h"

#include <algorithm>
#include <vector>

namespace {

bool IsBreakCharacter(char32_t c) {
    return c == U'\t' || c == U' ' || c == U'-';
}

bool IsLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

// Letters and digits of any script, roughly: what may stand right before or after a quote mark
// inside a word. Spaces, ASCII punctuation and the general punctuation block are not.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (c == 0xA0 || c == 0xAB || c == 0xBB || (c >= 0x2000 && c <= 0x206F) || c == 0x3000)
        return false;
    return true;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || IsLineBreak(c);
}

// The marks a quote opened by c may close with; empty when c opens none.
std::u32string_view ClosingMarks(char32_t c) {
    switch (c) {
    case U'"':
        return U"\"";
    case 0x201C: // “ ... ”
        return U"\u201D";
    case 0x201E: // „ ... “ (German), „ ... ” (Polish)
        return U"\u201C\u201D";
    default:
        return {};
    }
}

// A straight quote opens only at the start of a word and closes only at the end of one, so that
// a mark inside a word (Hebrew gershayim) or after a number (an inch mark) is no quote.
bool StraightOpens(std::u32string_view text, std::size_t i) {
    const bool wordBefore = i > 0 && IsWordCharacter(text[i - 1]);
    const bool wordAfter = i + 1 < text.size() && !IsSpace(text[i + 1]);
    return !wordBefore && wordAfter;
}
bool StraightCloses(std::u32string_view text, std::size_t i) {
    const bool wordBefore = i > 0 && !IsSpace(text[i - 1]);
    const bool wordAfter = i + 1 < text.size() && IsWordCharacter(text[i + 1]);
    return wordBefore && !wordAfter;
}

// Marks the characters of one paragraph that stand inside a quote. A mark opens a quote only
// when its closing mark follows in the same paragraph: one stray or unpaired mark must not stop
// the wrapping of the rest of the paragraph.
void MarkQuotes(std::u32string_view paragraph, std::vector<bool>::iterator quoted) {
    std::size_t i = 0;
    while (i < paragraph.size()) {
        const char32_t open = paragraph[i];
        const std::u32string_view closing = ClosingMarks(open);
        if (closing.empty() || (open == U'"' && !StraightOpens(paragraph, i))) {
            ++i;
            continue;
        }
        std::size_t close = i + 1;
        while (close < paragraph.size() &&
               (closing.find(paragraph[close]) == std::u32string_view::npos ||
                (open == U'"' && !StraightCloses(paragraph, close))))
            ++close;
        if (close == paragraph.size()) {
            ++i;
            continue;
        }
        std::fill(quoted + static_cast<std::ptrdiff_t>(i),
                  quoted + static_cast<std::ptrdiff_t>(close), true);
        i = close + 1;
    }
}

// For each character of the text: whether a break after it would fall inside a quote.
std::vector<bool> QuotedCharacters(std::u32string_view text) {
    std::vector<bool> quoted(text.size(), false);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        MarkQuotes(text.substr(start, end - start),
                   quoted.begin() + static_cast<std::ptrdiff_t>(start));
        start = end + 1;
    }
    return quoted;
}

// The state of the line being filled. Characters stay here until a break puts them out.
class TWrapper {
public:
    explicit TWrapper(std::size_t maxColumn) : FMaxColumn(maxColumn) {}

    std::u32string Run(const std::u32string& text) {
        const std::vector<bool> quoted = QuotedCharacters(text);
        std::size_t i = 0;
        while (i < text.size()) {
            const char32_t c = text[i];
            if (IsLineBreak(c)) {
                i += (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ? 2U : 1U;
                LineBreak();
                continue;
            }
            Feed(c, quoted[i]);
            ++i;
        }
        FOut += FLine;
        return std::move(FOut);
    }

private:
    void LineBreak() {
        // The paragraph's own break right after a wrap is dropped: the wrap's break stands for
        // it. Only that one: the empty paragraphs and the leading tab that follow are kept.
        if (FDropping) {
            FDropping = false;
            return;
        }
        PutPendingBreak();
        FOut += FLine;
        FOut += U"\r\n";
        StartLine();
    }

    void PutPendingBreak() {
        if (!FPendingBreak)
            return;
        FOut += U"\r\n";
        FPendingBreak = false;
    }

    void Feed(char32_t c, bool inQuote) {
        if (FDropping && IsBreakCharacter(c))
            return;
        FDropping = false;
        PutPendingBreak();
        FLine.push_back(c);
        FLineQuoted.push_back(inQuote);
        if (inQuote)
            return;
        // The last opportunity within the column; past the column only the first one, for a
        // word longer than the column.
        if (IsBreakCharacter(c) && (FLine.size() <= FMaxColumn || FBreakAfter == 0))
            FBreakAfter = FLine.size();
        if (FLine.size() > FMaxColumn && FBreakAfter > 0)
            Wrap();
    }

    // Puts out the line up to its last break opportunity and feeds the rest again, so that the
    // carried characters find their own break opportunities in the new line.
    void Wrap() {
        FOut.append(FLine, 0, FBreakAfter);
        const std::u32string carried = FLine.substr(FBreakAfter);
        const std::vector<bool> carriedQuoted(
            FLineQuoted.begin() + static_cast<std::ptrdiff_t>(FBreakAfter), FLineQuoted.end());
        StartLine();
        FDropping = true;
        FPendingBreak = true;
        for (std::size_t k = 0; k < carried.size(); ++k)
            Feed(carried[k], carriedQuoted[k]);
    }

    void StartLine() {
        FLine.clear();
        FLineQuoted.clear();
        FBreakAfter = 0;
    }

    std::size_t FMaxColumn;
    std::u32string FOut;
    std::u32string FLine;
    std::vector<bool> FLineQuoted; // per character of the line: no break may follow it
    std::size_t FBreakAfter = 0;   // length of the line up to its last break opportunity; 0 = none
    bool FDropping = false;        // just wrapped: break characters and one line break are dropped
    bool FPendingBreak = false;    // the wrap's break, put out before the next kept character
};

} // namespace

std::string WrapText(std::string_view text, std::int32_t maxColumn) {
    if (maxColumn <= 0)
        return std::string(text);
    TWrapper wrapper(static_cast<std::size_t>(maxColumn));
    return EncodeUtf8(wrapper.Run(DecodeUtf8(text)));
}

std::string CollapseDoubleBreaks(std::string_view text) {
    constexpr std::string_view Double = "\r\n\r\n";
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(Double, start);
        if (found == std::string_view::npos)
            break;
        result.append(text, start, found - start);
        result += "\r\n";
        start = found + Double.size();
    }
    result.append(text, start);
    return result;
}
