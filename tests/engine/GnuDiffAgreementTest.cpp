#include "TKELFileDiff.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using O = TCompareOptions;

struct TOptionSet {
    std::string Name;
    std::string GnuFlags;
    TCompareOptions Options;
};

// The names of the files of folder "a" that GNU diff, comparing the folders "a" and "b" of root
// file by file with the flags in the C locale, reports as different; nullopt when it cannot be
// run. One run serves every pair.
std::optional<std::set<std::string>> GnuDiffDifferent(const std::string& flags,
                                                      const std::string& root) {
    const std::string command =
        "cd '" + root + "' && LC_ALL=C diff -rq " + flags + " a b 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::set<std::string> different;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        // "Files a/NAME and b/NAME differ"
        const std::string text = line;
        if (!text.starts_with("Files a/"))
            return std::nullopt;
        different.insert(text.substr(8, text.find(' ', 8) - 8));
    }
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return different;
}

// Lines that the options tell apart or not: white space of every kind in every place, case, blank
// and white lines.
const std::vector<std::string> Alphabet = {
    "a", "A", "a b", "a  b", "a\tb", "ab", "AB", " a", "a ", "", " ", "\t", "b", "B b", "a\v", "\f",
    // Longer than the coder's sixteen-byte steps, white space on both sides of a step's end.
    "the quick brown fox jumps over it", "The Quick brown fox  jumps\tover it ",
    "the quick brown fox\t\tjumps over it", "thequickbrownfoxjumpsoverit"};

std::string RandomLine(std::mt19937& random) {
    return Alphabet[std::uniform_int_distribution<std::size_t>(0, Alphabet.size() - 1)(random)];
}

// File 2 as file 1 with a few lines replaced, inserted or dropped, so that many pairs are equal
// under some options and not under others.
std::vector<std::string> Edited(const std::vector<std::string>& lines, std::mt19937& random) {
    std::vector<std::string> out;
    std::uniform_int_distribution<int> action(0, 9);
    for (const std::string& line : lines) {
        const int a = action(random);
        if (a == 0)
            continue;
        if (a == 1)
            out.push_back(RandomLine(random));
        out.push_back(a == 2 ? RandomLine(random) : line);
    }
    if (action(random) == 0)
        out.push_back(RandomLine(random));
    return out;
}

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class GnuDiffAgreement : public testing::TestWithParam<TOptionSet> {};

// Files are the same under the options exactly when GNU diff, given the same options in the C
// locale, says so (as its exit status or its brief report does). The pairs hold no CR and end with
// a line feed, where the loading rules of the two programs differ.
TEST_P(GnuDiffAgreement, SameExactlyWhenGnuDiffSaysSo) {
    const TOptionSet& set = GetParam();
    TTestFolder folder;
    std::filesystem::create_directory(folder.Path() + "/a");
    std::filesystem::create_directory(folder.Path() + "/b");
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> length(0, 6);
    constexpr int Pairs = 200;
    std::vector<std::string> texts1, texts2;
    for (int pair = 0; pair < Pairs; ++pair) {
        std::vector<std::string> lines1(static_cast<std::size_t>(length(random)));
        for (std::string& line : lines1)
            line = RandomLine(random);
        texts1.push_back(Text(lines1));
        texts2.push_back(Text(Edited(lines1, random)));
        folder.Write("a/" + std::to_string(pair), texts1.back());
        folder.Write("b/" + std::to_string(pair), texts2.back());
    }
    const auto gnuDifferent = GnuDiffDifferent(set.GnuFlags, folder.Path());
    if (!gnuDifferent)
        GTEST_SKIP() << "GNU diff cannot be run";
    int same = 0;
    for (int pair = 0; pair < Pairs; ++pair) {
        const std::string name = std::to_string(pair);
        TKELFileDiff diff;
        diff.SetDiffMode(TDiffMode::dmText);
        diff.SetCompareOptions(set.Options);
        ASSERT_TRUE(diff.CompareFiles(folder.Path() + "/a/" + name, folder.Path() + "/b/" + name));
        const bool gnuSame = gnuDifferent->count(name) == 0;
        EXPECT_EQ(diff.DiffOnly().Empty(), gnuSame)
            << "pair " << pair << "\n--- file 1\n"
            << texts1[static_cast<std::size_t>(pair)] << "--- file 2\n"
            << texts2[static_cast<std::size_t>(pair)];
        same += gnuSame ? 1 : 0;
    }
    // The pairs must test both answers.
    EXPECT_GT(same, Pairs / 20);
    EXPECT_LT(same, Pairs - Pairs / 20);
}

INSTANTIATE_TEST_SUITE_P(
    Options, GnuDiffAgreement,
    testing::Values(TOptionSet{"None", "", TCompareOptions()},
                    TOptionSet{"AllSpace", "-w", Ignoring({&O::IgnoreAllSpace})},
                    TOptionSet{"SpaceChange", "-b", Ignoring({&O::IgnoreSpaceChange})},
                    TOptionSet{"TrailingSpace", "-Z", Ignoring({&O::IgnoreTrailingSpace})},
                    TOptionSet{"Case", "-i", Ignoring({&O::IgnoreCase})},
                    TOptionSet{"BlankLines", "-B", Ignoring({&O::IgnoreBlankLines})},
                    TOptionSet{"BlankLinesAndAllSpace", "-B -w",
                               Ignoring({&O::IgnoreBlankLines, &O::IgnoreAllSpace})},
                    TOptionSet{"BlankLinesAndTrailingSpace", "-B -Z",
                               Ignoring({&O::IgnoreBlankLines, &O::IgnoreTrailingSpace})},
                    TOptionSet{"CaseAndSpaceChange", "-i -b",
                               Ignoring({&O::IgnoreCase, &O::IgnoreSpaceChange})},
                    TOptionSet{
                        "Everything", "-w -b -Z -i -B",
                        Ignoring({&O::IgnoreAllSpace, &O::IgnoreSpaceChange,
                                  &O::IgnoreTrailingSpace, &O::IgnoreCase, &O::IgnoreBlankLines})}),
    TCaseName());

} // namespace
