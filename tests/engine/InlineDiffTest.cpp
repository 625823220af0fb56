/*
 * Tests that InlineDifferences marks the differing stretches of two lines, and that TInlineCache
 * pairs rows of result lists and caches their marks. Expected spans are written as bracketed text.
 * That text is parsed into plain text plus spans, and the computed spans are written back as
 * brackets and compared with the input. A random test checks that unmarked characters agree and
 * that spans never touch, and another checks that the length and token caps make a comparison give
 * up. The cache test lays one changed block out as a combined list and as left and right lists,
 * and checks which rows pair and that the side view reuses the combined view's work.
 */
#include "InlineDiff.h"
#include "TInlineCache.h"
#include "TResultList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A line written with its differing stretches in square brackets: "the [quick] fox".
struct TMarkedLine {
    std::u32string Text;
    // Offsets and lengths count code points of Text, after the brackets are removed.
    TInlineSpans Spans;
};

// Drops the brackets and records each bracketed stretch as {start, length} in bracket-free
// positions: "the quick [brown] fox" gives the text "the quick brown fox" and one span {10, 5}. A
// '[' only remembers where the next ']' closes, so brackets must come in pairs and not nest.
TMarkedLine Parse(std::u32string_view marked) {
    TMarkedLine line;
    std::int32_t start = -1;
    for (const char32_t c : marked) {
        const auto at = static_cast<std::int32_t>(line.Text.size());
        if (c == U'[') {
            start = at;
        } else if (c == U']') {
            line.Spans.push_back({start, at - start});
        } else {
            line.Text += c;
        }
    }
    return line;
}

// Inverse of Parse. The loop runs one position past the end so that a span reaching the end of the
// text still gets its ']'. Spans are taken in order, so they must be sorted and must not overlap:
// {10, 5} on "the quick brown fox" gives back "the quick [brown] fox".
std::u32string Marked(const std::u32string& text, const TInlineSpans& spans) {
    std::u32string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (next < spans.size() && static_cast<std::size_t>(spans[next].Start) == i)
            out += U'[';
        if (next < spans.size() &&
            static_cast<std::size_t>(spans[next].Start + spans[next].Length) == i) {
            out += U']';
            ++next;
            // A span starting exactly where the previous one ended opens right after the ']',
            // giving "][", so the second span is not lost.
            if (next < spans.size() && static_cast<std::size_t>(spans[next].Start) == i)
                out += U'[';
        }
        if (i < text.size())
            out += text[i];
    }
    return out;
}

// Encodes code points as UTF-8 so the lines are compared, and printed on failure, as byte strings.
// The four branches cover the one- to four-byte forms, which the line with 𝄞, outside the basic
// plane, needs.
std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Both lines carry brackets around the stretches InlineDifferences is expected to mark; Name also
// names the generated test.
struct TPairCase {
    const char* Name;
    std::u32string First;  // marked
    std::u32string Second; // marked
};

// Lets gtest print a case by its name rather than its code points.
std::ostream& operator<<(std::ostream& os, const TPairCase& c) {
    return os << c.Name;
}

class InlineDiffTest : public testing::TestWithParam<TPairCase> {};

TEST_P(InlineDiffTest, MarksTheDifferingStretches) {
    const TMarkedLine first = Parse(GetParam().First);
    const TMarkedLine second = Parse(GetParam().Second);
    const TInlineMarks marks = InlineDifferences(first.Text, second.Text);
    ASSERT_TRUE(marks.Compared);
    // Rebuilding the input exactly makes every bracket position an exact expectation, for both
    // where a span starts and where it ends.
    EXPECT_EQ(Utf8(Marked(first.Text, marks.First)), Utf8(GetParam().First));
    EXPECT_EQ(Utf8(Marked(second.Text, marks.Second)), Utf8(GetParam().Second));
}

INSTANTIATE_TEST_SUITE_P(
    PairedLines, InlineDiffTest,
    testing::Values(TPairCase{"OneWord", U"the quick [brown] fox", U"the quick [green] fox"},
                    TPairCase{"TwoWords", U"alpha [beta] gamma [delta]",
                              U"alpha [BETA] gamma [DELTA]"},
                    TPairCase{"ChangedTail", U"The end of [the story]", U"The end of [a tale]"},
                    TPairCase{"NumberRefinedToDigit", U"int count = 1[0];", U"int count = 1[2];"},
                    TPairCase{"InsertionOnly", U"print(x)", U"print(x[, y])"},
                    TPairCase{"DeletionOnly", U"print(x[, y])", U"print(x)"},
                    TPairCase{"WhiteSpaceOnly", U"x[\t]y", U"x[    ]y"},
                    TPairCase{"WordRefinedToLetter", U"colo[u]r", U"color"},
                    TPairCase{"NonAscii", U"na[ï]ve café", U"na[i]ve café"},
                    TPairCase{"WideCharacters", U"東京は[晴れ]", U"東京は[雨]"},
                    TPairCase{"WideCharacterOutsideTheBasicPlane", U"a [𝄞] b", U"a [𝄢] b"},
                    TPairCase{"Tabs", U"\t[int] x;\t// n", U"\t[long] x;\t// n"},
                    TPairCase{"SingleLetterBetweenChangesJoins", U"[abc]d", U"[xby]d"},
                    TPairCase{"SingleBlankBetweenChangedWordsJoins", U"say [hello there]",
                              U"say [goodbye all]"},
                    TPairCase{"EmptyAgainstText", U"", U"[text]"},
                    TPairCase{"UnrelatedWordsStayWhole", U"[cat]", U"[dog]"}),
    [](const testing::TestParamInfo<TPairCase>& c) { return std::string(c.param.Name); });

// Whatever the stretches, what they leave unmarked is the same text on both sides.
TEST(InlineDiff, UnmarkedCharactersAgreeOnRandomPairs) {
    // The fixed seed keeps the 300 pairs the same on every run. The alphabet mixes letters, a
    // blank, a tab, punctuation and two non-ASCII characters.
    std::mt19937 random(20);
    const std::u32string alphabet = U"ab c.\tAé東";
    const auto line = [&](std::size_t length) {
        std::u32string s;
        for (std::size_t i = 0; i < length; ++i)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    // Keeps only the characters outside every span. next moves past spans that end at or before i,
    // so each character is tested against one span only.
    const auto unmarked = [](const std::u32string& text, const TInlineSpans& spans) {
        std::u32string out;
        std::size_t next = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            while (next < spans.size() &&
                   static_cast<std::size_t>(spans[next].Start + spans[next].Length) <= i)
                ++next;
            if (next < spans.size() && static_cast<std::size_t>(spans[next].Start) <= i)
                continue;
            out += text[i];
        }
        return out;
    };
    for (int i = 0; i < 300; ++i) {
        const std::u32string a = line(random() % 40);
        const std::u32string b = line(random() % 40);
        const TInlineMarks marks = InlineDifferences(a, b);
        ASSERT_TRUE(marks.Compared);
        EXPECT_EQ(unmarked(a, marks.First), unmarked(b, marks.Second))
            << Utf8(a) << " | " << Utf8(b);
        // The comparison is strictly greater: consecutive spans on a side must be in order, with
        // at least one unmarked character between them.
        for (const TInlineSpans* spans : {&marks.First, &marks.Second})
            for (std::size_t k = 1; k < spans->size(); ++k)
                EXPECT_GT((*spans)[k].Start, (*spans)[k - 1].Start + (*spans)[k - 1].Length);
    }
}

TEST(InlineDiff, LinesPastTheCapsStayWhollyChanged) {
    // A line one code point past InlineMaxLineLength is not compared at all: Compared is false and
    // neither side gets spans.
    const std::u32string longLine(static_cast<std::size_t>(InlineMaxLineLength) + 1, U'a');
    EXPECT_EQ(InlineDifferences(longLine, U"a"), (TInlineMarks{false, {}, {}}));

    // 600 tokens each: short lines, but past the token product.
    std::u32string many;
    for (int i = 0; i < 300; ++i)
        many += U"a ";
    // If each letter and blank is a token, 600 against 601 tokens is past the cap while 400
    // against 401 is within it. The product cap therefore lies between 160,400 and 360,600.
    EXPECT_FALSE(InlineDifferences(many, many + U"b").Compared);
    EXPECT_TRUE(InlineDifferences(many.substr(0, 400), many.substr(0, 400) + U"b").Compared);
}

// Widens each byte to one code point, which matches UTF-8 decoding only for ASCII text such as
// these lines.
std::u32string Ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

// File 1 "a1", "a2", "same"; file 2 "b1", "b2", "b3", "same": a block of two lines of file 1 and
// three of file 2, listed as a combined list and as side lists.
struct TUnevenBlock {
    TKELStringList File1 = TKELStringList::FromLines({"one two", "three four", "same"});
    TKELStringList File2 = TKELStringList::FromLines({"one TWO", "three FOUR", "five", "same"});
    TResultList Combined{File1, File2};
    TResultList Left{File1, File2};
    TResultList Right{File1, File2};

    TUnevenBlock() {
        using K = TLineKind;
        Combined.Append({K::lkChanged, 1, 1, 0}, TTextSource::File1, 0, 2);
        Combined.Append({K::lkChanged, 1, 0, 1}, TTextSource::File2, 0, 3);
        Combined.Append({K::lkSame, 0, 3, 4}, TTextSource::File1, 2, 1);
        Left.Append({K::lkChanged, 1, 1, 0}, TTextSource::File1, 0, 2);
        // Left has no third changed line, so row 2 is a filler with no text that faces file 2's
        // "five".
        Left.Append({K::lkOnly2, 2, 0, 0}, TTextSource::None, 0, 1);
        Right.Append({K::lkChanged, 1, 1, 0}, TTextSource::File2, 0, 2);
        Right.Append({K::lkOnly2, 2, 3, 0}, TTextSource::File2, 2, 1);
    }
};

TEST(InlineCache, PairsTheKthLinesOfAChangedBlockAndLeavesTheRestAlone) {
    const TUnevenBlock block;
    // Row k of file 1's part pairs with row k of file 2's part, and back: 0↔2 and 1↔3. Row 4
    // ("five") has no partner because file 1's part has only two lines.
    EXPECT_EQ(PairedCombinedRow(block.Combined, 0), 2);
    EXPECT_EQ(PairedCombinedRow(block.Combined, 1), 3);
    EXPECT_EQ(PairedCombinedRow(block.Combined, 2), 0);
    EXPECT_EQ(PairedCombinedRow(block.Combined, 3), 1);
    EXPECT_EQ(PairedCombinedRow(block.Combined, 4), -1); // left over
    EXPECT_EQ(PairedCombinedRow(block.Combined, 5), -1); // same

    int decoded = 0;
    // The decoder turns a line's raw bytes into code points and counts its calls, which shows when
    // the cache reuses earlier work.
    TInlineCache cache([&](std::string_view raw) {
        ++decoded;
        return Ascii(raw);
    });
    // "one two" against "one TWO" marks code points 4–6 on both sides, so rows 0 and 2 get the
    // same span {4, 3}. "three four" against "three FOUR" gives {6, 4}.
    const TInlineSpans expected{{4, 3}};
    ASSERT_NE(cache.CombinedMarks(block.Combined, 0), nullptr);
    EXPECT_EQ(*cache.CombinedMarks(block.Combined, 0), expected);
    EXPECT_EQ(*cache.CombinedMarks(block.Combined, 2), expected);
    EXPECT_EQ(*cache.CombinedMarks(block.Combined, 3), (TInlineSpans{{6, 4}}));
    // Unpaired rows get a null pointer, not an empty span list.
    EXPECT_EQ(cache.CombinedMarks(block.Combined, 4), nullptr);
    EXPECT_EQ(cache.CombinedMarks(block.Combined, 5), nullptr);

    // The Both view pairs the same lines and finds them already worked out.
    const int decodedBefore = decoded;
    // Side row k holds the same line pair as combined rows k and k + 2, so these calls find cached
    // results and decode nothing.
    EXPECT_EQ(*cache.SideMarks(block.Left, block.Right, 1, true), (TInlineSpans{{6, 4}}));
    EXPECT_EQ(*cache.SideMarks(block.Left, block.Right, 0, false), expected);
    // Row 2 sets "five" against a filler, so there is no pair to mark.
    EXPECT_EQ(cache.SideMarks(block.Left, block.Right, 2, true), nullptr);
    EXPECT_EQ(decoded, decodedBefore);
    // One entry per line pair: the two changed pairs, however many views asked for them.
    EXPECT_EQ(cache.Size(), 2u);
}

} // namespace
