// Runs the built vantreldiff-cli on small fixtures and checks exit status, output and errors.

#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Data(const std::string& name) {
    return TCliProcess::DataPath(name);
}

std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// ---------------------------------------------------------------------------------------------
// Exit status: 0 same, 1 different, 2 trouble with exactly one line on stderr.

struct TStatusCase {
    std::string Name;
    std::vector<std::string> Args;
    int Status;
    std::string ErrorPart; // for status 2: a piece the message must contain
};

void PrintTo(const TStatusCase& c, std::ostream* os) {
    *os << c.Name;
}

class TCliStatus : public testing::TestWithParam<TStatusCase> {};

TEST_P(TCliStatus, ExitsWithTheExpectedStatus) {
    const TStatusCase& c = GetParam();
    const TCliResult r = TCliProcess::Run(c.Args);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    if (c.Status != 2) {
        EXPECT_EQ(r.Err, "");
        return;
    }
    EXPECT_EQ(r.Out, "") << "no output on trouble";
    EXPECT_TRUE(r.Err.starts_with("vantreldiff-cli: ")) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_TRUE(r.Err.ends_with("\n"));
    EXPECT_NE(r.Err.find(c.ErrorPart), std::string::npos) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TCliStatus,
    testing::Values(
        TStatusCase{"SameFile", {Data("twelve-1.txt"), Data("twelve-1.txt")}, 0, ""},
        // Line ends are not part of a line, so a CR LF copy is the same text.
        TStatusCase{"CrLfCopyIsSame", {Data("twelve-1.txt"), Data("twelve-1-crlf.txt")}, 0, ""},
        TStatusCase{"CrLfCopyIsSameInFull",
                    {"--full", Data("twelve-1.txt"), Data("twelve-1-crlf.txt")},
                    0,
                    ""},
        TStatusCase{"TwoEmptyFiles", {Data("empty.txt"), Data("empty.txt")}, 0, ""},
        TStatusCase{"Different", {Data("replace-1.txt"), Data("replace-2.txt")}, 1, ""},
        TStatusCase{
            "DifferentAsJson", {"--json", Data("replace-1.txt"), Data("replace-2.txt")}, 1, ""},
        TStatusCase{"EmptyAgainstText", {Data("empty.txt"), Data("alpha.txt")}, 1, ""},
        TStatusCase{"BinarySame", {"-b", Data("bytes-1.bin"), Data("bytes-1.bin")}, 0, ""},
        TStatusCase{"BinaryDifferent", {"-b", Data("bytes-1.bin"), Data("bytes-2.bin")}, 1, ""},
        TStatusCase{
            "MissingFirst", {Data("no-such-file.txt"), Data("alpha.txt")}, 2, "no-such-file.txt"},
        TStatusCase{
            "MissingSecond", {Data("alpha.txt"), Data("no-such-file.txt")}, 2, "no-such-file.txt"},
        TStatusCase{"MissingWithJson",
                    {"--json", Data("alpha.txt"), Data("no-such-file.txt")},
                    2,
                    "no-such-file.txt"},
        TStatusCase{
            "BrokenWordDocument", {Data("broken.docx"), Data("alpha.txt")}, 2, "broken.docx"},
        TStatusCase{"BrokenWordDocumentAsText",
                    {"--no-word", Data("broken.docx"), Data("alpha.txt")},
                    1,
                    ""},
        // A folder and a file: the file of the same name in the folder, here missing.
        TStatusCase{"FolderWithoutTheFile", {"/", Data("alpha.txt")}, 2, "does not exist"},
        // As GNU diff answers for the same options (here -b is --binary).
        TStatusCase{"IgnoringEveryDifferenceIsSame",
                    {"-w", "-i", "-B", Data("ignore-1.txt"), Data("ignore-2.txt")},
                    0,
                    ""},
        TStatusCase{"IgnoringSpaceChangeCaseAndBlankLinesIsSame",
                    {"--ignore-space-change", "--ignore-case", "--ignore-blank-lines",
                     Data("ignore-1.txt"), Data("ignore-2.txt")},
                    0,
                    ""},
        TStatusCase{"TrailingSpaceLeavesTheIndentDifferent",
                    {"-Z", "-i", "-B", Data("ignore-1.txt"), Data("ignore-2.txt")},
                    1,
                    ""},
        TStatusCase{
            "BlankLineStillDiffers", {"-wi", Data("ignore-1.txt"), Data("ignore-2.txt")}, 1, ""},
        TStatusCase{"IgnoreOptionTakesNoValue",
                    {"--ignore-case=yes", Data("alpha.txt"), Data("alpha.txt")},
                    2,
                    "--ignore-case"},
        TStatusCase{"UnknownOption", {"--frobnicate", "a", "b"}, 2, "--frobnicate"},
        TStatusCase{"OneOperand", {Data("alpha.txt")}, 2, "missing second file operand"},
        TStatusCase{"BadDumpWidth",
                    {"--dump-width", "0", Data("alpha.txt"), Data("alpha.txt")},
                    2,
                    "--dump-width"}),
    [](const testing::TestParamInfo<TStatusCase>& p) { return p.param.Name; });

// Text ends at a Ctrl-Z, so bytes after it do not change the answer; one line on standard error
// says they were not compared. A mark that ends the file leaves nothing out.
TEST(CliEndMark, BytesAfterTheMarkAreNotComparedAndTheUserIsTold) {
    TScratchFolder scratch;
    const auto write = [&scratch](const std::string& name, const std::string& text) {
        const std::string path = (scratch.Path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    const std::string tail1 = write("tail1.txt", "same\n\x1a"
                                                 "one tail");
    const std::string tail2 = write("tail2.txt", "same\n\x1a"
                                                 "another tail");
    const std::string other = write("other.txt", "other\n");
    const std::string endsAtMark = write("mark-last.txt", "same\n\x1a");
    const std::string plain = write("plain.txt", "same\n");
    const std::string sameNotice = "vantreldiff-cli: The files are the same up to the end-of-file "
                                   "mark (Ctrl-Z); the bytes after it were not compared\n";
    const std::string differNotice =
        "vantreldiff-cli: The bytes after the end-of-file mark (Ctrl-Z) were not compared\n";
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
        std::string Err;
    } cases[] = {
        {"same up to the mark", {tail1, tail2}, 0, sameNotice},
        {"same as JSON", {"--json", tail1, tail2}, 0, sameNotice},
        {"brief", {"-q", tail1, tail2}, 0, sameNotice},
        {"different before the mark", {tail1, other}, 1, differNotice},
        {"mark as the last byte", {endsAtMark, plain}, 0, ""},
        {"unified compares the bytes after it", {"-u", tail1, tail2}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCliResult r = TCliProcess::Run(c.Args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Err, c.Err);
    }
}

TEST(CliInfo, HelpAndVersionGoToStandardOutput) {
    const TCliResult help = TCliProcess::Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: vantreldiff-cli")) << help.Out;
    // GNU diff's -b is spelt out here, where -b means --binary.
    EXPECT_NE(help.Out.find("--ignore-space-change"), std::string::npos);
    EXPECT_NE(help.Out.find("here -b means --binary"), std::string::npos);
    const TCliResult version = TCliProcess::Run({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_TRUE(version.Out.starts_with("vantreldiff-cli (Vantrel Diff) ")) << version.Out;
}

// A full disk must not pass for success.
TEST(CliOutput, WriteErrorIsTrouble) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TCliProcess p({"--full", Data("replace-1.txt"), Data("replace-2.txt")}, {}, "/dev/full");
    const TCliResult r = p.Wait();
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find("vantreldiff-cli: write error"), std::string::npos) << r.Err;
}

// ---------------------------------------------------------------------------------------------
// Printed rows. The twelve-line pair: line 3 changed to "L3" and line 10 deleted.

struct TOutputCase {
    std::string Name;
    std::vector<std::string> Args;
    std::vector<std::string> Env;
    std::string Expected;
};

void PrintTo(const TOutputCase& c, std::ostream* os) {
    *os << c.Name;
}

class TCliOutput : public testing::TestWithParam<TOutputCase> {};

TEST_P(TCliOutput, PrintsTheExpectedRows) {
    const TOutputCase& c = GetParam();
    std::vector<std::string> env = c.Env;
    env.push_back("COLUMNS=30");
    const TCliResult r = TCliProcess::Run(c.Args, env);
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, c.Expected);
}

const std::string Twelve1 = Data("twelve-1.txt");
const std::string Twelve2 = Data("twelve-2.txt");
const std::string Replace1 = Data("replace-1.txt");
const std::string Replace2 = Data("replace-2.txt");
const std::string Bytes1 = Data("bytes-1.bin");
const std::string Bytes2 = Data("bytes-2.bin");

// Hexadecimal dump rows of the 20-byte pair "ABCDEFGHIJKLMNOPQRST" / "...QrST", width 16.
const std::string DumpRow1 = "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 ABCDEFGHIJKLMNOP";
const std::string DumpQ = "51 " + Spaces(45) + "Q" + Spaces(15);
const std::string DumpR = "52 " + Spaces(45) + "R" + Spaces(15);
const std::string Dumpr = "72 " + Spaces(45) + "r" + Spaces(15);
const std::string DumpST = "53 54 " + Spaces(42) + "ST" + Spaces(14);

INSTANTIATE_TEST_SUITE_P(
    Table, TCliOutput,
    testing::Values(
        // Five lines of context join both differences into one stretch.
        TOutputCase{"ContextByDefault",
                    {Twelve1, Twelve2},
                    {},
                    "  l1\n  l2\n< l3\n> L3\n  l4\n  l5\n  l6\n  l7\n  l8\n  l9\n< l10\n  l11\n"
                    "  l12\n"},
        // The largest context the command line accepts keeps every line.
        TOutputCase{"ContextAsLargeAsAccepted",
                    {"--context-lines", "2147483647", Twelve1, Twelve2},
                    {},
                    "  l1\n  l2\n< l3\n> L3\n  l4\n  l5\n  l6\n  l7\n  l8\n  l9\n< l10\n  l11\n"
                    "  l12\n"},
        TOutputCase{"ContextMarksLeftOutLines",
                    {"--context-lines", "1", Twelve1, Twelve2},
                    {},
                    "  l2\n< l3\n> L3\n  l4\n--\n  l9\n< l10\n  l11\n"},
        TOutputCase{"ContextWithLineNumbers",
                    {"-n", "--context-lines=1", Twelve1, Twelve2},
                    {},
                    " 2  2   l2\n 3    < l3\n    3 > L3\n 4  4   l4\n--\n 9  9   l9\n"
                    "10    < l10\n11 10   l11\n"},
        TOutputCase{
            "OnlyMarksLeftOutLines", {"--only", Twelve1, Twelve2}, {}, "< l3\n> L3\n--\n< l10\n"},
        // A replacement of two lines by three: the changed lines of file 1, those of file 2,
        // then the extra line, with nothing left out between them.
        TOutputCase{"FullReplacement",
                    {"--full", Replace1, Replace2},
                    {},
                    "  A\n< X1\n< X2\n> Y1\n> Y2\n> Y3\n  B\n"},
        TOutputCase{"OnlyReplacementIsOneStretch",
                    {"--only", Replace1, Replace2},
                    {},
                    "< X1\n< X2\n> Y1\n> Y2\n> Y3\n"},
        // Side by side in 30 columns: 13 for each side and 3 between them.
        TOutputCase{"BothFull",
                    {"--both", "--full", Replace1, Replace2},
                    {},
                    "A" + Spaces(15) + "A\nX1" + Spaces(11) + " | Y1\nX2" + Spaces(11) + " | Y2\n" +
                        Spaces(13) + " > Y3\nB" + Spaces(15) + "B\n"},
        TOutputCase{"BothOnlyMarksLeftOutLines",
                    {"--both", "--only", Twelve1, Twelve2},
                    {},
                    "l3" + Spaces(11) + " | L3\n" + Repeat('-', 30) + "\nl10" + Spaces(10) +
                        " <\n"},
        TOutputCase{"BothWithLineNumbers",
                    {"--both", "-n", "--context-lines=0", Twelve1, Twelve2},
                    {},
                    " 3 l3" + Spaces(8) + " |  3 L3\n" + Repeat('-', 30) + "\n10 l10" + Spaces(7) +
                        " <\n"},
        // Tabs are expanded to every eighth column and control characters shown as ^X before
        // the text is cut to its column.
        TOutputCase{"BothExpandsTabsAndShowsControls",
                    {"--both", Data("escapes.txt"), Data("empty.txt")},
                    {},
                    "tab     here  <\n^Actl" + Spaces(9) + "<\n"},
        // Wide characters take two columns and one that does not fit whole is left out; a line
        // that is not UTF-8 shows as on screen, its bytes read as Windows-1252. (Mostly
        // non-ASCII bytes count as binary content, hence -t.)
        TOutputCase{
            "BothMeasuresWideCharacters",
            {"--both", "-t", Data("wide.txt"), Data("empty.txt")},
            {},
            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9  <\n"},
        TOutputCase{"BothDecodesLinesThatAreNotUtf8AsTheScreen",
                    {"--both", Data("latin1.txt"), Data("empty.txt")},
                    {},
                    "caf\xc3\xa9" + Spaces(9) + " <\nplain" + Spaces(8) + " <\n"},
        TOutputCase{"CombinedDecodesLinesThatAreNotUtf8AsTheScreen",
                    {"--full", Data("latin1.txt"), Data("empty.txt")},
                    {},
                    "< caf\xc3\xa9\n< plain\n"},
        TOutputCase{"BinaryDumpWithOffsets",
                    {"-b", "--full", "-n", Bytes1, Bytes2},
                    {},
                    " 0  0   " + DumpRow1 + "\n10 10   " + DumpQ + "\n11    < " + DumpR +
                        "\n   11 > " + Dumpr + "\n12 12   " + DumpST + "\n"},
        TOutputCase{"BinaryDecimalNarrow",
                    {"-b", "--only", "-n", "--base", "dec", "--dump-width", "4", Bytes1, Bytes2},
                    {},
                    "17    < 082 " + Spaces(12) + "R   \n   17 > 114 " + Spaces(12) + "r   \n"},
        // Binary content is found without -b.
        TOutputCase{"BinaryByContent",
                    {"--only", Data("control-1.bin"), Data("control-2.bin")},
                    {},
                    "< 0f " + Spaces(45) + "." + Spaces(15) + "\n> ff " + Spaces(45) + "." +
                        Spaces(15) + "\n"},
        // Changed rows in yellow, the characters that differ from the paired line in reverse
        // video; Y3 pairs with no line and keeps its own colour only.
        TOutputCase{"ColourAlways",
                    {"--only", "--color=always", Replace1, Replace2},
                    {},
                    "\x1b[30;43m< \x1b[7mX\x1b[27m1\x1b[K\x1b[m\n"
                    "\x1b[30;43m< \x1b[7mX\x1b[27m2\x1b[K\x1b[m\n"
                    "\x1b[30;43m> \x1b[7mY\x1b[27m1\x1b[K\x1b[m\n"
                    "\x1b[30;43m> \x1b[7mY\x1b[27m2\x1b[K\x1b[m\n"
                    "\x1b[30;42m> Y3\x1b[K\x1b[m\n"},
        TOutputCase{"ColourMarksTheChangedWord",
                    {"--only", "--color=always", Data("words-1.txt"), Data("words-2.txt")},
                    {},
                    "\x1b[30;43m< a\t\x1b[7mbrown\x1b[27m fox jumps\x1b[K\x1b[m\n"
                    "\x1b[30;43m> a\t\x1b[7mgreen\x1b[27m fox jumps\x1b[K\x1b[m\n"},
        // Side by side the mark stays on its characters after the tab is expanded, and is closed
        // where the column cuts the line.
        TOutputCase{
            "ColourMarksTheChangedWordSideBySide",
            {"--both", "--only", "--color=always", Data("words-1.txt"), Data("words-2.txt")},
            {},
            "\x1b[30;43ma       \x1b[7mbrown\x1b[27m\x1b[m | "
            "\x1b[30;43ma       \x1b[7mgreen\x1b[27m\x1b[m\n"},
        // The lines differ in their bytes but show the same characters: nothing to mark.
        TOutputCase{"ColourMarksCharactersAsShown",
                    {"--only", "--color=always", Data("latin1.txt"), Data("utf8.txt")},
                    {},
                    "\x1b[30;43m< caf\xc3\xa9\x1b[K\x1b[m\n"
                    "\x1b[30;43m> caf\xc3\xa9\x1b[K\x1b[m\n"},
        TOutputCase{
            "ColourLeavesSameRowsPlain",
            {"--context-lines=1", "--color=always", Data("twelve-1.txt"), Data("twelve-2.txt")},
            {},
            "  l2\n\x1b[30;43m< \x1b[7ml\x1b[27m3\x1b[K\x1b[m\n"
            "\x1b[30;43m> \x1b[7mL\x1b[27m3\x1b[K\x1b[m\n  l4\n--\n"
            "  l9\n\x1b[30;41m< l10\x1b[K\x1b[m\n  l11\n"},
        // Both view: an empty partner keeps the plain background.
        TOutputCase{"ColourBothSides",
                    {"--both", "--only", "--color=always", Replace1, Replace2},
                    {},
                    "\x1b[30;43m\x1b[7mX\x1b[27m1" + Spaces(11) +
                        "\x1b[m | \x1b[30;43m\x1b[7mY\x1b[27m1" + Spaces(11) +
                        "\x1b[m\n\x1b[30;43m\x1b[7mX\x1b[27m2" + Spaces(11) +
                        "\x1b[m | \x1b[30;43m\x1b[7mY\x1b[27m2" + Spaces(11) + "\x1b[m\n" +
                        Spaces(13) + " > \x1b[30;42mY3" + Spaces(11) + "\x1b[m\n"},
        // Output to a pipe is not coloured unless asked for.
        TOutputCase{"ColourAutoOnAPipe",
                    {"--only", "--color", Replace1, Replace2},
                    {},
                    "< X1\n< X2\n> Y1\n> Y2\n> Y3\n"},
        TOutputCase{"ColourNever",
                    {"--only", "--color=never", Replace1, Replace2},
                    {},
                    "< X1\n< X2\n> Y1\n> Y2\n> Y3\n"}),
    [](const testing::TestParamInfo<TOutputCase>& p) { return p.param.Name; });

// On a terminal, --color=auto colours the rows unless NO_COLOR is set, and the side-by-side view
// takes the terminal's width when COLUMNS does not give one.
TEST(CliTerminal, AutoColourAndWidthFollowTheTerminal) {
    const std::vector<std::string> plain{"COLUMNS=", "NO_COLOR=", "TERM=xterm"};
    const TCliResult coloured =
        TCliProcess::RunOnTerminal({"--only", Replace1, Replace2}, plain, 80);
    EXPECT_EQ(coloured.Status, 1) << coloured.Err;
    EXPECT_TRUE(coloured.Out.starts_with("\x1b[30;43m< \x1b[7mX\x1b[27m1\x1b[K\x1b[m\n"))
        << coloured.Out;

    const TCliResult noColour =
        TCliProcess::RunOnTerminal({"--only", Replace1, Replace2}, {"COLUMNS=", "NO_COLOR=1"}, 80);
    EXPECT_EQ(noColour.Out, "< X1\n< X2\n> Y1\n> Y2\n> Y3\n");

    const TCliResult both = TCliProcess::RunOnTerminal(
        {"--both", "--only", "--color=never", Replace1, Replace2}, plain, 20);
    EXPECT_EQ(both.Out, "X1       | Y1\nX2       | Y2\n" + Spaces(8) + " > Y3\n");
}

// ---------------------------------------------------------------------------------------------
// JSON.

TEST(CliJson, ReplacementGivesAllNineLists) {
    const TCliResult r = TCliProcess::Run({"--json", Replace1, Replace2});
    EXPECT_EQ(r.Status, 1);
    const std::string expected = R"({"format":1,"binary":false,"wordConverted":false,"lists":{
"Diff":[
["A","same",0,1,1],
["X1","changed",1,2,0],
["X2","changed",1,3,0],
["Y1","changed",1,0,2],
["Y2","changed",1,0,3],
["Y3","only2",2,0,4],
["B","same",0,4,5]
],
"DiffContext":[
["A","same",0,1,1],
["X1","changed",1,2,0],
["X2","changed",1,3,0],
["Y1","changed",1,0,2],
["Y2","changed",1,0,3],
["Y3","only2",2,0,4],
["B","same",0,4,5]
],
"DiffOnly":[
["X1","changed",1,2,0],
["X2","changed",1,3,0],
["Y1","changed",1,0,2],
["Y2","changed",1,0,3],
["Y3","only2",2,0,4]
],
"Diff1":[
["A","same",0,1,0],
["X1","changed",1,2,0],
["X2","changed",1,3,0],
["","only2",2,0,0],
["B","same",0,4,0]
],
"Diff2":[
["A","same",0,1,0],
["Y1","changed",1,2,0],
["Y2","changed",1,3,0],
["Y3","only2",2,4,0],
["B","same",0,5,0]
],
"Diff1Context":[
["A","same",0,1,0],
["X1","changed",1,2,0],
["X2","changed",1,3,0],
["","only2",2,0,0],
["B","same",0,4,0]
],
"Diff2Context":[
["A","same",0,1,0],
["Y1","changed",1,2,0],
["Y2","changed",1,3,0],
["Y3","only2",2,4,0],
["B","same",0,5,0]
],
"Diff1Only":[
["X1","changed",1,2,2],
["X2","changed",1,3,3],
["","only2",2,0,0]
],
"Diff2Only":[
["Y1","changed",1,2,2],
["Y2","changed",1,3,3],
["Y3","only2",2,4,4]
]
}}
)";
    EXPECT_EQ(r.Out, expected);
}

TEST(CliJson, SameFilesGiveEmptyShortLists) {
    const TCliResult r =
        TCliProcess::Run({"--json", "--context-lines=0", Data("alpha.txt"), Data("alpha.txt")});
    EXPECT_EQ(r.Status, 0);
    EXPECT_NE(r.Out.find("\"Diff\":[\n[\"Alpha\",\"same\",0,1,1],"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"DiffContext\":[],\n\"DiffOnly\":[],"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"Diff2Only\":[]\n}}\n"), std::string::npos) << r.Out;
}

// A Latin-1 line and its UTF-8 twin are different bytes but the same characters in JSON; the
// Latin-1 row says so in a sixth element, so that a script can tell them apart.
TEST(CliJson, LinesThatAreNotUtf8AreReadAsLatin1) {
    const TCliResult r = TCliProcess::Run({"--json", Data("latin1.txt"), Data("utf8.txt")});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Out.find("\"DiffOnly\":[\n[\"caf\xc3\xa9\",\"changed\",1,1,0,\"latin1\"],\n"
                         "[\"caf\xc3\xa9\",\"changed\",1,0,1]\n],"),
              std::string::npos)
        << r.Out;
}

TEST(CliJson, EscapesQuotesBackslashesAndControls) {
    const TCliResult r = TCliProcess::Run({"--json", Data("escapes.txt"), Data("empty.txt")});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Out.find(R"("DiffOnly":[
["tab\there \"quoted\" back\\slash","only1",1,1,0],
["\u0001ctl","only1",1,2,0]
],)"),
              std::string::npos)
        << r.Out;
}

TEST(CliJson, BinaryDumpRows) {
    const TCliResult r = TCliProcess::Run({"--json", "-b", Bytes1, Bytes2});
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(r.Out.starts_with(R"({"format":1,"binary":true,"wordConverted":false,)")) << r.Out;
    EXPECT_NE(r.Out.find("\"DiffOnly\":[\n[\"" + DumpR + "\",\"changed\",1,18,0],\n[\"" + Dumpr +
                         "\",\"changed\",1,0,18]\n],"),
              std::string::npos)
        << r.Out;
}

// A Word document is compared as its text, unless --no-word asks for its bytes.
TEST(CliJson, WordDocumentsAreConvertedUnlessTurnedOff) {
    const TCliResult word = TCliProcess::Run({"--json", Data("alpha.docx"), Data("alpha.txt")});
    EXPECT_EQ(word.Status, 0) << word.Err << word.Out;
    EXPECT_TRUE(word.Out.starts_with(R"({"format":1,"binary":false,"wordConverted":true,)"))
        << word.Out;

    const TCliResult bytes =
        TCliProcess::Run({"--json", "--no-word", Data("alpha.docx"), Data("alpha.txt")});
    EXPECT_EQ(bytes.Status, 1) << bytes.Err;
    EXPECT_TRUE(bytes.Out.starts_with(R"({"format":1,"binary":true,"wordConverted":false,)"))
        << bytes.Out;
}

// ---------------------------------------------------------------------------------------------
// Ctrl-C: the comparison stops, nothing is printed, the status is 130 and no temporary file stays.

// Lines in one order and in a shuffled order: a search whose cost grows with the square of the
// length, far beyond what the test waits for.
void WriteSlowPair(const fs::path& a, const fs::path& b) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200000; ++i)
        lines.push_back("line " + std::to_string(i));
    std::ofstream(a) << [&] {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        return text;
    }();
    std::mt19937 rng(7);
    std::shuffle(lines.begin(), lines.end(), rng);
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    std::ofstream(b) << text;
}

struct TInterruptCase {
    std::string Name;
    std::vector<std::string> Options;
    int Signal = SIGINT; // SIGTERM and SIGHUP are handled the same way
};

void PrintTo(const TInterruptCase& c, std::ostream* os) {
    *os << c.Name;
}

class TCliInterrupt : public testing::TestWithParam<TInterruptCase> {};

TEST_P(TCliInterrupt, StopsWithStatus130AndNoOutput) {
    TScratchFolder scratch;
    const fs::path a = scratch.Path() / "a.txt";
    const fs::path b = scratch.Path() / "b.txt";
    WriteSlowPair(a, b);
    std::vector<std::string> args = GetParam().Options;
    args.push_back(a.string());
    args.push_back(b.string());
    TCliProcess p(args, {"TMPDIR=" + (scratch.Path() / "tmp").string()});

    // Wait until the tool listens for Ctrl-C, then give it a moment to get into the search.
    for (int i = 0; i < 500 && !p.CatchesInterrupt(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(p.CatchesInterrupt()) << "the tool never installed its Ctrl-C handler";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(p.Pid(), GetParam().Signal), 0);

    const TCliResult r = p.Wait(std::chrono::seconds(30));
    EXPECT_EQ(r.Signal, 0) << "ended by a signal instead of exiting";
    EXPECT_EQ(r.Status, 128 + GetParam().Signal);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(fs::is_empty(scratch.Path() / "tmp")) << "temporary files left behind";
}

INSTANTIATE_TEST_SUITE_P(Table, TCliInterrupt,
                         testing::Values(TInterruptCase{"Text", {}},
                                         TInterruptCase{"TextAsJson", {"--json"}},
                                         TInterruptCase{"Binary", {"-b", "--only"}},
                                         TInterruptCase{"BinaryTerminated", {"-b"}, SIGTERM},
                                         TInterruptCase{"TextHungUp", {}, SIGHUP}),
                         [](const testing::TestParamInfo<TInterruptCase>& p) {
                             return p.param.Name;
                         });

} // namespace
