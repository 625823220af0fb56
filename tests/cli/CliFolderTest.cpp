// Two folders on the command line: the tool's lines against GNU diff's on trees built here, and a
// recursive unified diff held to what matters about it: patch turns folder 1 into folder 2.

#include "TCliProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder readable by every user, removed with its contents at the end.
class TTreeFolder {
public:
    // mkdtemp makes the folder readable by its owner only; the rights are widened to rwxr-xr-x so
    // that the test that runs the tool as nobody can still enter the base folder.
    TTreeFolder() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-folders-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a test folder");
        FPath = pattern;
        fs::permissions(FPath, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    // Owner rights are given back to every entry before removal, because some tests take all
    // rights from a folder or file and remove_all could not list such a folder otherwise. Links
    // are skipped because fs::permissions follows them, and most links here dangle. A directory is
    // visited before the iterator descends into it, so its rights are back by then. Errors are
    // swallowed so that the destructor never throws.
    ~TTreeFolder() {
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(FPath, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored))
            if (!it->is_symlink())
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(FPath, ignored);
    }
    // Copies are deleted because two owners would each remove the same folder.
    TTreeFolder(const TTreeFolder&) = delete;
    TTreeFolder& operator=(const TTreeFolder&) = delete;

    // Gives a plain string, so the result can go straight into argument vectors as well as into
    // filesystem calls.
    std::string operator/(const std::string& relative) const { return FPath + "/" + relative; }
    const std::string& Path() const { return FPath; }

    // Writes in binary mode, so the bytes land exactly as given, with no newline translation. The
    // parent folder must already exist, because the stream does not create it.
    void File(const std::string& relative, const std::string& bytes) const {
        std::ofstream(*this / relative, std::ios::binary) << bytes;
    }
    // Missing parent folders are made too, so "a/keep/deep" needs one call.
    void Folder(const std::string& relative) const { fs::create_directories(*this / relative); }
    // The target is stored as given and is not checked, so "target0" and "target1" below make
    // dangling links, which compare by their target text alone.
    void Link(const std::string& relative, const std::string& target) const {
        fs::create_symlink(target, *this / relative);
    }

private:
    std::string FPath;
};

// Names that a shell or a careless split would break, and bytes that are not UTF-8.
const std::vector<std::string> Names = {"plain", "with space", "semi;colon", "caf\xe9",
                                        "Upper", "z-last",     "a.b",        "\xff\xfe"};

// Fills a/ and b/ with a random mix of equal, changed, one-sided and clashing entries.
void Generate(const TTreeFolder& base, std::mt19937& random, const std::string& relative,
              int depth) {
    // Gives a value in [0, n) by taking the generator's output modulo n; n must be positive.
    const auto pick = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    // The seed fixes every draw, so a failing parameter rebuilds the same tree on each run.
    for (const std::string& name : Names) {
        const std::string path = relative.empty() ? name : relative + "/" + name;
        const std::string a = "a/" + path;
        const std::string b = "b/" + path;
        // Drawn on every pass, whichever case follows, so the sequence of draws depends only on
        // the seed and the earlier choices.
        const std::string text = "line " + std::to_string(pick(1000)) + "\n";
        // Below depth 2, both 7 and 8 fall to the default case and recurse, a chance of 2 in 9.
        // From depth 2 only cases 0 to 6 exist, so the trees are at most three levels deep.
        switch (pick(depth < 2 ? 9 : 7)) {
        case 0: // the same file
            base.File(a, text);
            base.File(b, text);
            break;
        case 1: // same size, other bytes
            base.File(a, text);
            base.File(b, std::string(text.size() - 1, 'x') + "\n");
            break;
        case 2: // only on one side
            base.File(pick(2) ? a : b, text);
            break;
        case 3: { // a file against a folder of the same name
            const bool fileInA = pick(2) == 0;
            base.File(fileInA ? a : b, text);
            base.Folder(fileInA ? b : a);
            break;
        }
        case 4: // links: equal, different, and one against a file
            // Both links are equal only when the two draws pick the same digit. One time in three,
            // b gets a regular file instead, which clashes with a's link.
            base.Link(a, "target" + std::to_string(pick(2)));
            if (pick(3) == 0)
                base.File(b, text);
            else
                base.Link(b, "target" + std::to_string(pick(2)));
            break;
        case 5: // an empty folder on one or both sides
            base.Folder(a);
            // Half the time the folder exists on both sides and is empty in both; otherwise it is
            // only in a.
            if (pick(2))
                base.Folder(b);
            break;
        case 6: // files of different sizes
            base.File(a, text);
            base.File(b, text + text);
            break;
        default: // folders on both sides, filled the same way
            base.Folder(a);
            base.Folder(b);
            // Both folders exist before the call, so the recursive File calls have their parent
            // folders.
            Generate(base, random, path, depth + 1);
            break;
        }
    }
}

struct TRun {
    std::string Out;
    int Status;
};

// Both tools are started through env -C inside the base folder and get the same relative operands,
// so the names they print can be compared byte for byte.
TRun RunIn(const std::string& folder, const std::vector<std::string>& argv) {
    // Relative operands, so that the printed names are the same for both tools.
    std::vector<std::string> inFolder = {"/usr/bin/env", "-C", folder};
    inFolder.insert(inFolder.end(), argv.begin(), argv.end());
    const TCliResult result = TCliProcess::RunProgram(inFolder);
    return {result.Out, result.Status};
}

// The parameter is the generator's seed.
class CliFolderTest : public testing::TestWithParam<unsigned> {};

TEST_P(CliFolderTest, BriefRecursiveLinesAreDiffsLines) {
    TTreeFolder base;
    base.Folder("a");
    base.Folder("b");
    std::mt19937 random(GetParam());
    Generate(base, random, "", 0);
    // --no-dereference makes diff compare links as links rather than their targets. The trailing
    // slash on "b/" checks that the tool joins names the way diff does.
    const TRun diff = RunIn(base.Path(), {"/usr/bin/diff", "-rq", "--no-dereference", "a", "b/"});
    const TRun ours = RunIn(base.Path(), {TCliProcess::ToolPath(), "-rq", "a", "b/"});
    // A seed that produced no difference at all would make the comparison below prove nothing.
    ASSERT_FALSE(diff.Out.empty());
    EXPECT_EQ(ours.Out, diff.Out);
    EXPECT_EQ(ours.Status, diff.Status);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CliFolderTest, testing::Values(1u, 2u, 3u, 4u));

// Without -r, a folder in both trees is one line and is not opened, so sub/x's differing byte is
// never seen and the status is 0.
TEST(CliFolders, WithoutRecursionCommonFoldersAreNamedAsDiffNamesThem) {
    TTreeFolder base;
    base.Folder("a/sub");
    base.Folder("b/sub");
    base.File("a/sub/x", "1");
    base.File("b/sub/x", "2");
    base.File("a/f", "same\n");
    base.File("b/f", "same\n");
    const TRun diff = RunIn(base.Path(), {"/usr/bin/diff", "-q", "a", "b"});
    const TRun ours = RunIn(base.Path(), {TCliProcess::ToolPath(), "-q", "a", "b"});
    EXPECT_EQ(ours.Out, "Common subdirectories: a/sub and b/sub\n");
    EXPECT_EQ(ours.Out, diff.Out);
    EXPECT_EQ(ours.Status, 0);
}

// Each "up" link points back to its parent, so following links loops. The loop must be one line on
// standard error and status 2, while the rest, including d/f, is still compared exactly as diff
// compares it.
TEST(CliFolders, FollowedLinksReportALoopAsTroubleAndGoOn) {
    TTreeFolder base;
    for (const std::string side : {"a", "b"}) {
        base.Folder(side + "/d");
        base.Link(side + "/d/up", "..");
        base.File(side + "/d/f", side);
    }
    const TRun diff = RunIn(base.Path(), {"/usr/bin/diff", "-rq", "a", "b"});
    const TCliResult ours =
        TCliProcess::RunProgram({"/usr/bin/env", "-C", base.Path(), TCliProcess::ToolPath(), "-rq",
                                 "--dereference", "a", "b"});
    EXPECT_EQ(ours.Out, diff.Out);
    EXPECT_EQ(ours.Status, 2);
    EXPECT_EQ(ours.Err, "vantreldiff-cli: a/d/up: recursive directory loop\n");
}

// A folder against a file compares the file of the same name inside the folder, here a/f against
// f. --only prints only the changed lines, "< one" and "> two", and status 1.
TEST(CliFolders, AFolderAndAFileCompareTheFileOfThatNameInside) {
    TTreeFolder base;
    base.Folder("a");
    base.File("a/f", "one\n");
    base.File("f", "two\n");
    const TCliResult result = TCliProcess::RunProgram(
        {"/usr/bin/env", "-C", base.Path(), TCliProcess::ToolPath(), "--only", "a", "f"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "< one\n> two\n");
}

// g is equal, so it prints nothing. The differing pair gets a header line naming the tool and both
// paths before its lines. A one-sided entry gets an "Only in" line.
TEST(CliFolders, WithoutBriefEachDifferingPairFollowsItsHeader) {
    TTreeFolder base;
    base.Folder("a");
    base.Folder("b");
    base.File("a/f", "one\n");
    base.File("b/f", "two\n");
    base.File("a/g", "same\n");
    base.File("b/g", "same\n");
    base.File("b/new", "x\n");
    const TRun ours = RunIn(base.Path(), {TCliProcess::ToolPath(), "-r", "--only", "a", "b"});
    EXPECT_EQ(ours.Out, "vantreldiff-cli a/f b/f\n< one\n> two\nOnly in b: new\n");
    EXPECT_EQ(ours.Status, 1);
}

// Entries are listed in byte order of their paths, so the non-ASCII name comes last. That name is
// the byte 0xE9 on disk and comes out as the UTF-8 é. The 4096 expected for each folder is the
// size the test's file system gives a folder. sub counts as different because a file inside it
// differs. A file in one tree only has null for the other size.
TEST(CliFolders, JsonListsEveryEntryWithStateAndSizes) {
    TTreeFolder base;
    base.Folder("a/sub");
    base.Folder("b/sub");
    base.File("a/sub/x", "12");
    base.File("b/sub/x", "123");
    base.File("a/only", "");
    base.File("b/\xe9", "");
    base.File("a/\xe9", "");
    const TRun ours = RunIn(base.Path(), {TCliProcess::ToolPath(), "-r", "--json", "a", "b"});
    EXPECT_EQ(ours.Status, 1);
    const std::string expected =
        "{\"entries\": [\n"
        "{\"path\": \"only\", \"state\": \"only1\", \"size1\": 0, \"size2\": null},\n"
        "{\"path\": \"sub\", \"state\": \"different\", \"size1\": 4096, \"size2\": 4096},\n"
        "{\"path\": \"sub/x\", \"state\": \"different\", \"size1\": 2, \"size2\": 3},\n"
        "{\"path\": \"\xc3\xa9\", \"state\": \"same\", \"size1\": 0, \"size2\": 0}\n"
        "]}\n";
    EXPECT_EQ(ours.Out, expected);
}

// Rights only matter to a user without them, so the tool runs as nobody here.
TEST(CliFolders, UnreadableEntriesAreTroubleAndTheRestIsStillCompared) {
    // Only root can switch to nobody, and rights only stop a user who lacks them.
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    TTreeFolder base;
    for (const std::string side : {"a", "b"}) {
        base.Folder(side + "/closed");
        base.File(side + "/closed/x", "x");
        base.File(side + "/secret", "s");
        base.File(side + "/z", side);
    }
    // Nobody can neither list a/closed nor read b/secret. Each of these is expected as one error
    // line, while z is still compared and reported. Status 2 takes precedence over the difference
    // in z.
    fs::permissions(base / "a/closed", fs::perms::none);
    fs::permissions(base / "b/secret", fs::perms::none);
    // setpriv sets the real and effective user and group, drops the supplementary groups, and then
    // runs env -C inside the base folder.
    const std::vector<std::string> asNobody = {"/usr/bin/setpriv", "--reuid=nobody",
                                               "--regid=nogroup",  "--clear-groups",
                                               "/usr/bin/env",     "-C",
                                               base.Path()};
    std::vector<std::string> diffArgs = asNobody;
    diffArgs.insert(diffArgs.end(), {"/usr/bin/diff", "-rq", "a", "b"});
    std::vector<std::string> ourArgs = asNobody;
    ourArgs.insert(ourArgs.end(), {TCliProcess::ToolPath(), "-rq", "a", "b"});
    const TCliResult diff = TCliProcess::RunProgram(diffArgs);
    const TCliResult ours = TCliProcess::RunProgram(ourArgs);
    EXPECT_EQ(ours.Out, "Files a/z and b/z differ\n");
    EXPECT_EQ(ours.Out, diff.Out);
    EXPECT_EQ(ours.Status, 2);
    EXPECT_EQ(ours.Err, "vantreldiff-cli: a/closed: Permission denied\n"
                        "vantreldiff-cli: b/secret: Permission denied\n");
}

// The tool with -ru against GNU diff -ruN (one-sided files against nothing either way); then the
// output applied with patch -p1 inside a copy of folder 1 must give folder 2 exactly.
TEST(CliFolderPatch, RecursiveUnifiedIsDiffRuNAndPatchRebuildsFolder2) {
    // The tree covers a changed file, an unchanged deep file, a file deleted and one added in a
    // deep folder, a last line without a newline, a file emptied, two empty files, whole folders
    // on one side only, and a name that is not UTF-8.
    TTreeFolder base;
    base.Folder("a/keep/deep");
    base.Folder("b/keep/deep");
    base.File("a/changed", "one\ntwo\nthree\n");
    base.File("b/changed", "one\nTWO\nthree\nfour\n");
    base.File("a/keep/deep/same", "same\n");
    base.File("b/keep/deep/same", "same\n");
    base.File("a/keep/deep/deleted", "gone\n");
    base.File("b/keep/deep/added", "new\n");
    base.File("a/no newline", "last");
    base.File("b/no newline", "last line");
    base.File("a/emptied", "text\n");
    base.File("b/emptied", "");
    base.File("a/empty", "");
    base.File("b/empty", "");
    base.Folder("a/old/inner");
    base.File("a/old/inner/x", "x\n");
    base.Folder("b/new/inner");
    base.File("b/new/inner/y", "y\n");
    base.File("a/caf\xe9", "1\n");
    base.File("b/caf\xe9", "2\n");

    const TRun diff = RunIn(base.Path(), {"/usr/bin/diff", "-ruN", "a", "b"});
    // Without -N the tool must still write one-sided files against nothing, as diff -N does, or
    // patch could not add or delete them.
    const TRun ours = RunIn(base.Path(), {TCliProcess::ToolPath(), "-ru", "a", "b"});
    EXPECT_EQ(ours.Out, diff.Out);
    EXPECT_EQ(ours.Status, 1);

    // patch -p1 strips the leading "a/" or "b/" from each header path, so the patch applies inside
    // the copy. An empty recursive diff of the copy against b afterwards proves that the patch
    // rebuilt folder 2.
    fs::copy(base / "a", base / "patched", fs::copy_options::recursive);
    std::ofstream(base / "out.patch", std::ios::binary) << ours.Out;
    const TCliResult patch = TCliProcess::RunProgram(
        {"/usr/bin/patch", "-p1", "-s", "-d", base / "patched", "-i", base / "out.patch"});
    ASSERT_EQ(patch.Status, 0) << patch.Out << patch.Err;
    const TRun check = RunIn(base.Path(), {"/usr/bin/diff", "-r", "patched", "b"});
    EXPECT_EQ(check.Out, "");
    EXPECT_EQ(check.Status, 0);
}

// Entries a patch cannot carry come out as diff -ruN writes them: an empty file on one side shows
// no difference, special files are named, binary pairs are named once; names that need it are
// quoted in the header lines; -U and the ignore options are named on each pair's header line.
TEST(CliFolderPatch, EntriesAPatchCannotCarryAreWrittenAsDiffWritesThem) {
    TTreeFolder base;
    base.Folder("a");
    base.Folder("b/only/inner");
    base.File("a/empty only", "");
    ASSERT_EQ(::mkfifo((base / "b/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((base / "b/only/inner/pipe").c_str(), 0600), 0);
    // A NUL byte marks a file as binary. The two pairs differ only in their last byte, so the
    // files are named as differing and no hunk is written.
    base.File("a/binary", std::string(300, '\0') + "1");
    base.File("b/binary", std::string(300, '\0') + "2");
    base.File("b/binary only", std::string(300, '\0'));
    base.File("a/with space", "1\n2\n3\n4\n5\n6\n7\n");
    base.File("b/with space", "1\n2\n3\n4 \nfive\n6\n7\n");

    const TRun diff = RunIn(base.Path(), {"/usr/bin/diff", "-ruN", "a", "b"});
    const TRun ours = RunIn(base.Path(), {TCliProcess::ToolPath(), "-ruN", "a", "b"});
    EXPECT_EQ(ours.Out, diff.Out);
    EXPECT_EQ(ours.Status, diff.Status);
    EXPECT_NE(ours.Out.find("diff -ruN \"a/with space\" \"b/with space\"\n"), std::string::npos);

    const TRun diffU = RunIn(base.Path(), {"/usr/bin/diff", "-rNw", "-U1", "a", "b"});
    // The tool is given -U and its count as two arguments. The header line must still spell them
    // -U1, after the bundled letters, which include the N the tool adds.
    const TRun oursU = RunIn(base.Path(), {TCliProcess::ToolPath(), "-rw", "-U", "1", "a", "b"});
    EXPECT_EQ(oursU.Out, diffU.Out);
    EXPECT_NE(oursU.Out.find("diff -rNw -U1 "), std::string::npos);
}

// Text files whose bytes differ count as the same when they are equal under the ignore options,
// in -rq's lines, in -ru's output and in the exit status, as with diff given the same options.
struct TIgnoreCase {
    std::string Name;
    std::vector<std::string> Ours; // our options
    std::string Diff;              // GNU diff's letters for the same meaning
    std::string File1;
    std::string File2;
    bool Same;
};

// Lets Google Test name a failing case by its Name instead of printing every field.
void PrintTo(const TIgnoreCase& c, std::ostream* os) {
    *os << c.Name;
}

class CliFolderIgnoring : public testing::TestWithParam<TIgnoreCase> {};

TEST_P(CliFolderIgnoring, PairsEqualUnderTheOptionsAreTheSame) {
    const TIgnoreCase& c = GetParam();
    TTreeFolder base;
    base.Folder("a/sub");
    base.Folder("b/sub");
    base.File("a/sub/f", c.File1);
    base.File("b/sub/f", c.File2);
    // Each case is checked both in brief and in unified output, since the rule must hold for both.
    for (const std::string format : {"-rq", "-ru"}) {
        std::vector<std::string> ours = {TCliProcess::ToolPath(), format};
        ours.insert(ours.end(), c.Ours.begin(), c.Ours.end());
        ours.insert(ours.end(), {"a", "b"});
        // Bundled as the header line bundles them.
        const std::vector<std::string> diff = {"/usr/bin/diff", format + "N" + c.Diff, "a", "b"};
        const TRun oursRun = RunIn(base.Path(), ours);
        const TRun diffRun = RunIn(base.Path(), diff);
        EXPECT_EQ(oursRun.Out, diffRun.Out) << format;
        EXPECT_EQ(oursRun.Status, c.Same ? 0 : 1) << format;
        // Same means that nothing is printed and the status is 0. Otherwise the status must be 1
        // and some output must appear.
        EXPECT_EQ(oursRun.Out.empty(), c.Same) << format;
    }
}

// 200 NUL bytes make the content binary. The "BinaryByItsBytes" case adds one space, which -w
// would ignore in text, so the pair must still differ.
const std::string Binary = std::string(200, '\0') + "a b\n";

INSTANTIATE_TEST_SUITE_P(
    Options, CliFolderIgnoring,
    testing::Values(
        TIgnoreCase{"AllSpace", {"-w"}, "w", "a b\tc\n", "abc\n", true},
        TIgnoreCase{"AllSpaceKeepsCase", {"-w"}, "w", "a b\n", "AB\n", false},
        TIgnoreCase{"SpaceChange", {"--ignore-space-change"}, "b", "a  b \n", "a b\n", true},
        TIgnoreCase{
            "SpaceChangeKeepsASpace", {"--ignore-space-change"}, "b", "a b\n", "ab\n", false},
        TIgnoreCase{"TrailingSpace", {"-Z"}, "Z", "x \t\ny\n", "x\ny\n", true},
        TIgnoreCase{"Case", {"-i"}, "i", "Hello\n", "hELLO\n", true},
        TIgnoreCase{"BlankLines", {"-B"}, "B", "a\n\nb\n\n", "a\nb\n", true},
        TIgnoreCase{"BlankLinesNotText", {"-B"}, "B", "a\n\nb\n", "a\nc\n", false},
        TIgnoreCase{"TwoOptions", {"-w", "-i"}, "wi", "A B\n", "ab\n", true},
        TIgnoreCase{"WithoutOptionsBytesCount", {}, "", "a\n", "a \n", false},
        TIgnoreCase{"BinaryByItsBytes", {"-w"}, "w", Binary, Binary + " ", false}),
    [](const testing::TestParamInfo<TIgnoreCase>& row) { return row.param.Name; });

// Under -i and --ignore-space-change, "A  b" equals "a b", so the state is same. The sizes, 5 and
// 4, stay those of the bytes on disk, and the "ignoring" field names both options in words.
TEST(CliFolders, JsonSaysWhatIsIgnoredAndListsPairsEqualUnderItAsSame) {
    TTreeFolder base;
    base.Folder("a");
    base.Folder("b");
    base.File("a/f", "A  b\n");
    base.File("b/f", "a b\n");
    const TRun ours = RunIn(base.Path(), {TCliProcess::ToolPath(), "-r", "--json", "-i",
                                          "--ignore-space-change", "a", "b"});
    EXPECT_EQ(ours.Out, "{\"ignoring\": \"changes in white space and case\", \"entries\": [\n"
                        "{\"path\": \"f\", \"state\": \"same\", \"size1\": 5, \"size2\": 4}\n"
                        "]}\n");
    EXPECT_EQ(ours.Status, 0);
}

} // namespace
