#include "TKELStringList.h"

#include "EngineError.h"
#include "LineCode.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TLoadCase {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};

class TKELStringListLoad : public testing::TestWithParam<TLoadCase> {};

TEST_P(TKELStringListLoad, ReadsLinesByTheLoadingRules) {
    TTestFolder folder;
    const auto list = TKELStringList::FromFile(folder.Write("f.txt", GetParam().Bytes));
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        lines.emplace_back(list[i]);
    EXPECT_EQ(lines, GetParam().Lines);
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
