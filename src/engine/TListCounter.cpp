/*
 * Spells numbers in list formats and keeps per-list counters that turn a level's template into a
 * label. Count advances one level, resets the deeper ones, then fills the template's level
 * placeholders with formatted numbers. Counters live in a map keyed by list name, so items of one
 * list must be counted in document order.
 */
#include "TListCounter.h"

#include "TTextBudget.h"
#include "WordText.h"

namespace {

// a … z, aa … zz, aaa …, as word processors count with letters.
std::string LetterNumber(int value) {
    if (value <= 0)
        return std::to_string(value);
    // For 27, repeat is 26 / 26 + 1 = 2 and the letter is 'a' + 26 % 26, giving "aa".
    const int repeat = (value - 1) / 26 + 1;
    // Past 100 repeats the decimal number is returned, keeping the string short.
    if (repeat > 100)
        return std::to_string(value);
    return std::string(static_cast<std::size_t>(repeat), static_cast<char>('a' + (value - 1) % 26));
}

std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

[[noreturn]] void ThrowLabelTooLong() {
    throw TTextLimitError("a list label in it is longer than " +
                          std::to_string(TListCounter::MaxLabelSize) +
                          " bytes; it is not compared");
}

} // namespace

std::string TListCounter::FormatNumber(int value, const std::string& format) {
    if (format == "lowerRoman")
        return RomanNumber(value);
    if (format == "upperRoman")
        return ToUpperAscii(RomanNumber(value));
    if (format == "lowerLetter")
        return LetterNumber(value);
    if (format == "upperLetter")
        return ToUpperAscii(LetterNumber(value));
    if (format == "decimalZero") {
        std::string digits = std::to_string(value);
        // Only 0 to 9 get a leading zero: 7 becomes "07", while 12 and -3 stay as they are.
        if (value >= 0 && value < 10)
            digits.insert(digits.begin(), '0');
        return digits;
    }
    if (format == "none" || format == "bullet")
        return {};
    return std::to_string(value); // decimal and the formats we do not spell out
}

std::string TListCounter::Count(const std::string& key, const TLevels& levels, std::size_t ilvl) {
    if (ilvl >= levels.size())
        return {};
    TState& state = FStates[key];
    // The first item of a level takes Start; each later one adds one.
    state.Values[ilvl] = state.Started[ilvl] ? state.Values[ilvl] + 1 : levels[ilvl].Start;
    state.Started[ilvl] = true;
    // A deeper level counts from its Start again at its next item.
    for (std::size_t deeper = ilvl + 1; deeper < levels.size(); ++deeper)
        state.Started[deeper] = false;

    const TLevel& level = levels[ilvl];
    std::string label;
    for (char32_t c : level.Text) {
        if (c >= levels.size()) {
            AppendUtf8(label, MapSymbolCharacter(c));
        } else {
            const std::size_t which = c;
            // A level not yet counted shows its Start.
            const int value = state.Started[which] ? state.Values[which] : levels[which].Start;
            // Legal numbering turns only the higher levels to decimal; the level's own number
            // keeps its format.
            const bool legal = level.Legal && which < ilvl;
            label += FormatNumber(value, legal ? std::string("decimal") : levels[which].Format);
        }
        // This is checked after each template character, so the label passes the bound by at most
        // one number or symbol before it throws.
        if (label.size() > MaxLabelSize)
            ThrowLabelTooLong();
    }
    return label;
}
