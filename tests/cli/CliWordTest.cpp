// The command-line tool on Word documents: a signal while a document is converted.

#include "DocxBuilder.h"
#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A small document whose conversion takes seconds: every one of its 300,000 paragraphs carries
// a list label of 1,000 characters, about 300 MB of text before the bound on a document's text
// stops it. Made once for all the cases.
const std::string& SlowDocx() {
    static const std::string bytes = [] {
        TDocxParts parts;
        parts.Numbering = "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt "
                          "w:val=\"decimal\"/><w:lvlText w:val=\"" +
                          std::string(1000, 'x') +
                          "\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                          "w:val=\"0\"/></w:num>";
        const std::string paragraph =
            "<w:p><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:p>";
        parts.Body.reserve(paragraph.size() * 300'000);
        for (int i = 0; i < 300'000; ++i)
            parts.Body += paragraph;
        return BuildDocx(parts);
    }();
    return bytes;
}

bool HasDiffFile(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("Diff"))
            return true;
    return false;
}

struct TSignalCase {
    std::string Name;
    int Signal;
};

void PrintTo(const TSignalCase& c, std::ostream* os) {
    *os << c.Name;
}

class CliWordSignal : public testing::TestWithParam<TSignalCase> {};

// The first document's text is already in its temporary file when the signal comes during the
// second one's conversion: the conversion stops, the file goes, the status is 128 + the signal.
TEST_P(CliWordSignal, StopsTheConversionAndLeavesNoTemporaryFile) {
    TScratchFolder scratch;
    const fs::path slow = scratch.Path() / "slow.docx";
    std::ofstream(slow, std::ios::binary) << SlowDocx();
    const fs::path tmp = scratch.Path() / "tmp";
    TCliProcess p({TCliProcess::DataPath("alpha.docx"), slow.string()}, {"TMPDIR=" + tmp.string()});

    for (int i = 0; i < 1500 && !HasDiffFile(tmp); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(HasDiffFile(tmp)) << "the first document was never converted";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(kill(p.Pid(), GetParam().Signal), 0);

    const TCliResult r = p.Wait(std::chrono::seconds(60));
    // Without a check inside the conversion the tool would go on to the bound's error.
    EXPECT_EQ(r.Signal, 0) << "ended by a signal instead of exiting";
    EXPECT_EQ(r.Status, 128 + GetParam().Signal) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(fs::is_empty(tmp)) << "temporary files left behind";
}

INSTANTIATE_TEST_SUITE_P(Table, CliWordSignal,
                         testing::Values(TSignalCase{"Terminated", SIGTERM},
                                         TSignalCase{"HungUp", SIGHUP},
                                         TSignalCase{"Interrupted", SIGINT}),
                         [](const testing::TestParamInfo<TSignalCase>& p) { return p.param.Name; });

} // namespace
