// The unified and brief outputs, and files that are streams: pipes, standard input, /proc files,
// /dev/null. A unified diff is held to what matters about it: GNU patch and git apply rebuild file
// 2 from file 1 with it.

#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command line; its exit status, and what it printed when asked for.
struct TShellResult {
    int Status = -1;
    std::string Out;
};

TShellResult Shell(const std::string& command) {
    TShellResult result;
    std::FILE* pipe = ::popen(("exec 2>&1; " + command).c_str(), "r");
    if (pipe == nullptr)
        return result;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        result.Out.append(chunk, got);
    const int status = ::pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string Tool = Quoted(TCliProcess::ToolPath());

std::string Lines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

struct TPairCase {
    std::string Name;
    std::string File1;
    std::string File2;
};

void PrintTo(const TPairCase& c, std::ostream* os) {
    *os << c.Name;
}

class TCliUnified : public testing::TestWithParam<TPairCase> {};

TEST_P(TCliUnified, PatchAndGitApplyRebuildFile2) {
    const TPairCase& c = GetParam();
    TScratchFolder scratch;
    const fs::path dir = scratch.Path();
    WriteFile(dir / "one", c.File1);
    WriteFile(dir / "two", c.File2);
    const TCliResult r = TCliProcess::Run(
        {"-u", "-L", "a/f", "-L", "b/f", (dir / "one").string(), (dir / "two").string()});
    ASSERT_EQ(r.Status, c.File1 == c.File2 ? 0 : 1) << r.Err << r.Out;
    EXPECT_EQ(r.Err, "");
    if (c.File1 == c.File2) {
        EXPECT_EQ(r.Out, "") << "no difference, no patch";
        return;
    }
    WriteFile(dir / "patch", r.Out);

    const TShellResult patch =
        Shell("patch -s -o " + Quoted((dir / "rebuilt").string()) + " " +
              Quoted((dir / "one").string()) + " < " + Quoted((dir / "patch").string()));
    EXPECT_EQ(patch.Status, 0) << patch.Out << r.Out;
    EXPECT_EQ(ReadFile(dir / "rebuilt"), c.File2) << r.Out;

    fs::create_directory(dir / "git");
    WriteFile(dir / "git" / "f", c.File1);
    const TShellResult apply =
        Shell("cd " + Quoted((dir / "git").string()) + " && git apply --whitespace=nowarn " +
              Quoted((dir / "patch").string()));
    EXPECT_EQ(apply.Status, 0) << apply.Out << r.Out;
    EXPECT_EQ(ReadFile(dir / "git" / "f"), c.File2) << r.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TCliUnified,
    testing::Values(TPairCase{"MiddleLineChanged", "a\nb\nc\n", "a\nB\nc\n"},
                    TPairCase{"FirstLineChanged", Lines(1, 10), "first\n" + Lines(2, 10)},
                    TPairCase{"LastLineChanged", Lines(1, 10), Lines(1, 9) + "last\n"},
                    TPairCase{"FarApartChangesTwoHunks", Lines(1, 30),
                              "x\n" + Lines(2, 15) + "y\nz\n" + Lines(16, 29)},
                    TPairCase{"NoFinalLineBreakInFile1", "a\nb", "a\nb\n"},
                    TPairCase{"NoFinalLineBreakInFile2", "a\nb\n", "a\nb"},
                    TPairCase{"NoFinalLineBreakInEither", "a\nb", "a\nc"},
                    TPairCase{"EmptyFile1", "", "a\nb\n"}, TPairCase{"EmptyFile2", "a\nb\n", ""},
                    TPairCase{"BothEmpty", "", ""},
                    TPairCase{"CrLfBoth", "a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n"},
                    // Equal as text, yet a patch must still turn one line end into the other.
                    TPairCase{"CrLfAgainstLf", "a\r\nb\r\n", "a\nb\n"},
                    TPairCase{"LoneCarriageReturn", "a\rb\nc\n", "ab\nc\n"},
                    TPairCase{"TextAfterCtrlZ", "a\nb\n\x1atail\n", "a\nb\n"},
                    TPairCase{"InsertAndDelete", Lines(1, 8),
                              Lines(1, 2) + "new\n" + Lines(3, 5) + Lines(7, 8)}),
    [](const testing::TestParamInfo<TPairCase>& p) { return p.param.Name; });

TEST(CliUnifiedFormat, HeadersHunkAndDefaultContext) {
    TScratchFolder scratch;
    WriteFile(scratch.Path() / "one", Lines(1, 10));
    WriteFile(scratch.Path() / "two", Lines(1, 4) + "five\n" + Lines(6, 10));
    const std::string two = (scratch.Path() / "two").string();
    const TCliResult r =
        TCliProcess::Run({"-u", (scratch.Path() / "one").string(), "--label=old", two});
    EXPECT_EQ(r.Status, 1) << r.Err;
    // A label stands alone, a file is shown with its time; the one label names the first file.
    EXPECT_TRUE(r.Out.starts_with("--- old\n+++ " + two + "\t20")) << r.Out;
    const std::string rest = r.Out.substr(r.Out.find("@@"));
    EXPECT_EQ(rest, "@@ -2,7 +2,7 @@\n line 2\n line 3\n line 4\n-line 5\n+five\n"
                    " line 6\n line 7\n line 8\n")
        << r.Out;
}

// With ignore options the output is GNU diff's: lines equal under them are context from file 1,
// and a pair that differs only in what is ignored prints nothing and counts as the same.
TEST(CliUnifiedFormat, IgnoreOptionsAsDiffHasThem) {
    TScratchFolder scratch;
    WriteFile(scratch.Path() / "one", Lines(1, 3) + "  indented\n" + Lines(5, 10));
    WriteFile(scratch.Path() / "two", Lines(1, 3) + "indented\n" + Lines(5, 9) + "ten\n");
    WriteFile(scratch.Path() / "three", Lines(1, 3) + "\tindented \n" + Lines(5, 10));
    const std::string one = (scratch.Path() / "one").string();
    const std::string two = (scratch.Path() / "two").string();
    const std::string three = (scratch.Path() / "three").string();
    const TCliResult ours = TCliProcess::Run({"-u", "-w", "-L", "a", "-L", "b", one, two});
    const TShellResult gnu =
        Shell("diff -u -w --label a --label b " + Quoted(one) + " " + Quoted(two));
    EXPECT_EQ(ours.Status, 1) << ours.Err;
    EXPECT_EQ(ours.Out, gnu.Out);
    const TCliResult same = TCliProcess::Run({"-u", "-w", one, three});
    EXPECT_EQ(same.Status, 0) << same.Err;
    EXPECT_EQ(same.Out, "");

    // Blank lines -B lets pass: far from a change they are left out, near one they join its hunk.
    WriteFile(scratch.Path() / "four", "x\n\n\ny\n" + Lines(1, 8) + "z\n" + Lines(20, 22));
    WriteFile(scratch.Path() / "five", "x\ny\n" + Lines(1, 8) + "\nZ\n" + Lines(20, 22) + "\n");
    const std::string four = (scratch.Path() / "four").string();
    const std::string five = (scratch.Path() / "five").string();
    const TCliResult blank = TCliProcess::Run({"-u", "-B", "-L", "a", "-L", "b", four, five});
    const TShellResult gnuBlank =
        Shell("diff -u -B --label a --label b " + Quoted(four) + " " + Quoted(five));
    EXPECT_EQ(blank.Out, gnuBlank.Out);
}

TEST(CliBrief, SaysOnlyWhetherTheFilesDiffer) {
    TScratchFolder scratch;
    WriteFile(scratch.Path() / "a", "a\n");
    WriteFile(scratch.Path() / "b", "b\n");
    const std::string a = (scratch.Path() / "a").string();
    const std::string b = (scratch.Path() / "b").string();
    const TCliResult differ = TCliProcess::Run({"-q", a, b});
    EXPECT_EQ(differ.Status, 1);
    EXPECT_EQ(differ.Out, "Files " + a + " and " + b + " differ\n");
    const TCliResult same = TCliProcess::Run({"--brief", a, a});
    EXPECT_EQ(same.Status, 0);
    EXPECT_EQ(same.Out, "");
    const TCliResult labelled = TCliProcess::Run({"-q", "-L", "old", "-L", "new", a, b});
    EXPECT_EQ(labelled.Out, "Files old and new differ\n");
}

TEST(CliBrief, BinaryPairsAreAnsweredAsDiffDoes) {
    TScratchFolder scratch;
    const std::string one = (scratch.Path() / "one.bin").string();
    const std::string two = (scratch.Path() / "two.bin").string();
    WriteFile(one, std::string("\0\1\2\3\4\5\6\7", 8));
    WriteFile(two, std::string("\0\1\2\3\4\5\6\6", 8));
    const TCliResult unified = TCliProcess::Run({"-u", one, two});
    EXPECT_EQ(unified.Status, 1);
    EXPECT_EQ(unified.Out, "Binary files " + one + " and " + two + " differ\n");
    const TCliResult brief = TCliProcess::Run({"-q", one, two});
    EXPECT_EQ(brief.Out, "Files " + one + " and " + two + " differ\n");
    EXPECT_EQ(TCliProcess::Run({"-u", one, one}).Status, 0);
}

// ---------------------------------------------------------------------------------------------
// Streams: read to their end whatever size the system reports.

TEST(CliStreams, PipesAreReadToTheirEnd) {
    const TShellResult r = Shell("bash -c " + Quoted(Tool + " <(printf 'a\\n') <(printf 'b\\n')"));
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "< a\n> b\n");
}

TEST(CliStreams, DashIsStandardInput) {
    TScratchFolder scratch;
    WriteFile(scratch.Path() / "ab", "a\nb\n");
    const std::string ab = Quoted((scratch.Path() / "ab").string());
    EXPECT_EQ(Shell("printf 'a\\nb\\n' | " + Tool + " - " + ab).Status, 0);
    const TShellResult differ = Shell("printf 'a\\nc\\n' | " + Tool + " -q " + ab + " -");
    EXPECT_EQ(differ.Status, 1);
    EXPECT_EQ(differ.Out, "Files " + (scratch.Path() / "ab").string() + " and - differ\n");
}

// /proc files report a size of 0 while they hold text.
TEST(CliStreams, ProcFilesAreReadToTheirEnd) {
    const std::string version = ReadFile("/proc/version");
    ASSERT_FALSE(version.empty());
    TScratchFolder scratch;
    WriteFile(scratch.Path() / "copy", version);
    WriteFile(scratch.Path() / "empty", "");
    EXPECT_EQ(TCliProcess::Run({"/proc/version", (scratch.Path() / "copy").string()}).Status, 0);
    const TCliResult differ =
        TCliProcess::Run({"/proc/version", (scratch.Path() / "empty").string()});
    EXPECT_EQ(differ.Status, 1);
    EXPECT_EQ(differ.Out, "< " + version);
}

// git passes /dev/null for the missing side of an added or a deleted file.
TEST(CliStreams, DevNullIsAnEmptyFile) {
    TScratchFolder scratch;
    WriteFile(scratch.Path() / "f", "a\n");
    const std::string f = (scratch.Path() / "f").string();
    const TCliResult added = TCliProcess::Run({"-u", "-L", "a", "-L", "b", "/dev/null", f});
    EXPECT_EQ(added.Status, 1) << added.Err;
    EXPECT_EQ(added.Out, "--- a\n+++ b\n@@ -0,0 +1 @@\n+a\n");
    EXPECT_EQ(TCliProcess::Run({"/dev/null", "/dev/null"}).Status, 0);
}

TEST(CliStreams, FolderIsStillAnError) {
    TScratchFolder scratch;
    const TCliResult r =
        TCliProcess::Run({scratch.Path().string(), TCliProcess::DataPath("alpha.txt")});
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find(scratch.Path().string()), std::string::npos) << r.Err;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// git difftool over a modified, an added and a deleted file; git passes /dev/null for the side an
// added or a deleted file lacks.

TEST(CliGit, DifftoolRunsTheToolOnEveryKindOfChange) {
    TScratchFolder scratch;
    const fs::path repo = scratch.Path() / "repo";
    fs::create_directory(repo);
    WriteFile(repo / "modified.txt", "same\nold\n");
    WriteFile(repo / "deleted.txt", "gone\n");
    const std::string git = "cd " + Quoted(repo.string()) +
                            " && git -c user.name=t -c user.email=t@t -c init.defaultBranch=main ";
    ASSERT_EQ(Shell(git + "init -q && " + git + "add -A && " + git + "commit -qm one").Status, 0);
    WriteFile(repo / "modified.txt", "same\nnew\n");
    WriteFile(repo / "added.txt", "fresh\n");
    fs::remove(repo / "deleted.txt");
    ASSERT_EQ(Shell(git + "add -A").Status, 0);

    const TShellResult plain = Shell(git + "difftool -y -x " + Quoted(Tool + " -u") + " HEAD");
    EXPECT_EQ(plain.Status, 0) << plain.Out;
    EXPECT_NE(plain.Out.find("@@ -0,0 +1 @@\n+fresh\n"), std::string::npos) << plain.Out;
    EXPECT_NE(plain.Out.find("@@ -1 +0,0 @@\n-gone\n"), std::string::npos) << plain.Out;
    EXPECT_NE(plain.Out.find(" same\n-old\n+new\n"), std::string::npos) << plain.Out;

    // The set-up line of the help text, with labels.
    const std::string command =
        Tool + " -u -L \"a/$MERGED\" -L \"b/$MERGED\" \"$LOCAL\" \"$REMOTE\"";
    const TShellResult labelled =
        Shell(git + "-c difftool.vd.cmd=" + Quoted(command) + " difftool -y -t vd HEAD");
    EXPECT_EQ(labelled.Status, 0) << labelled.Out;
    EXPECT_NE(labelled.Out.find("--- a/modified.txt\n+++ b/modified.txt\n"), std::string::npos)
        << labelled.Out;
    EXPECT_NE(labelled.Out.find("--- a/added.txt\n+++ b/added.txt\n@@ -0,0 +1 @@\n+fresh\n"),
              std::string::npos)
        << labelled.Out;
}

// The set-up line the help text gives, run on names git passes as they are: one with a space (patch
// takes a name up to a tab, so it needs one after the name) and one starting with "-" (which must
// not be read as an option). GNU patch rebuilds the new files from the old with the output.
TEST(CliGit, HelpSetUpLineGivesAPatchForAwkwardNames) {
    const std::string help = TCliProcess::Run({"--help"}).Out;
    const std::string start = "difftool.vantreldiff-cli.cmd \\\n    '";
    const std::size_t from = help.find(start);
    ASSERT_NE(from, std::string::npos) << help;
    const std::size_t begin = from + start.size();
    std::string command = help.substr(begin, help.find("'\n", begin) - begin);
    ASSERT_TRUE(command.starts_with("vantreldiff-cli ")) << command;
    command.replace(0, std::string("vantreldiff-cli").size(), Tool);

    TScratchFolder scratch;
    const fs::path repo = scratch.Path() / "repo";
    const fs::path old = scratch.Path() / "old";
    fs::create_directory(repo);
    fs::create_directory(old);
    const std::string names[] = {"with space.txt", "-lead.txt"};
    for (const std::string& name : names) {
        WriteFile(repo / name, "one\ntwo\n");
        WriteFile(old / name, "one\ntwo\n");
    }
    const std::string git = "cd " + Quoted(repo.string()) +
                            " && git -c user.name=t -c user.email=t@t -c init.defaultBranch=main ";
    ASSERT_EQ(Shell(git + "init -q && " + git + "add -A && " + git + "commit -qm one").Status, 0);
    for (const std::string& name : names)
        WriteFile(repo / name, "one\n" + name + "\n");
    ASSERT_EQ(Shell(git + "add -A").Status, 0);

    const fs::path patchFile = scratch.Path() / "changes.patch";
    const TShellResult made = Shell(git + "-c difftool.vd.cmd=" + Quoted(command) +
                                    " difftool -y -t vd HEAD > " + Quoted(patchFile.string()));
    ASSERT_EQ(made.Status, 0) << made.Out;
    const TShellResult applied =
        Shell("cd " + Quoted(old.string()) + " && patch -s -p1 < " + Quoted(patchFile.string()));
    EXPECT_EQ(applied.Status, 0) << applied.Out << ReadFile(patchFile);
    for (const std::string& name : names)
        EXPECT_EQ(ReadFile(old / name), "one\n" + name + "\n") << name;
}

// File names that would end a "---" line early or break it (a tab, a line feed) or that patch would
// cut at a space are written quoted, as diff writes them; patch and git apply read them back.
class CliUnifiedNames : public testing::TestWithParam<const char*> {};

TEST_P(CliUnifiedNames, PatchAndGitApplyFindTheFile) {
    const std::string name = GetParam();
    TScratchFolder scratch;
    for (const char* side : {"a", "b"})
        fs::create_directory(scratch.Path() / side);
    WriteFile(scratch.Path() / "a" / name, "one\ntwo\n");
    WriteFile(scratch.Path() / "b" / name, "one\nTWO\n");
    const std::string in = "cd " + Quoted(scratch.Path().string()) + " && ";
    const TShellResult made = Shell(in + Tool + " -u " + Quoted("a/" + name) + " " +
                                    Quoted("b/" + name) + " > changes.patch");
    ASSERT_EQ(made.Status, 1) << made.Out;
    const std::string patch = ReadFile(scratch.Path() / "changes.patch");
    EXPECT_EQ(Shell(in + "cd a && git apply --check -p1 ../changes.patch").Status, 0) << patch;
    const TShellResult applied = Shell(in + "patch -s -d a -p1 < changes.patch");
    EXPECT_EQ(applied.Status, 0) << applied.Out << patch;
    EXPECT_EQ(ReadFile(scratch.Path() / "a" / name), "one\nTWO\n") << patch;
}

INSTANTIATE_TEST_SUITE_P(Awkward, CliUnifiedNames,
                         testing::Values("tab\there", "line\nfeed", "with space", "back\\slash",
                                         "dq\"uote", "bad\xff byte", "plain-name"));
