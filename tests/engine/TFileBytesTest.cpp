#include "TFileBytes.h"

#include "EngineError.h"
#include "TKELStringList.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

TEST(TFileBytes, LargeFilesAreMappedSmallOnesRead) {
    TTestFolder folder;
    const std::string big(1 << 20, 'x');
    EXPECT_TRUE(TFileBytes::Load(folder.Write("big", big)).Mapped());
    EXPECT_FALSE(TFileBytes::Load(folder.Write("small", "abc")).Mapped());
    const TFileBytes empty = TFileBytes::Load(folder.Write("empty", ""));
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_NE(empty.Data(), nullptr);
}

// Another program truncating a file we hold mapped must not bring the program down: the lost part
// reads as zeros.
TEST(TFileBytes, FileShrunkWhileMappedReadsZerosInsteadOfCrashing) {
    TTestFolder folder;
    std::string text;
    for (int line = 0; line < 40000; ++line)
        text += "line " + std::to_string(line) + "\n";
    const std::string name = folder.Write("shrinks.txt", text);
    const auto lines = TKELStringList::FromFile(name);
    ASSERT_EQ(lines.Count(), 40000);
    ASSERT_EQ(::truncate(name.c_str(), 100), 0);
    EXPECT_EQ(lines[0], "line 0");              // the first page is still the file's
    const std::string_view last = lines[39999]; // its page is gone from the file
    EXPECT_EQ(last, std::string(last.size(), '\0'));
}

TEST(TFileBytes, LinesWithCarriageReturnsFromAMappedFile) {
    TTestFolder folder;
    std::string text;
    for (int line = 0; line < 30000; ++line)
        text += "row " + std::to_string(line) + "\r\n";
    const auto lines = TKELStringList::FromFile(folder.Write("crlf.txt", text));
    ASSERT_EQ(lines.Count(), 30000);
    EXPECT_EQ(lines[29999], "row 29999");
}

} // namespace
