/*
 * Tests TKELFileDiff, which compares two files by lines or, in binary mode, as hex or decimal
 * dumps. Its results are nine lists: the combined list and the two side lists, each of these three
 * with a context list and a differences-only list. RowsOf flattens a list into text plus TLineInfo
 * (kind, block and two line numbers) so whole lists compare with EXPECT_EQ. The cases cover empty
 * files, line ends, errors for unreadable or oversized files, cancelling through OnPump, streams,
 * binary dumps, word-document names and comparison options. A randomized test then checks the
 * lists against line-by-line reference builders.
 */
#include "TKELFileDiff.h"

#include "EngineError.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using K = TLineKind;

// One row of a result list, made of its text and its info; the defaulted == compares both.
struct TRow {
    std::string Text;
    TLineInfo Info;
    friend bool operator==(const TRow&, const TRow&) = default;
};
using TRows = std::vector<TRow>;

std::ostream& operator<<(std::ostream& out, const TRow& r) {
    return out << "{\"" << r.Text << "\", " << LineKindName(r.Info.Kind) << ", " << r.Info.Block
               << ", " << r.Info.LineNo << ", " << r.Info.LineNo2 << "}";
}

// Each text is copied into its own std::string at once, so no row refers to scratch or to the list
// after the loop.
TRows RowsOf(const TResultList& list) {
    TRows rows;
    std::string scratch;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        rows.push_back({std::string(list.Text(i, scratch)), list.Info(i)});
    return rows;
}

// A newline follows every line, the last one included.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* line : lines)
        s += std::string(line) + "\n";
    return s;
}

// Two empty files compare successfully: HasResult is true, yet all nine lists are empty.
TEST(TKELFileDiff, TwoEmptyFilesGiveEmptyLists) {
    TTestFolder folder;
    TKELFileDiff diff;
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", ""), folder.Write("b", "")));
    EXPECT_TRUE(diff.HasResult());
    for (const TResultList* list :
         {&diff.Diff(), &diff.DiffContext(), &diff.DiffOnly(), &diff.Diff1(), &diff.Diff2(),
          &diff.Diff1Context(), &diff.Diff2Context(), &diff.Diff1Only(), &diff.Diff2Only()})
        EXPECT_EQ(list->Count(), 0);
}

// A missing line break at the end of file 1 is no difference. Both lines are Same and carry both
// line numbers, and the difference lists stay empty.
TEST(TKELFileDiff, FinalLineBreakMakesNoDifference) {
    TTestFolder folder;
    TKELFileDiff diff;
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", "a\nb"), folder.Write("b", "a\nb\n")));
    EXPECT_EQ(RowsOf(diff.Diff()),
              (TRows{{"a", {K::lkSame, 0, 1, 1}}, {"b", {K::lkSame, 0, 2, 2}}}));
    EXPECT_EQ(diff.DiffOnly().Count(), 0);
    EXPECT_EQ(diff.Diff1Only().Count(), 0);
}

// X1/X2 against Y1/Y2 form Changed block 1, and the extra Y3 becomes Only2 in a block of its own,
// block 2. Side 1 gets an empty lkOnly2 row opposite Y3, so both side lists keep the same five
// rows.
TEST(TKELFileDiff, ReplaceFollowedByInsertBuildsAllLists) {
    TTestFolder folder;
    TKELFileDiff diff;
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", Lines({"A", "X1", "X2", "B"})),
                                  folder.Write("b", Lines({"A", "Y1", "Y2", "Y3", "B"}))));
    // In a side list LineNo is that file's line number and LineNo2 stays 0; a row with no line of
    // its own has 0.
    EXPECT_EQ(RowsOf(diff.Diff1()), (TRows{{"A", {K::lkSame, 0, 1, 0}},
                                           {"X1", {K::lkChanged, 1, 2, 0}},
                                           {"X2", {K::lkChanged, 1, 3, 0}},
                                           {"", {K::lkOnly2, 2, 0, 0}},
                                           {"B", {K::lkSame, 0, 4, 0}}}));
    EXPECT_EQ(RowsOf(diff.Diff2()), (TRows{{"A", {K::lkSame, 0, 1, 0}},
                                           {"Y1", {K::lkChanged, 1, 2, 0}},
                                           {"Y2", {K::lkChanged, 1, 3, 0}},
                                           {"Y3", {K::lkOnly2, 2, 4, 0}},
                                           {"B", {K::lkSame, 0, 5, 0}}}));
    // Same rows carry both numbers; within a Changed block all of side 1's rows come first, with
    // LineNo only, then side 2's, with LineNo2 only.
    EXPECT_EQ(RowsOf(diff.Diff()), (TRows{{"A", {K::lkSame, 0, 1, 1}},
                                          {"X1", {K::lkChanged, 1, 2, 0}},
                                          {"X2", {K::lkChanged, 1, 3, 0}},
                                          {"Y1", {K::lkChanged, 1, 0, 2}},
                                          {"Y2", {K::lkChanged, 1, 0, 3}},
                                          {"Y3", {K::lkOnly2, 2, 0, 4}},
                                          {"B", {K::lkSame, 0, 4, 5}}}));
    // An Only list puts the side's own line number into both fields, e.g. Y3 is {4, 4}.
    EXPECT_EQ(RowsOf(diff.Diff2Only()), (TRows{{"Y1", {K::lkChanged, 1, 2, 2}},
                                               {"Y2", {K::lkChanged, 1, 3, 3}},
                                               {"Y3", {K::lkOnly2, 2, 4, 4}}}));
}

// With one context line, the context list keeps one Same line before the change and one after it,
// "c" and "e". DiffOnly keeps only the changed pair.
TEST(TKELFileDiff, ContextAndOnlyListsAroundOneChangedLine) {
    TTestFolder folder;
    TKELFileDiff diff;
    diff.SetContextLines(1);
    ASSERT_TRUE(
        diff.CompareFiles(folder.Write("a", Lines({"a", "b", "c", "d", "e", "f", "g", "h"})),
                          folder.Write("b", Lines({"a", "b", "c", "D", "e", "f", "g", "h"}))));
    EXPECT_EQ(RowsOf(diff.DiffContext()), (TRows{{"c", {K::lkSame, 0, 3, 3}},
                                                 {"d", {K::lkChanged, 1, 4, 0}},
                                                 {"D", {K::lkChanged, 1, 0, 4}},
                                                 {"e", {K::lkSame, 0, 5, 5}}}));
    EXPECT_EQ(RowsOf(diff.DiffOnly()),
              (TRows{{"d", {K::lkChanged, 1, 4, 0}}, {"D", {K::lkChanged, 1, 0, 4}}}));
}

// Two changes six lines apart: one context line keeps them apart (the lines between are left out),
// three context lines join them. Row 0 never follows a gap, even when the list leaves out lines
// before it; a full list has none.
TEST(TKELFileDiff, ContextAndOnlyListsRecordWhereTheyLeaveLinesOut) {
    TTestFolder folder;
    const std::string first = Lines({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    const std::string second = Lines({"a", "B", "c", "d", "e", "f", "g", "H", "i", "j"});
    const std::vector<std::int32_t> none;
    TKELFileDiff diff;
    diff.SetContextLines(1);
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", first), folder.Write("b", second)));
    // A full list leaves nothing out, so it has no gap rows.
    EXPECT_EQ(diff.Diff().GapRows(), none);
    EXPECT_EQ(diff.Diff1().GapRows(), none);
    // Combined context rows: a b B c | g h H i.
    EXPECT_EQ(diff.DiffContext().GapRows(), (std::vector<std::int32_t>{4}));
    // Side context rows: a b c | g h i.
    EXPECT_EQ(diff.Diff1Context().GapRows(), (std::vector<std::int32_t>{3}));
    // A gap row is the first row after lines that were left out, so index 3 here is "g".
    EXPECT_EQ(diff.Diff2Context().GapRows(), (std::vector<std::int32_t>{3}));
    // Differences only: b B | h H, and b | h on the sides.
    EXPECT_EQ(diff.DiffOnly().GapRows(), (std::vector<std::int32_t>{2}));
    // In the Diff1Only rows b | h the gap falls before row 1, "h".
    EXPECT_EQ(diff.Diff1Only().GapRows(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(diff.Diff2Only().GapRows(), (std::vector<std::int32_t>{1}));

    // Three lines of context after "b" reach "e", and three lines before "H" reach "e" as well, so
    // the two stretches meet and no gap remains. DiffOnly holds no Same lines, so its gap stays at
    // row 2.
    TKELFileDiff wide;
    wide.SetContextLines(3);
    ASSERT_TRUE(wide.CompareFiles(folder.Write("c", first), folder.Write("d", second)));
    EXPECT_EQ(wide.DiffContext().GapRows(), none);
    EXPECT_EQ(wide.DiffOnly().GapRows(), (std::vector<std::int32_t>{2}));
}

// 2147483647 is the largest int32 value. The context list is expected to equal the full list, so
// adding the context to a row index must not wrap.
TEST(TKELFileDiff, HugeContextKeepsEveryLine) {
    TTestFolder folder;
    TKELFileDiff diff;
    diff.SetContextLines(2147483647);
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", Lines({"a", "b", "c"})),
                                  folder.Write("b", Lines({"a", "B", "c"}))));
    EXPECT_EQ(RowsOf(diff.DiffContext()), RowsOf(diff.Diff()));
}

// A line only in file 1 leaves side 2 an empty lkOnly1 row numbered 0, and Diff2Only keeps that
// row as well.
TEST(TKELFileDiff, DeletedLineFacesAnEmptyPartner) {
    TTestFolder folder;
    TKELFileDiff diff;
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", Lines({"a", "gone", "b"})),
                                  folder.Write("b", Lines({"a", "b"}))));
    EXPECT_EQ(RowsOf(diff.Diff2()), (TRows{{"a", {K::lkSame, 0, 1, 0}},
                                           {"", {K::lkOnly1, 1, 0, 0}},
                                           {"b", {K::lkSame, 0, 2, 0}}}));
    EXPECT_EQ(RowsOf(diff.Diff2Only()), (TRows{{"", {K::lkOnly1, 1, 0, 0}}}));
}

// "does not exist" only for a file that is not there; otherwise what the system said.
TEST(TKELFileDiff, AFileThatCannotBeReadIsAnErrorNamingIt) {
    TTestFolder folder;
    const std::string present = folder.Write("a", "x\n");
    const std::string loop = folder.Path() + "/loop";
    // A symbolic link that points to itself makes opening it fail with the system's loop error.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const struct {
        std::string Name;
        std::string Message;
    } cases[] = {
        {folder.Path() + "/none", "File \"" + folder.Path() + "/none\" does not exist"},
        {folder.Path(), "File \"" + folder.Path() + "\" is a folder"},
        {loop, "Cannot open file \"" + loop + "\": Too many levels of symbolic links"},
        {present + "/x", "Cannot open file \"" + present + "/x\": Not a directory"},
    };
    // The name given to the constructor prefixes every message as "TKELFileDiff(Diff): ".
    TKELFileDiff diff("Diff");
    for (const auto& c : cases) {
        try {
            diff.CompareFiles(present, c.Name);
            ADD_FAILURE() << c.Name;
        } catch (const TEngineError& e) {
            EXPECT_EQ(std::string(e.what()), "TKELFileDiff(Diff): " + c.Message);
        }
        // HasResult stays false after each throw, whichever case ran before it.
        EXPECT_FALSE(diff.HasResult());
    }
}

// In binary mode File1 counts one line per byte (see the loading test), so MaxLines + 1 bytes is
// over the limit. A TEngineError naming the file is expected, and ftruncate gives the file its
// size without writing any data.
TEST(TKELFileDiff, TooManyBytesIsRefusedBeforeAnyWork) {
    TTestFolder folder;
    const std::string big = folder.Path() + "/big.bin";
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, TKELFileDiff::MaxLines + 1), 0); // sparse: costs no disk
    ::close(fd);
    TKELFileDiff diff;
    diff.SetDiffMode(TDiffMode::dmBinary);
    try {
        diff.CompareFiles(big, folder.Write("small", "x"));
        FAIL();
    } catch (const TEngineError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(big), std::string::npos) << message;
        EXPECT_NE(message.find("16,777,215"), std::string::npos) << message;
    }
}

// MaxLines + 1 newline characters make more lines than allowed. The comparison throws rather than
// comparing only the first MaxLines lines, and it leaves no result.
TEST(TKELFileDiff, TooManyLinesIsAnErrorNotATruncation) {
    TTestFolder folder;
    const std::string many =
        folder.Write("many.txt", std::string(TKELFileDiff::MaxLines + 1, '\n'));
    TKELFileDiff diff;
    EXPECT_THROW(diff.CompareFiles(many, folder.Write("b", "x\n")), TEngineError);
    EXPECT_FALSE(diff.HasResult());
}

// Cancels the comparison from inside the engine's first pump, as Escape does in the window.
TEST(TKELFileDiff, CancelledComparisonReturnsFalseWithEmptyLists) {
    TTestFolder folder;
    TKELFileDiff diff;
    int pumps = 0;
    // Cancel called from inside OnPump makes CompareFiles return false; exactly one pump is
    // expected, so the cancel is honoured at the first chance.
    diff.OnPump = [&] {
        ++pumps;
        diff.Cancel();
    };
    EXPECT_FALSE(diff.CompareFiles(folder.Write("a", Lines({"1", "2", "3"})),
                                   folder.Write("b", Lines({"4", "5", "6"}))));
    EXPECT_EQ(pumps, 1);
    // A cancelled comparison leaves no result and empty lists.
    EXPECT_FALSE(diff.HasResult());
    EXPECT_EQ(diff.Diff().Count(), 0);
    EXPECT_EQ(diff.Diff1().Count(), 0);
}

// Escape while two large files are loaded: the cancel is kept and ends the comparison, on every
// route the lines take. The files are the same, so that only their loading calls the pump.
struct TLoadingCase {
    // Name labels the case in SCOPED_TRACE; LineEnd ends every generated line; IgnoreCase sends
    // the lines through option handling; Mode picks text or binary.
    const char* Name;
    const char* LineEnd;
    bool IgnoreCase;
    TDiffMode Mode;
};

TEST(TKELFileDiff, CancelWhileLoadingLargeFilesStopsTheComparison) {
    TTestFolder folder;
    // The four routes are plain LF lines, CRLF lines, lines compared under IgnoreCase, and binary
    // mode, where File1 holds one row per byte.
    const TLoadingCase cases[] = {
        {"plain text", "\n", false, TDiffMode::dmAuto},
        {"text with CRs", "\r\n", false, TDiffMode::dmAuto},
        {"text coded through options", "\n", true, TDiffMode::dmAuto},
        {"bytes", "\n", false, TDiffMode::dmBinary},
    };
    for (const TLoadingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string text;
        // Large enough that loading pumps; equal files mean the comparison itself has nothing to
        // pump for.
        constexpr int lines = 200000; // about 3 MB
        for (int i = 0; i < lines; ++i)
            text += "line number " + std::to_string(i) + c.LineEnd;
        const std::string name1 = folder.Write("a.txt", text);
        const std::string name2 = folder.Write("b.txt", text);
        TKELFileDiff diff;
        TCompareOptions options;
        options.IgnoreCase = c.IgnoreCase;
        diff.SetCompareOptions(options);
        diff.SetDiffMode(c.Mode);
        int pumps = 0;
        diff.OnPump = [&] {
            ++pumps;
            diff.Cancel();
        };
        EXPECT_FALSE(diff.CompareFiles(name1, name2));
        EXPECT_EQ(pumps, 1) << "the first call stops the loading";
        EXPECT_FALSE(diff.HasResult());
        EXPECT_EQ(diff.Diff().Count(), 0);

        // The cancel is gone with the comparison it stopped.
        diff.OnPump = nullptr;
        // With OnPump cleared, a second comparison on the same object succeeds.
        ASSERT_TRUE(diff.CompareFiles(name1, name2));
        EXPECT_TRUE(diff.DiffOnly().Empty());
        // Binary mode counts one line per byte of text; the text modes count the 200000 lines.
        EXPECT_EQ(diff.File1().Count(),
                  c.Mode == TDiffMode::dmBinary ? static_cast<std::int32_t>(text.size()) : lines);
    }
}

// Streams: pipes, devices and /proc files are read to their end, whatever size they report.

TEST(TKELFileDiffStreams, FifoProcAndDevNullAreReadToTheirEnd) {
    TTestFolder folder;
    const std::string fifo = folder.Path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening the fifo for writing blocks until CompareFiles opens it for reading. The writer
    // sends two lines and closes, which gives the reader its end of file.
    std::thread writer([&fifo] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::string text = Lines({"a", "b"});
        if (fd >= 0 && ::write(fd, text.data(), text.size()) > 0)
            ::close(fd);
    });
    TKELFileDiff diff;
    const bool done = diff.CompareFiles(fifo, folder.Write("ab", Lines({"a", "c"})));
    // The thread is joined before any assertion, so it never outlives the test even when done is
    // false.
    writer.join();
    ASSERT_TRUE(done);
    // "a b" against "a c" gives the b and c rows in DiffOnly, and file 1's two lines were read in
    // full.
    EXPECT_EQ(diff.DiffOnly().Count(), 2);
    EXPECT_EQ(diff.File1().Count(), 2);

    // A /proc file reports a size of 0 yet holds text; against the empty /dev/null, each of its
    // lines is only in file 1.
    ASSERT_TRUE(diff.CompareFiles("/proc/self/status", "/dev/null"));
    EXPECT_GT(diff.Diff1Only().Count(), 3) << "the /proc file's lines are all only in file 1";
    ASSERT_TRUE(diff.CompareFiles("/dev/null", folder.Write("empty", "")));
    EXPECT_TRUE(diff.DiffOnly().Empty());
}

// A writer that never finishes: Escape (Cancel from the pump) ends the read.
TEST(TKELFileDiffStreams, CancelStopsAReadThatWouldNeverEnd) {
    TTestFolder folder;
    const std::string fifo = folder.Path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening read-write returns at once and keeps a writer on the pipe, so the reader never sees
    // end of file and only Cancel ends the read.
    const int writer = ::open(fifo.c_str(), O_RDWR); // holds the pipe open, writes nothing
    ASSERT_GE(writer, 0);
    TKELFileDiff diff("Diff");
    diff.OnPump = [&diff] { diff.Cancel(); };
    EXPECT_FALSE(diff.CompareFiles(fifo, folder.Write("b", "b\n")));
    EXPECT_FALSE(diff.HasResult());
    ::close(writer);
}

// Binary pairs.

std::string Twenty() {
    // Twenty bytes: one full 16-byte dump line plus four more.
    return "ABCDEFGHIJKLMNOPQRST";
}

// Dump lines break at block boundaries as well as every 16 bytes. Bytes 1 to 16 form row 0, byte
// 17 is Same on its own row, changed byte 18 is alone, and bytes 19 to 20 follow. LineNo is the
// 1-based offset of the row's first byte.
TEST(TKELFileDiffBinary, HexDumpLinesBreakAtEveryBlock) {
    TTestFolder folder;
    std::string changed = Twenty();
    changed[17] = 'x';
    TKELFileDiff diff;
    diff.SetDiffMode(TDiffMode::dmBinary);
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", Twenty()), folder.Write("b", changed)));
    EXPECT_TRUE(diff.BinaryResult());
    const TRows side1 = RowsOf(diff.Diff1());
    ASSERT_EQ(side1.size(), 4u);
    const std::vector<TLineInfo> infos{{K::lkSame, 0, 1, 0},
                                       {K::lkSame, 0, 17, 0},
                                       {K::lkChanged, 1, 18, 0},
                                       {K::lkSame, 0, 19, 0}};
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(side1[r].Info, infos[r]) << r;
    // A full line is 16 cells of two hex digits and a space, then 16 characters: 16 * 3 + 16 = 64.
    EXPECT_EQ(side1[0].Text, "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 ABCDEFGHIJKLMNOP");
    // A short row pads the hex column to 48 and the character column to 16: "51" plus 46 spaces,
    // then "Q" plus 15 spaces.
    EXPECT_EQ(side1[1].Text, "51" + std::string(46, ' ') + "Q" + std::string(15, ' '));
    EXPECT_EQ(side1[0].Text.size(), 64u);
    const TRows side2 = RowsOf(diff.Diff2());
    ASSERT_EQ(side2.size(), 4u);
    EXPECT_EQ(side2[2].Text, "78" + std::string(46, ' ') + "x" + std::string(15, ' '));
    EXPECT_EQ(side2[3].Info, (TLineInfo{K::lkSame, 0, 19, 0}));
    // Only the changed row appears in Diff1Only.
    EXPECT_EQ(RowsOf(diff.Diff1Only()).size(), 1u);
}

TEST(TKELFileDiffBinary, DecimalCellsAndEmptyPartners) {
    TTestFolder folder;
    TKELFileDiff diff;
    diff.SetDiffMode(TDiffMode::dmBinary);
    diff.SetBinaryBase(TBinaryBase::bbDecimal);
    diff.SetBinaryDumpWidth(4);
    // The literal is split and given an explicit length so that the escape ends after 0a and is
    // not joined with the hex digits "A" and "B" that follow.
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", std::string("\x0a"
                                                                "AB",
                                                                3)),
                                  folder.Write("b", std::string("\x0a"
                                                                "ZZAB",
                                                                5))));
    const TRows side1 = RowsOf(diff.Diff1());
    const TRows side2 = RowsOf(diff.Diff2());
    ASSERT_EQ(side1.size(), 3u);
    // Width 4 in decimal gives four cells of three digits and a space, then four characters: 16 +
    // 4 = 20. The non-printing byte shows as ".".
    EXPECT_EQ(side1[0].Text, "010 " + std::string(12, ' ') + ".   ");
    EXPECT_EQ(side1[1].Info, (TLineInfo{K::lkOnly2, 1, 0, 0}));
    // Side 1 has nothing opposite the inserted "ZZ", so it gets a 20-space lkOnly2 row numbered 0.
    EXPECT_EQ(side1[1].Text, std::string(20, ' '));
    EXPECT_EQ(side2[1].Text, "090 090         ZZ  ");
    EXPECT_EQ(side2[1].Info, (TLineInfo{K::lkOnly2, 1, 2, 0}));
    // The "AB" rows are Same; on side 1 they start at byte 2, on side 2 at byte 4 after the
    // inserted pair.
    EXPECT_EQ(side1[2].Info, (TLineInfo{K::lkSame, 0, 2, 0}));
    EXPECT_EQ(side2[2].Info, (TLineInfo{K::lkSame, 0, 4, 0}));
}

// In auto mode the bytes 0, 1, 2 give a dump comparison and plain text does not; BinaryResult
// reports which one was used.
TEST(TKELFileDiffBinary, AutoModeComparesBinaryContentAsDumps) {
    TTestFolder folder;
    TKELFileDiff diff;
    ASSERT_TRUE(diff.CompareFiles(folder.Write("a", std::string("\0\1\2", 3)),
                                  folder.Write("b", std::string("\0\1\3", 3))));
    EXPECT_TRUE(diff.BinaryResult());
    ASSERT_TRUE(diff.CompareFiles(folder.Write("c", "text\n"), folder.Write("d", "text\n")));
    EXPECT_FALSE(diff.BinaryResult());
}

// With word documents on, a .docx against a text file is not a binary pair, in either order. With
// them off, the same content makes the pair binary.
TEST(TKELFileDiffBinary, WordDocumentBesideTextIsNotABinaryPair) {
    TTestFolder folder;
    TKELFileDiff diff;
    diff.SetWordDocuments(true);
    const std::string doc = folder.Write("a.docx", std::string("PK\3\4\0\0\0\0", 8));
    const std::string text = folder.Write("b.txt", "hello\n");
    EXPECT_FALSE(diff.IsBinaryPair(doc, text));
    EXPECT_FALSE(diff.IsBinaryPair(text, doc));
    diff.SetWordDocuments(false);
    EXPECT_TRUE(diff.IsBinaryPair(doc, text));
}

// Matching ignores case and looks only at the last path component, accepting .doc, .docx, .dot and
// .dotx. A bare "doc", .docm, a folder named a.doc and .do are rejected.
TEST(TKELFileDiff, WordDocumentExtensions) {
    for (const char* yes : {"a.doc", "B.DOCX", "c.Dot", "x/y.dotx"})
        EXPECT_TRUE(TKELFileDiff::IsWordDocument(yes)) << yes;
    for (const char* no : {"a.txt", "doc", "a.docm", "a.doc/b", "a.do"})
        EXPECT_FALSE(TKELFileDiff::IsWordDocument(no)) << no;
}

// The lists are built stretch by stretch; these reference versions apply each rule line by line,
// and random pairs must give identical lists both ways.

TRows RefOnly(const TRows& side) {
    // Keeps every row that is not Same and writes the side's own line number into both fields, as
    // the Only lists do.
    TRows out;
    for (const TRow& r : side)
        if (r.Info.Kind != K::lkSame)
            out.push_back({r.Text, {r.Info.Kind, r.Info.Block, r.Info.LineNo, r.Info.LineNo}});
    return out;
}

// Merges two row-aligned side lists the way the combined list is built. Same runs take both
// numbers and advance both sides. An Only1 or Only2 run advances both, because the other side
// holds empty rows opposite. A Changed block emits side 1's rows first, then side 2's.
TRows RefCombination(const TRows& l1, const TRows& l2) {
    TRows out;
    std::size_t i = 0, j = 0;
    const auto is = [](const TRows& l, std::size_t k, K kind, std::int32_t b) {
        return k < l.size() && l[k].Info.Kind == kind && l[k].Info.Block == b;
    };
    while (i < l1.size()) {
        while (i < l1.size() && l1[i].Info.Kind == K::lkSame) {
            out.push_back(
                {l1[i].Text, {K::lkSame, l1[i].Info.Block, l1[i].Info.LineNo, l2[j].Info.LineNo}});
            ++i, ++j;
        }
        if (i >= l1.size())
            break;
        std::int32_t b = l1[i].Info.Block;
        // Side 2 holds empty rows at these indices, so j moves along with i without emitting
        // anything.
        while (is(l1, i, K::lkOnly1, b)) {
            out.push_back({l1[i].Text, {K::lkOnly1, b, l1[i].Info.LineNo, 0}});
            ++i, ++j;
        }
        if (i >= l1.size())
            break;
        b = l2[j].Info.Block;
        while (is(l2, j, K::lkOnly2, b)) {
            out.push_back({l2[j].Text, {K::lkOnly2, b, 0, l2[j].Info.LineNo}});
            ++i, ++j;
        }
        if (i >= l1.size())
            break;
        b = l1[i].Info.Block;
        while (is(l1, i, K::lkChanged, b)) {
            out.push_back({l1[i].Text, {K::lkChanged, b, l1[i].Info.LineNo, 0}});
            ++i;
        }
        // The check on j keeps l2[j] in range when side 1 still has rows after side 2 ran out.
        b = j < l2.size() ? l2[j].Info.Block : -1;
        while (is(l2, j, K::lkChanged, b)) {
            out.push_back({l2[j].Text, {K::lkChanged, b, 0, l2[j].Info.LineNo}});
            ++j;
        }
        // Kinds match row by row, so both sides hold equally many changed rows and i equals j
        // here; max keeps the two in step.
        i = j = std::max(i, j);
    }
    return out;
}

// For each row that is not Same, copies up to context rows before it, the row itself, and up to
// context rows after it. last is the index copied most recently, so no row is copied twice; lines
// left out here are what the real lists mark as gaps.
TRows RefContext(const TRows& list, int context) {
    TRows out;
    long last = -1;
    const long n = static_cast<long>(list.size());
    const auto copy = [&](long from, long to) {
        for (long k = from; k <= to; ++k) {
            out.push_back(list[static_cast<std::size_t>(k)]);
            last = k;
        }
    };
    for (long i = 0; i < n; ++i) {
        if (list[static_cast<std::size_t>(i)].Info.Kind == K::lkSame)
            continue;
        // The start is the latest of i - context, last + 1 and 0. With context 1, a change at row
        // 4 after rows up to 2 were copied copies row 3.
        copy(std::max({i - context, last + 1, 0L}), i - 1);
        // The row may already have been copied as trailing context of an earlier change.
        if (i > last)
            copy(i, i);
        copy(std::max(i + 1, last + 1), std::min<long>(i + context, n - 1));
    }
    return out;
}

// A small alphabet makes the two files share many lines, so all kinds of rows occur.
std::string RandomFile(std::mt19937& random, int lines, int alphabet) {
    std::string s;
    for (int k = 0; k < lines; ++k)
        s += "line " + std::to_string(random() % static_cast<unsigned>(alphabet)) + "\n";
    return s;
}

// 300 rounds from a fixed seed, so a failure repeats. Context cycles through 0 to 3, the alphabet
// through 2 to 6 lines, and each file has 0 to 29 lines.
TEST(TKELFileDiffProperty, ListsMatchLineByLineRulesAndInvariants) {
    TTestFolder folder;
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int contextLines = round % 4;
        TKELFileDiff diff;
        diff.SetContextLines(contextLines);
        const std::string a =
            folder.Write("a", RandomFile(random, static_cast<int>(random() % 30), 2 + round % 5));
        const std::string b =
            folder.Write("b", RandomFile(random, static_cast<int>(random() % 30), 2 + round % 5));
        ASSERT_TRUE(diff.CompareFiles(a, b));
        const TRows d1 = RowsOf(diff.Diff1()), d2 = RowsOf(diff.Diff2());
        // The side lists are row-aligned: equal length, equal kind and block on each row, no
        // filler kind, and equal text on Same rows.
        ASSERT_EQ(d1.size(), d2.size());
        for (std::size_t r = 0; r < d1.size(); ++r) {
            ASSERT_EQ(d1[r].Info.Kind, d2[r].Info.Kind) << "round " << round << " row " << r;
            ASSERT_EQ(d1[r].Info.Block, d2[r].Info.Block) << "round " << round << " row " << r;
            ASSERT_NE(d1[r].Info.Kind, K::lkFiller);
            if (d1[r].Info.Kind == K::lkSame) {
                ASSERT_EQ(d1[r].Text, d2[r].Text);
            }
        }
        ASSERT_EQ(RowsOf(diff.Diff1Only()), RefOnly(d1)) << "round " << round;
        ASSERT_EQ(RowsOf(diff.Diff2Only()), RefOnly(d2)) << "round " << round;
        const TRows combined = RefCombination(d1, d2);
        ASSERT_EQ(RowsOf(diff.Diff()), combined) << "round " << round;
        ASSERT_EQ(RowsOf(diff.DiffOnly()), RefCombination(RefOnly(d1), RefOnly(d2)))
            << "round " << round;
        ASSERT_EQ(RowsOf(diff.DiffContext()), RefContext(combined, contextLines))
            << "round " << round;
        ASSERT_EQ(RowsOf(diff.Diff1Context()), RefContext(d1, contextLines)) << "round " << round;
        ASSERT_EQ(RowsOf(diff.Diff2Context()), RefContext(d2, contextLines)) << "round " << round;
        // Side 1's real lines are file 1 in order, side 2's are file 2.
        std::int32_t expect1 = 1;
        for (const TRow& r : d1)
            if (r.Info.LineNo != 0) {
                ASSERT_EQ(r.Info.LineNo, expect1++);
            }
        // Numbers run from 1 without gaps up to the line count, so Diff1 shows each line of file 1
        // exactly once.
        ASSERT_EQ(expect1 - 1, diff.File1().Count());
    }
}

// A pair compared with the given options.
struct TOptionsPair {
    // The options are copied into the diff on each Compare, so they may be set after construction;
    // the files are rewritten under the names a and b every time.
    TCompareOptions Options;
    TTestFolder Folder;
    TKELFileDiff Diff;
    bool Compare(const std::string& bytes1, const std::string& bytes2) {
        Diff.SetCompareOptions(Options);
        return Diff.CompareFiles(Folder.Write("a", bytes1), Folder.Write("b", bytes2));
    }
};

// IgnoreAllSpace and IgnoreCase make the first lines equal, yet each side list shows its own
// file's text, not the other's.
TEST(TKELFileDiffOptions, EqualUnderTheOptionsIsSameAndEachSideKeepsItsText) {
    TOptionsPair pair;
    pair.Options.IgnoreAllSpace = true;
    pair.Options.IgnoreCase = true;
    ASSERT_TRUE(pair.Compare(Lines({"int x = 1;", "b"}), Lines({"INT x=1;", "b"})));
    EXPECT_TRUE(pair.Diff.DiffOnly().Empty());
    EXPECT_EQ(RowsOf(pair.Diff.Diff1()),
              (TRows{{"int x = 1;", {K::lkSame, 0, 1, 0}}, {"b", {K::lkSame, 0, 2, 0}}}));
    EXPECT_EQ(RowsOf(pair.Diff.Diff2()),
              (TRows{{"INT x=1;", {K::lkSame, 0, 1, 0}}, {"b", {K::lkSame, 0, 2, 0}}}));
}

// The loader drops a CR before LF, so line ends never differ; trailing blanks before it do
// unless -Z is given.
TEST(TKELFileDiffOptions, TrailingSpaceBeforeCrLf) {
    TOptionsPair plain;
    ASSERT_TRUE(plain.Compare("a \r\nb\r\n", "a\nb\n"));
    EXPECT_FALSE(plain.Diff.DiffOnly().Empty());
    TOptionsPair trailing;
    trailing.Options.IgnoreTrailingSpace = true;
    ASSERT_TRUE(trailing.Compare("a \r\nb\r\n", "a\nb\n"));
    EXPECT_TRUE(trailing.Diff.DiffOnly().Empty());
}

// Options do not apply to dumps: "abc" and "ABC" differ, and ResultOptions reports that none were
// in effect.
TEST(TKELFileDiffOptions, BinaryDumpsIgnoreNothing) {
    TOptionsPair pair;
    pair.Options.IgnoreCase = true;
    pair.Options.IgnoreBlankLines = true;
    pair.Diff.SetDiffMode(TDiffMode::dmBinary);
    ASSERT_TRUE(pair.Compare("abc", "ABC"));
    EXPECT_TRUE(pair.Diff.BinaryResult());
    EXPECT_FALSE(pair.Diff.DiffOnly().Empty());
    EXPECT_FALSE(pair.Diff.ResultOptions().Any());
}

// Under IgnoreBlankLines a blank line only in file 1 counts as Same. Side 2 gets an empty row
// numbered 0, and the combined list gives that row only file 1's number.
TEST(TKELFileDiffOptions, BlankLineOnlyInFileOneShowsAsSame) {
    TOptionsPair pair;
    pair.Options.IgnoreBlankLines = true;
    ASSERT_TRUE(pair.Compare(Lines({"a", "", "b"}), Lines({"a", "b"})));
    EXPECT_TRUE(pair.Diff.DiffOnly().Empty());
    EXPECT_TRUE(pair.Diff.Diff1Only().Empty());
    EXPECT_EQ(RowsOf(pair.Diff.Diff1()), (TRows{{"a", {K::lkSame, 0, 1, 0}},
                                                {"", {K::lkSame, 0, 2, 0}},
                                                {"b", {K::lkSame, 0, 3, 0}}}));
    EXPECT_EQ(RowsOf(pair.Diff.Diff2()), (TRows{{"a", {K::lkSame, 0, 1, 0}},
                                                {"", {K::lkSame, 0, 0, 0}},
                                                {"b", {K::lkSame, 0, 2, 0}}}));
    EXPECT_EQ(RowsOf(pair.Diff.Diff()), (TRows{{"a", {K::lkSame, 0, 1, 1}},
                                               {"", {K::lkSame, 0, 2, 0}},
                                               {"b", {K::lkSame, 0, 3, 2}}}));
}

// A white-space line inserted in file 2 is blank under -w; the combined list shows its own text.
TEST(TKELFileDiffOptions, BlankLineOnlyInFileTwoKeepsItsTextInTheCombinedList) {
    TOptionsPair pair;
    pair.Options.IgnoreBlankLines = true;
    pair.Options.IgnoreAllSpace = true;
    ASSERT_TRUE(pair.Compare(Lines({"a", "b"}), Lines({"a", " \t", "b"})));
    EXPECT_TRUE(pair.Diff.DiffOnly().Empty());
    EXPECT_EQ(RowsOf(pair.Diff.Diff()), (TRows{{"a", {K::lkSame, 0, 1, 1}},
                                               {" \t", {K::lkSame, 0, 0, 2}},
                                               {"b", {K::lkSame, 0, 2, 3}}}));
}

// Only a change made of blank lines alone goes; the blocks left are numbered from 1 again.
TEST(TKELFileDiffOptions, ChangesWithTextStayAndBlocksAreRenumbered) {
    TOptionsPair pair;
    pair.Options.IgnoreBlankLines = true;
    ASSERT_TRUE(pair.Compare(Lines({"a", "", "b", "c", "d", "", "e"}),
                             Lines({"a", "b", "C", "d", "x", "e"})));
    EXPECT_EQ(RowsOf(pair.Diff.DiffOnly()), (TRows{{"c", {K::lkChanged, 1, 4, 0}},
                                                   {"C", {K::lkChanged, 1, 0, 3}},
                                                   {"", {K::lkChanged, 2, 6, 0}},
                                                   {"x", {K::lkChanged, 2, 0, 5}}}));
}

// GNU diff's -B weighs the changes of the edit script it found: here the minimal script keeps the
// two blank lines and moves "a", so the files differ.
TEST(TKELFileDiffOptions, BlankLinesDoNotHideAMovedLine) {
    TOptionsPair pair;
    pair.Options.IgnoreBlankLines = true;
    ASSERT_TRUE(pair.Compare(Lines({"a", "", ""}), Lines({"", "", "a"})));
    EXPECT_FALSE(pair.Diff.DiffOnly().Empty());
}

} // namespace
