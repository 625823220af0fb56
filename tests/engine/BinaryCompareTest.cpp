/*
 * Tests the binary-compare helpers: IsTextFile's decision by the share of odd bytes, and
 * CompareFileBytes' position of the first difference. Further cases check the error naming a file
 * that cannot be opened and that ByteLinesFile writes lines that load like
 * TKELStringList::FromFileBytes. Each case writes its files into a TTestFolder.
 */
#include "BinaryCompare.h"

#include "EngineError.h"
#include "TKELStringList.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Fills total bytes with 'a' and places outside bytes of 0x01 evenly, every total / outside bytes;
// Bytes(2000, 120) puts them 16 apart, at 0 to 1904.
std::string Bytes(std::size_t total, std::size_t outside) {
    std::string s(total, 'a');
    for (std::size_t k = 0; k < outside; ++k)
        s[k * (total / outside)] = '\x01';
    return s;
}

struct TTextCase {
    std::string Name;
    std::string Content;
    bool Text;
};

class IsTextFileCases : public testing::TestWithParam<TTextCase> {};

// The cases expect that 120 odd bytes in 2000 (6%) make a binary file while 100 (5%) and 109
// (5.45%) do not, and that 51 odd bytes in 100 do while 49 do not.
TEST_P(IsTextFileCases, DecidesByTheShareOfOddBytes) {
    TTestFolder folder;
    EXPECT_EQ(IsTextFile(folder.Write("f", GetParam().Content)), GetParam().Text);
}

// Only the first 2000 bytes are judged, so the 500 NULs after them do not count; tab, CR and LF
// are text while NUL, 0x01 and 0x80 are odd.
INSTANTIATE_TEST_SUITE_P(
    Shares, IsTextFileCases,
    testing::Values(
        TTextCase{"Empty", "", true}, TTextCase{"TwoBytesOneOdd", std::string("\0a", 2), false},
        TTextCase{"ThreeBytesOneOdd", std::string("\0ab", 3), true},
        TTextCase{"Share6Of2000", Bytes(2000, 120), false},
        TTextCase{"Share5Of2000", Bytes(2000, 100), true},
        TTextCase{"Share545RoundsTo5", Bytes(2000, 109), true},
        TTextCase{"OnlyFirst2000BytesCount", std::string(2000, 'a') + std::string(500, '\0'), true},
        TTextCase{"TabsAndBreaksAreText", "a\tb\r\nc\n", true},
        TTextCase{"HundredBytes51Odd", std::string(49, 'a') + std::string(51, '\x80'), false},
        TTextCase{"HundredBytes49Odd", std::string(51, 'a') + std::string(49, '\x80'), true}),
    TCaseName());

struct TBytesCase {
    std::string Name;
    std::string A, B;
    std::int64_t Position;
};

class CompareFileBytesCases : public testing::TestWithParam<TBytesCase> {};

// The result is the 1-based position of the first differing byte, or 0 when the files are equal.
TEST_P(CompareFileBytesCases, FindsTheFirstDifference) {
    TTestFolder folder;
    EXPECT_EQ(CompareFileBytes(folder.Write("a", GetParam().A), folder.Write("b", GetParam().B)),
              GetParam().Position);
}

// When one file ends early the position is one past the shorter length: abc against abcd gives 4,
// abcd against ab gives 3; the last two cases put the difference past 65536 bytes.
INSTANTIATE_TEST_SUITE_P(Positions, CompareFileBytesCases,
                         testing::Values(TBytesCase{"BothEmpty", "", "", 0},
                                         TBytesCase{"Same", "abc", "abc", 0},
                                         TBytesCase{"FirstByte", "abc", "xbc", 1},
                                         TBytesCase{"OneMoreByteAtEnd", "abc", "abcd", 4},
                                         TBytesCase{"ShorterSecond", "abcd", "ab", 3},
                                         TBytesCase{"PastFirstBlock", std::string(70000, 'x') + "a",
                                                    std::string(70000, 'x') + "b", 70001},
                                         TBytesCase{"LongerPastBlock", std::string(65536, 'x'),
                                                    std::string(65536, 'x') + "y", 65537}),
                         TCaseName());

// The message must give the missing file's path in quotes, here the first argument.
TEST(CompareFileBytes, NamesTheFileItCannotOpen) {
    TTestFolder folder;
    const std::string present = folder.Write("a", "x");
    const std::string missing = folder.Path() + "/nope";
    try {
        CompareFileBytes(missing, present);
        FAIL();
    } catch (const TFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not open file \"" + missing + "\"");
    }
}

TEST(ByteLinesFile, WritesDecimalLinesThatLoadLikeTheDirectByteLines) {
    TTestFolder folder;
    std::string content;
    for (int v = 0; v < 256; ++v)
        content.push_back(static_cast<char>(v));
    // Every byte value plus CR LF and 0x1A, which line splitting and end-of-file handling could
    // treat specially.
    content += "\r\n\x1a";
    const std::string source = folder.Write("all.bin", content);
    const std::string written = ByteLinesFile(source);
    // The written file's name must start with Diff right after the last slash.
    EXPECT_EQ(written.rfind("Diff"), written.find_last_of('/') + 1);

    const auto fromFile = TKELStringList::FromFile(written);
    const auto direct = TKELStringList::FromFileBytes(source);
    // The written file is deleted before the asserts, so a failed comparison still leaves nothing
    // behind.
    std::remove(written.c_str());
    ASSERT_EQ(fromFile.Count(), direct.Count());
    for (std::int32_t i = 0; i < direct.Count(); ++i)
        ASSERT_EQ(fromFile[i], direct[i]) << "byte " << i;
    // Beyond the lines themselves, both loads must report the same line codes.
    EXPECT_EQ(fromFile.LineCodes(), direct.LineCodes());
}

} // namespace
