// vantreldiff-cli --pdf: the comparison printed to a PDF file, read back with poppler's tools.

#include "TCliOptions.h"
#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Data(const std::string& name) {
    return TCliProcess::DataPath(name);
}

// What a shell command printed; throws when it fails.
std::string Capture(const std::string& command) {
    struct TClose {
        void operator()(FILE* f) const { pclose(f); }
    };
    std::unique_ptr<FILE, TClose> pipe(popen(command.c_str(), "r"));
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        out.append(buffer, n);
    if (pclose(pipe.release()) != 0)
        throw std::runtime_error(command + " failed");
    return out;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

// The lines of each page as pdftotext lays them out.
std::vector<std::vector<std::string>> PdfPages(const std::string& pdf) {
    std::vector<std::vector<std::string>> pages;
    for (const std::string& page : Split(Capture("pdftotext -layout " + Quoted(pdf) + " -"), '\f'))
        pages.push_back(Split(page, '\n'));
    return pages;
}

std::string Squeezed(const std::string& line) {
    std::string result;
    for (const char c : line)
        if (c != ' ')
            result += c;
    return result;
}

// The non-empty lines of the first page's body, from the seventh line, without blanks.
std::vector<std::string> FirstPageBody(const std::vector<std::vector<std::string>>& pages) {
    std::vector<std::string> body;
    const std::vector<std::string>& lines = pages.at(0);
    for (std::size_t i = 6; i < lines.size(); ++i)
        if (!Squeezed(lines[i]).empty())
            body.push_back(Squeezed(lines[i]));
    return body;
}

// Every run gets a profile of its own, so no stored setting of the real user is read.
class CliPdfTest : public testing::Test {
protected:
    CliPdfTest() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-pdf-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        FFolder = pattern;
    }
    ~CliPdfTest() override {
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
    }

    std::string Pdf() const { return (FFolder / "report.pdf").string(); }

    // A copy of a data file in the test's folder: a long checkout path would be cut on the Files
    // line of the report, so tests that read names from it compare these copies.
    std::string Copy(const std::string& name) const {
        const fs::path copy = FFolder / name;
        if (!fs::exists(copy))
            fs::copy_file(Data(name), copy);
        return copy.string();
    }

    TCliResult Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--pdf", Pdf()});
        return TCliProcess::Run(args, {"HOME=" + FFolder.string(),
                                       "XDG_CONFIG_HOME=" + FFolder.string(), "QT_QPA_PLATFORM="});
    }

    fs::path FFolder;
};

// The twelve-line pair: line 3 changed to "L3", line 10 deleted.
struct TViewCase {
    std::string Name;
    std::vector<std::string> Switches;
    // The Combined view names both files on the Files line; the Both view cuts the first name
    // at the separator.
    bool Combined;
    std::vector<std::string> Body;
};

void PrintTo(const TViewCase& c, std::ostream* os) {
    *os << c.Name;
}

class CliPdfView : public CliPdfTest, public testing::WithParamInterface<TViewCase> {};

TEST_P(CliPdfView, PrintsTheViewAndModeAsked) {
    const TViewCase& c = GetParam();
    const std::string path1 = Copy("twelve-1.txt");
    const std::string path2 = Copy("twelve-2.txt");
    std::vector<std::string> args = c.Switches;
    args.push_back(path1);
    args.push_back(path2);
    const TCliResult r = Run(args);
    ASSERT_EQ(r.Status, 1) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
    const auto pages = PdfPages(Pdf());
    ASSERT_FALSE(pages.empty());
    const std::vector<std::string>& lines = pages[0];
    ASSERT_GE(lines.size(), 6u);
    EXPECT_TRUE(lines[0].starts_with("Vantrel Diff")) << lines[0];
    EXPECT_TRUE(lines[2].starts_with("Files")) << lines[2];
    if (c.Combined)
        EXPECT_NE(lines[2].find(path1 + " <> " + path2), std::string::npos) << lines[2];
    else
        EXPECT_NE(Squeezed(lines[2]).find(Squeezed("<> " + path2)), std::string::npos) << lines[2];
    EXPECT_TRUE(Squeezed(lines[3]).starts_with("Modified")) << lines[3];
    EXPECT_TRUE(Squeezed(lines[4]).starts_with("Size39>35")) << lines[4];
    EXPECT_EQ(FirstPageBody(pages), c.Body);
}

const std::string Path1 = Data("twelve-1.txt");
const std::string Path2 = Data("twelve-2.txt");

INSTANTIATE_TEST_SUITE_P(
    Table, CliPdfView,
    testing::Values(
        // Without switches the stored view of a fresh profile: Both, Full, no line numbers.
        TViewCase{"StoredView",
                  {},
                  false,
                  {"l1l1", "l2l2", "l3L3", "l4l4", "l5l5", "l6l6", "l7l7", "l8l8", "l9l9", "l10",
                   "l11l11", "l12l12"}},
        TViewCase{"BothDifferencesOnly", {"--both", "--only"}, false, {"l3L3", "l10"}},
        TViewCase{"CombinedDifferencesOnlyWithLineNumbers",
                  {"--combined", "--only", "-n"},
                  true,
                  {"3<l3", "3>L3", "10<l10"}},
        TViewCase{"CombinedContext",
                  {"--combined", "--context-lines", "1", "--context"},
                  true,
                  {"l2", "<l3", ">L3", "l4", "l9", "<l10", "l11"}}),
    [](const testing::TestParamInfo<TViewCase>& p) { return p.param.Name; });

// The window's stored options decide what the command line leaves open.
TEST_F(CliPdfTest, StoredOptionsGoUnderTheCommandLine) {
    fs::create_directories(FFolder / "Vantrel Software");
    std::ofstream(FFolder / "Vantrel Software" / "Vantrel Diff.ini")
        << "[Settings]\nCombinedDiff=1\nBothDiff=0\nDiffFull=0\nDiffOnly=1\nLineNos=1\n"
           "ProportionalFont=1\nFixedFont=0\nPrtProportionalFontName=Liberation Serif\n";
    const struct {
        const char* Name;
        std::vector<std::string> Switches;
        std::vector<std::string> Body;
        const char* Font;
    } cases[] = {
        {"stored", {}, {"3<l3", "3>L3", "10<l10"}, "LiberationSerif"},
        {"over them",
         {"--both", "--full", "--fixed"},
         {"1l11l1", "2l22l2", "3l33L3"},
         "LiberationMono"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Switches;
        args.push_back(Data("twelve-1.txt"));
        args.push_back(Data("twelve-2.txt"));
        const TCliResult r = Run(args);
        ASSERT_EQ(r.Status, 1) << c.Name << ": " << r.Err;
        EXPECT_EQ(r.Err, "") << c.Name;
        std::vector<std::string> body = FirstPageBody(PdfPages(Pdf()));
        body.resize(std::min(body.size(), c.Body.size()));
        EXPECT_EQ(body, c.Body) << c.Name;
        const std::string fonts = Capture("pdffonts " + Quoted(Pdf()));
        EXPECT_NE(fonts.find(c.Font), std::string::npos) << c.Name << "\n" << fonts;
    }
}

// A settings file that cannot be read is one line on standard error, and the report is printed
// with the default options: a value of a Qt type (it made Qt abort the run), a FIFO (it blocked
// the run for ever).
TEST_F(CliPdfTest, UnreadableSettingsGiveOneLineAndTheDefaults) {
    const fs::path ini = FFolder / "Vantrel Software" / "Vantrel Diff.ini";
    const struct {
        const char* Name;
        std::function<void()> Make;
        const char* ErrorPart;
    } cases[] = {
        {"Qt type",
         [&] {
             std::ofstream(ini) << "[Settings]\nCombinedDiff=@Variant(\\0\\0\\0A\\0\\0\\0\\0\\0)\n";
         },
         "Invalid data type for 'CombinedDiff'"},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        fs::remove_all(FFolder / "Vantrel Software");
        fs::create_directories(FFolder / "Vantrel Software");
        c.Make();
        const TCliResult r = Run({"--combined", Data("twelve-1.txt"), Data("twelve-2.txt")});
        EXPECT_EQ(r.Status, 1) << c.Name << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.ErrorPart), std::string::npos) << c.Name << ": " << r.Err;
        EXPECT_NE(r.Err.find(ini.string()), std::string::npos) << c.Name << ": " << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Name << ": " << r.Err;
        EXPECT_EQ(FirstPageBody(PdfPages(Pdf())).size(), 13u) << c.Name;
    }
}

TEST_F(CliPdfTest, DocumentTitleNamesBothFiles) {
    ASSERT_EQ(Run({Data("twelve-1.txt"), Data("twelve-2.txt")}).Status, 1);
    const std::string info = Capture("pdfinfo " + Quoted(Pdf()));
    EXPECT_NE(info.find("Diff of \"" + Path1 + "\" , \"" + Path2 + "\""), std::string::npos)
        << info;
}

TEST_F(CliPdfTest, FontKindChoosesThePrinterFont) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        const char* Used;
        const char* Unused;
    } cases[] = {
        // A fresh profile prints in the fixed font: Courier New, here Liberation Mono.
        {"stored",
         {Data("twelve-1.txt"), Data("twelve-2.txt")},
         "LiberationMono",
         "LiberationSans"},
        {"proportional",
         {"--proportional", Data("twelve-1.txt"), Data("twelve-2.txt")},
         "LiberationSans",
         "LiberationMono"},
        {"fixed",
         {"--fixed", Data("twelve-1.txt"), Data("twelve-2.txt")},
         "LiberationMono",
         "LiberationSans"},
        // Dumps line up only in the fixed font, unless the proportional one is asked for.
        {"binary",
         {"-b", Data("bytes-1.bin"), Data("bytes-2.bin")},
         "LiberationMono",
         "LiberationSans"},
        {"binary proportional",
         {"-b", "--proportional", Data("bytes-1.bin"), Data("bytes-2.bin")},
         "LiberationSans",
         "LiberationMono"},
    };
    for (const auto& c : cases) {
        const TCliResult r = Run(c.Args);
        ASSERT_EQ(r.Status, 1) << c.Name << ": " << r.Err;
        const std::string fonts = Capture("pdffonts " + Quoted(Pdf()));
        EXPECT_NE(fonts.find(c.Used), std::string::npos) << c.Name << "\n" << fonts;
        EXPECT_EQ(fonts.find(c.Unused), std::string::npos) << c.Name << "\n" << fonts;
    }
}

// Files without differences still get their report: the header, with "=" between the names.
TEST_F(CliPdfTest, SameFilesGiveTheHeaderAndStatusZero) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::size_t BodyLines;
    } cases[] = {
        {"same text in full", {"--full", Copy("twelve-1.txt"), Copy("twelve-1.txt")}, 12},
        {"same text, differences only", {"--only", Copy("twelve-1.txt"), Copy("twelve-1.txt")}, 0},
        {"two empty files", {"--full", Copy("empty.txt"), Copy("empty.txt")}, 0},
    };
    for (const auto& c : cases) {
        const TCliResult r = Run(c.Args);
        ASSERT_EQ(r.Status, 0) << c.Name << ": " << r.Err;
        const auto pages = PdfPages(Pdf());
        ASSERT_EQ(pages.size(), 1u) << c.Name;
        ASSERT_GE(pages[0].size(), 5u) << c.Name;
        EXPECT_NE(Squeezed(pages[0][2]).find("=" + Squeezed(c.Args.back())), std::string::npos)
            << c.Name << ": " << pages[0][2];
        EXPECT_TRUE(Squeezed(pages[0][4]).starts_with("Size")) << c.Name;
        EXPECT_EQ(FirstPageBody(pages).size(), c.BodyLines) << c.Name;
    }
}

// A report of a comparison that ignored something says what, below the sizes on its first page,
// and its body starts a line lower.
TEST_F(CliPdfTest, HeaderNamesWhatWasIgnored) {
    const TCliResult r =
        Run({"--full", "-w", "-i", "-B", Copy("ignore-1.txt"), Copy("ignore-2.txt")});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto pages = PdfPages(Pdf());
    ASSERT_GE(pages.at(0).size(), 8u);
    EXPECT_TRUE(Squeezed(pages[0][4]).starts_with("Size")) << pages[0][4];
    EXPECT_EQ(Squeezed(pages[0][5]), "ignoringwhitespace,caseandblanklines") << pages[0][5];
    EXPECT_EQ(Squeezed(pages[0][6]), "");
    EXPECT_TRUE(Squeezed(pages[0][7]).starts_with("intmain(){")) << pages[0][7];
}

// Bytes after a Ctrl-Z left out of the comparison are noted where the ignore options are, after
// them.
TEST_F(CliPdfTest, HeaderNotesBytesAfterTheEndMark) {
    const fs::path first = FFolder / "marked.txt";
    const fs::path second = FFolder / "plain.txt";
    std::ofstream(first, std::ios::binary) << "one\n\x1atail";
    std::ofstream(second, std::ios::binary) << "ONE\n";
    const TCliResult r = Run({"--full", "-i", first.string(), second.string()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto pages = PdfPages(Pdf());
    ASSERT_GE(pages.at(0).size(), 6u);
    EXPECT_EQ(Squeezed(pages[0][5]), "ignoringcase;bytesafterCtrl-Znotcompared") << pages[0][5];
}

// Trouble is one line on standard error and no report; a report already there stays as it was.
TEST_F(CliPdfTest, TroubleWritesNoReport) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        bool OutputNamed; // the --pdf path is prepended
        const char* ErrorPart;
    } cases[] = {
        {"missing input", {Data("alpha.txt"), Data("no-such-file.txt")}, true, "no-such-file"},
        {"font without --pdf",
         {"--fixed", Data("alpha.txt"), Data("alpha.txt")},
         false,
         "--pdf only"},
        {"json and pdf",
         {"--json", Data("alpha.txt"), Data("alpha.txt")},
         true,
         "cannot be combined"},
        {"empty file name",
         {"--pdf=", Data("alpha.txt"), Data("alpha.txt")},
         false,
         "needs a file name"},
    };
    for (const auto& c : cases) {
        { std::ofstream(Pdf()) << "kept"; }
        const TCliResult r =
            c.OutputNamed ? Run(c.Args) : TCliProcess::Run(c.Args, {"HOME=" + FFolder.string()});
        EXPECT_EQ(r.Status, 2) << c.Name;
        EXPECT_NE(r.Err.find(c.ErrorPart), std::string::npos) << c.Name << ": " << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Name << ": " << r.Err;
        std::ifstream kept(Pdf());
        std::string text;
        std::getline(kept, text);
        EXPECT_EQ(text, "kept") << c.Name;
    }
}

TEST_F(CliPdfTest, FolderThatCannotBeWrittenIsTrouble) {
    const std::string missing = (FFolder / "no folder" / "report.pdf").string();
    const TCliResult r = TCliProcess::Run({"--pdf", missing, Data("alpha.txt"), Data("alpha.txt")},
                                          {"HOME=" + FFolder.string()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find("cannot write '" + missing + "'"), std::string::npos) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_FALSE(fs::exists(missing));
}

// Only a regular file is replaced. A FIFO, a device or standard output is written into and stays
// what it was; a write error is exit status 2 and one line, and no temporary file is left.
TEST_F(CliPdfTest, SpecialTargetsAreWrittenIntoNeverReplaced) {
    const std::string fifo = (FFolder / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string fromFifo;
    std::thread reader([&] { fromFifo = Capture("cat " + Quoted(fifo)); });
    const std::vector<std::string> pair = {Data("twelve-1.txt"), Data("twelve-2.txt")};
    const auto run = [&](const std::string& target) {
        std::vector<std::string> args = {"--pdf", target};
        args.insert(args.end(), pair.begin(), pair.end());
        return TCliProcess::Run(args, {"HOME=" + FFolder.string(),
                                       "XDG_CONFIG_HOME=" + FFolder.string(), "QT_QPA_PLATFORM="});
    };
    const TCliResult intoFifo = run(fifo);
    reader.join();
    EXPECT_EQ(intoFifo.Status, 1) << intoFifo.Err;
    EXPECT_TRUE(fromFifo.starts_with("%PDF-")) << fromFifo.substr(0, 20);
    EXPECT_TRUE(fs::is_fifo(fifo));

    const TCliResult toStdout = run("/dev/stdout");
    EXPECT_EQ(toStdout.Status, 1) << toStdout.Err;
    EXPECT_TRUE(toStdout.Out.starts_with("%PDF-")) << toStdout.Out.substr(0, 20);

    for (const std::string& bad : {std::string("/dev/full"), FFolder.string()}) {
        const TCliResult r = run(bad);
        EXPECT_EQ(r.Status, 2) << bad;
        EXPECT_NE(r.Err.find("cannot write '" + bad + "'"), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(FFolder))
        if (!entry.is_directory()) // the profile's folder
            left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"fifo"});
}

TEST(CliPdfOptions, SwitchesOfTheReport) {
    const TCliOptions given = TCliOptions::Parse(
        {"--pdf", "r.pdf", "--both", "--only", "--proportional", "-n", "a", "b"});
    EXPECT_EQ(given.PdfFile, "r.pdf");
    EXPECT_TRUE(given.ViewGiven && given.BothView);
    EXPECT_TRUE(given.ModeGiven);
    EXPECT_EQ(given.Mode, TCliDisplayMode::Only);
    EXPECT_EQ(given.Font, TCliFontKind::Proportional);
    EXPECT_TRUE(given.LineNumbers);

    // Nothing given: the report keeps the stored choices.
    const TCliOptions stored = TCliOptions::Parse({"--pdf=r.pdf", "a", "b"});
    EXPECT_EQ(stored.PdfFile, "r.pdf");
    EXPECT_FALSE(stored.ViewGiven);
    EXPECT_FALSE(stored.ModeGiven);
    EXPECT_EQ(stored.Font, TCliFontKind::Stored);
    EXPECT_FALSE(stored.LineNumbers);
}

TEST(CliPdfOptions, HelpDescribesThem) {
    const std::string help = CliUsageText();
    for (const char* option : {"--pdf FILE", "--proportional", "--fixed"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
