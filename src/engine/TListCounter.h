#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>

// Counts the items of numbered lists and spells their labels, for both document formats.
class TListCounter {
public:
    struct TLevel {
        int Start = 1;
        std::string Format = "decimal"; // decimal, lowerRoman, upperLetter, bullet, none, ...
        // The label's text; the code points 0 to 8 stand for the numbers of levels 1 to 9.
        std::u32string Text;
        bool Legal = false; // the numbers of the higher levels in decimal
    };
    using TLevels = std::array<TLevel, 9>;

    // Counts one item at level ilvl (0 to 8) of the list named key and returns its label, symbol
    // font bullets mapped to ordinary characters; empty when the level shows no label. Starting
    // a level restarts the deeper ones. Throws TTextLimitError as soon as the label grows past
    // MaxLabelSize.
    std::string Count(const std::string& key, const TLevels& levels, std::size_t ilvl);

    // A real label holds a number for each of at most nine levels and a few marks between them;
    // a label text that repeats its placeholders thousands of times would multiply every list
    // paragraph into megabytes, so the label is bounded while it is spelled out.
    static constexpr std::size_t MaxLabelSize = 1024;

    // A number in a list or note format.
    static std::string FormatNumber(int value, const std::string& format);

private:
    struct TState {
        std::array<int, 9> Values{};
        std::array<bool, 9> Started{};
    };
    std::map<std::string, TState> FStates;
};
