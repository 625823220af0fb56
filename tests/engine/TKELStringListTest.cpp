#include "TKELStringList.h"

#include "EngineError.h"
#include "LineCode.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TLoadCase {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};

class TKELStringListLoad : public testing::TestWithParam<TLoadCase> {};

std::vector<std::string> LinesOf(const TKELStringList& list) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        lines.emplace_back(list[i]);
    return lines;
}

// The lines loaded from bytes, and the codes found while loading them, which must be the lines'.
std::vector<std::string> Load(const std::string& bytes) {
    TTestFolder folder;
    std::vector<std::int32_t> codes;
    const auto list = TKELStringList::FromFile(folder.Write("f.txt", bytes), &codes);
    EXPECT_EQ(codes, list.LineCodes());
    EXPECT_EQ(TKELStringList::FromFile(folder.Path() + "/f.txt").LineCodes(), codes);
    return LinesOf(list);
}

TEST_P(TKELStringListLoad, ReadsLinesByTheLoadingRules) {
    EXPECT_EQ(Load(GetParam().Bytes), GetParam().Lines);
}

// The loading rules said plainly: up to the first Ctrl-Z, a line ends at an LF, a CR is dropped
// from its line, and a byte after the last LF (even a dropped CR) opens one more line.
std::vector<std::string> ReferenceLines(std::string text) {
    text = text.substr(0, text.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(std::exchange(line, {}));
            open = false;
            continue;
        }
        if (c != '\r')
            line += c;
        open = true;
    }
    if (open || lines.empty())
        lines.push_back(line);
    return lines;
}

// Long texts are read sixteen bytes at a time up to the first CR or Ctrl-Z; wherever those fall,
// and whatever the line lengths, the lines are those of the rules.
TEST(TKELStringList, LongTextsFollowTheLoadingRules) {
    std::mt19937 random(2026);
    const std::string alphabet = "abcdefgh\n";
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> length(0, round < 100 ? 80 : 5000);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::string text(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : text)
            c = alphabet[pick(random)];
        // Now and then a CR (often before an LF) or a Ctrl-Z somewhere.
        std::uniform_int_distribution<std::size_t> where(0, text.size());
        if (round % 3 == 1)
            text.insert(where(random), random() % 2 == 0 ? "\r\n" : "\r");
        // and now and then an ending of LF CR or CR LF CR.
        if (round % 5 == 3)
            text += random() % 2 == 0 ? "\n\r" : "\r\n\r";
        if (round % 4 == 2)
            text.insert(where(random), 1, '\x1a');
        EXPECT_EQ(Load(text), ReferenceLines(text)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TKELStringListLoad,
    testing::Values(TLoadCase{"EmptyFileGivesOneEmptyLine", "", {""}},
                    TLoadCase{"NoFinalBreak", "a\nb", {"a", "b"}},
                    TLoadCase{"FinalBreakAddsNoLine", "a\nb\n", {"a", "b"}},
                    TLoadCase{"BlankLastLineKept", "a\n\n", {"a", ""}},
                    TLoadCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    TLoadCase{"LoneCrDropped", "a\rb", {"ab"}},
                    TLoadCase{"CrBeforeCrLf", "a\r\r\nb", {"a", "b"}},
                    TLoadCase{"TrailingCr", "a\r", {"a"}},
                    TLoadCase{"LfCrAtEndOpensAnEmptyLine", "a\n\r", {"a", ""}},
                    TLoadCase{"CrLfCrAtEndOpensAnEmptyLine", "a\r\n\r", {"a", ""}},
                    TLoadCase{"LfCrCrLfKeepsTheEmptyLine", "a\n\r\r\nb", {"a", "", "b"}},
                    TLoadCase{"CtrlZEndsFile",
                              std::string("a\nb\x1a"
                                          "c\nd"),
                              {"a", "b"}},
                    TLoadCase{"CtrlZFirst",
                              std::string("\x1a"
                                          "abc"),
                              {""}},
                    TLoadCase{"OnlyBreak", "\n", {""}},
                    TLoadCase{"NulBytesKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}}),
    TCaseName());

// Whether a Ctrl-Z left bytes out, on the plain path, on the path that drops CRs, and past the
// first sixty-four bytes (read in blocks).
TEST(TKELStringList, BytesAfterTheEndMarkAreReported) {
    const std::string longText(100, 'x');
    const struct {
        const char* Name;
        std::string Text;
        bool LeftOut;
    } cases[] = {
        {"no mark", "a\nb\n", false},
        {"mark as the last byte", "a\nb\n\x1a", false},
        {"text after the mark",
         "a\n\x1a"
         "b\n",
         true},
        {"one byte after the mark", "a\x1a\x1a", true},
        {"mark first",
         "\x1a"
         "abc",
         true},
        {"CR LF text after the mark",
         "a\r\n\x1a"
         "b",
         true},
        {"CR LF text ended by the mark", "a\r\n\x1a", false},
        {"mark after a long line", longText + "\x1a" + "b", true},
        {"mark last after a long line", longText + "\x1a", false},
    };
    TTestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TKELStringList::FromFile(folder.Write("t.txt", c.Text)).HasBytesAfterEndMark(),
                  c.LeftOut);
    }
}

TEST(TKELStringList, ByteLinesAreDecimalValuesWithMatchingCodes) {
    TTestFolder folder;
    const auto list =
        TKELStringList::FromFileBytes(folder.Write("b.bin", std::string("\0\n\xff", 3)));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "0");
    EXPECT_EQ(list[1], "10");
    EXPECT_EQ(list[2], "255");
    const auto codes = list.LineCodes();
    EXPECT_EQ(codes[2], LineCode("255"));
}

TEST(TKELStringList, CodesAreZlibCrcAndZeroForEmptyLines) {
    const auto list = TKELStringList::FromLines({"", "a", "123456789"});
    const auto codes = list.LineCodes();
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(static_cast<std::uint32_t>(codes[1]), 0xE8B7BE43u);
    EXPECT_EQ(static_cast<std::uint32_t>(codes[2]), 0xCBF43926u); // the CRC-32 check value
}

TEST(TKELStringList, CopiesShareTheTextAndOutliveTheOriginal) {
    TKELStringList copy;
    {
        const auto original = TKELStringList::FromLines({"one", "two"});
        copy = original;
    }
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[1], "two");
}

TEST(TKELStringList, UnreadableFilesRaiseAnErrorNamingThem) {
    TTestFolder folder;
    for (const std::string& name : {folder.Path() + "/missing.txt", folder.Path()}) {
        try {
            TKELStringList::FromFile(name);
            ADD_FAILURE() << name;
        } catch (const TFileError& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + name + "\""), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
