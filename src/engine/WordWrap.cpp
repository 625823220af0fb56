#include "WordWrap.h"

#include "WordText.h"

namespace {

bool IsBreakCharacter(char32_t c) {
    return c == U'\t' || c == U' ' || c == U'-';
}

// The state of the line being filled. Characters stay here until a break puts them out.
class TWrapper {
public:
    explicit TWrapper(std::size_t maxColumn) : FMaxColumn(maxColumn) {}

    std::u32string Run(const std::u32string& text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char32_t c = text[i];
            if (c == U'\r' || c == U'\n') {
                i += (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ? 2U : 1U;
                LineBreak();
                continue;
            }
            Feed(c);
            ++i;
        }
        FOut += FLine;
        return std::move(FOut);
    }

private:
    void LineBreak() {
        if (FDropping)
            return; // a break right after a wrap is dropped; the wrap's own break stands for it
        FOut += FLine;
        FOut += U"\r\n";
        StartLine();
    }

    void Feed(char32_t c) {
        if (FDropping && IsBreakCharacter(c))
            return;
        FDropping = false;
        if (FPendingBreak) {
            FOut += U"\r\n";
            FPendingBreak = false;
        }
        FLine.push_back(c);
        TrackQuote(c);
        if (FQuoteClose != 0)
            return;
        if (IsBreakCharacter(c))
            FBreakAfter = FLine.size();
        if (FLine.size() > FMaxColumn && FBreakAfter > 0)
            Wrap();
    }

    void TrackQuote(char32_t c) {
        if (FQuoteClose != 0) {
            if (c == FQuoteClose)
                FQuoteClose = 0;
            return;
        }
        if (c == U'"')
            FQuoteClose = U'"';
        else if (c == U'\u201C')
            FQuoteClose = U'\u201D';
    }

    // Puts out the line up to its last break opportunity and feeds the rest again, so that the
    // carried characters find their own break opportunities and quotes in the new line.
    void Wrap() {
        FOut.append(FLine, 0, FBreakAfter);
        const std::u32string carried = FLine.substr(FBreakAfter);
        StartLine();
        FDropping = true;
        FPendingBreak = true;
        for (char32_t c : carried)
            Feed(c);
    }

    void StartLine() {
        FLine.clear();
        FBreakAfter = 0;
        FQuoteClose = 0;
    }

    std::size_t FMaxColumn;
    std::u32string FOut;
    std::u32string FLine;
    std::size_t FBreakAfter = 0; // length of the line up to its last break opportunity; 0 = none
    char32_t FQuoteClose = 0;    // the mark that closes the open quote; 0 = outside quotes
    bool FDropping = false;      // just wrapped: break characters and line breaks are dropped
    bool FPendingBreak = false;  // the wrap's break, put out before the next kept character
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
