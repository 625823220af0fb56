/*
 * Runs the file-comparison workflow end to end and checks it through the dialogs the scripted
 * presenter records. Each TCompareWorkflowTest builds a fresh Tform_diffmain whose OpenPair does
 * the whole job: it reads both files, picks a text, binary or picture comparison, fills the header
 * and the history, and reports through dialogs. TPictureWindow implements TCompareView with stubs
 * that only record the separator, the layout, the redraw and the command states, so the picture
 * tests can see what the workflow asked of its view. Some tests act on a running opening from a
 * QTimer; its handler can only run while the opening processes events. FIFO tests need a writer on
 * another thread, or a descriptor held open.
 */
#include "TCompareWorkflow.h"

#include "BusyState.h"
#include "CommandStates.h"
#include "ShellTestHelpers.h"
#include "TClickLabel.h"
#include "TCompareHeader.h"
#include "TCompareView.h"
#include "TKELFileOpenHistory.h"
#include "TKELRegIniFile.h"
#include "TPairEntry.h"
#include "TPictures.h"
#include "Tform_diffmain.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <thread>

namespace {

// Fourteen bytes in three lines; the header's size field is expected to show exactly
// QString::number(Text.size()), that is "14".
const QByteArray Text = "one\ntwo\nthree\n";
// The length is passed because the literal holds NUL bytes; without it QByteArray would stop at
// the first NUL and hold nothing.
const QByteArray Binary1("\x00\x01\x02\x03\xff\xfe\x00\x10", 8);
// Same length as Binary1 but not equal to it, so a byte comparison finds bin1 and bin2 different
// while bin1 and its copy stay equal.
const QByteArray Binary2("\x7f\x01\x02\x03\xff\xfe\x00\x10", 8);

// The window is built after TShellTest::SetUp, so the scripted presenter and the command line are
// in place before the window exists.
class TCompareWorkflowTest : public TShellTest {
protected:
    void SetUp() override {
        TShellTest::SetUp();
        Window = std::make_unique<Tform_diffmain>();
    }
    void TearDown() override {
        // The window goes before the base TearDown removes the presenter, so anything it shows
        // while being destroyed still goes to the script.
        Window.reset();
        TShellTest::TearDown();
    }

    bool Open(const QString& first, const QString& second) {
        // Gives back only whether the opening succeeded; the dialogs it raised are read from
        // Dialogs.
        return Window->OpenPair(first, second);
    }
    void Answer(std::initializer_list<TDialogButton> answers) {
        Dialogs->Answers.assign(answers.begin(), answers.end());
    }

    std::unique_ptr<Tform_diffmain> Window;
};

TEST_F(TCompareWorkflowTest, IdenticalTextFilesAreReportedSameAfterTheComparison) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), Text);
    EXPECT_TRUE(Open(a, b));
    // Exactly one dialog, the workflow's own "same" text, so no other question or error came up on
    // the way.
    EXPECT_EQ(Dialogs->Messages(), QStringList{TCompareWorkflow::SameMessage()});
    EXPECT_TRUE(Window->Diff.HasResult());
    EXPECT_EQ(Window->Header().Shown().Files.First, a);
    EXPECT_EQ(Window->Header().Shown().Files.Second, b);
    // Equal contents give "=" between the names; equal sizes give "=" between the sizes, which
    // both read "14".
    EXPECT_EQ(Window->Header().Shown().Files.Separator, QStringLiteral("="));
    EXPECT_EQ(Window->Header().Shown().Size.First, QString::number(Text.size()));
    EXPECT_EQ(Window->Header().Shown().Size.Separator, QStringLiteral("="));
    EXPECT_TRUE(Window->Header().ValuesShown());
    EXPECT_TRUE(Command(*Window, "act_refresh")->isEnabled());
    EXPECT_FALSE(IsBusy());
    // A successful opening puts its pair at the front of the history.
    EXPECT_EQ(Window->OpenHistory->Entries().front(), PairEntry(a, b));
}

// The two formats of one document convert to the same text: the pair is the same, and the message
// says that the documents themselves may still differ.
TEST_F(TCompareWorkflowTest, ConvertedWordPairThatIsTheSameSaysSo) {
    // Adjacent literals are joined with the fixtures macro, so the macro has to expand to a string
    // literal.
    const QString docx = QStringLiteral(VANTREL_WORD_FIXTURES "/sample.docx");
    const QString doc = QStringLiteral(VANTREL_WORD_FIXTURES "/sample.doc");
    EXPECT_TRUE(Open(docx, doc));
    EXPECT_EQ(Dialogs->Messages(), QStringList{TCompareWorkflow::SameWordMessage()});
    // Converted and not a binary result: the pair went the text way after conversion.
    EXPECT_TRUE(Window->Diff.WordDocumentsConverted());
    EXPECT_FALSE(Window->Diff.BinaryResult());
}

// Text ends at a Ctrl-Z: a pair that differs only after it is the same as far as compared, and
// the message says what was left out.
TEST_F(TCompareWorkflowTest, SameUpToTheEndMarkSaysTheRestWasNotCompared) {
    // Each literal is split right after \x1a because a hex escape goes on through hex digits;
    // "\x1aanother" would take the 'a' into the escape. The same split is used for both files.
    const QString a = WriteFile(QStringLiteral("a.txt"), "same\n\x1a"
                                                         "one tail");
    const QString b = WriteFile(QStringLiteral("b.txt"), "same\n\x1a"
                                                         "another tail");
    EXPECT_TRUE(Open(a, b));
    EXPECT_EQ(Dialogs->Messages(),
              QStringList{QStringLiteral("The files are the same up to the end-of-file mark "
                                         "(Ctrl-Z); the bytes after it were not compared")});
    // The header's note carries what was left out, even though the pair counts as the same.
    EXPECT_EQ(Window->Header().Shown().Ignoring, QStringLiteral("bytes after Ctrl-Z not compared"));
    // A mark that ends the file leaves nothing out.
    Dialogs->Requests.clear();
    // Here the mark is the last byte of c.txt, so nothing follows it: the message is the plain one
    // and the note stays empty.
    EXPECT_TRUE(Open(WriteFile(QStringLiteral("c.txt"), "same\n\x1a"),
                     WriteFile(QStringLiteral("d.txt"), "same\n")));
    EXPECT_EQ(Dialogs->Messages(), QStringList{QStringLiteral("Both files are the same")});
    EXPECT_EQ(Window->Header().Shown().Ignoring, QString());
}

// Files that differ before a Ctrl-Z open as usual, with no message; the header's note (also
// printed) says the bytes after it were left out, after what the comparison ignores.
TEST_F(TCompareWorkflowTest, DifferencesBeforeTheEndMarkNoteTheRestInTheHeader) {
    const QString a = WriteFile(QStringLiteral("a.txt"), "one\n\x1a"
                                                         "tail");
    const QString b = WriteFile(QStringLiteral("b.txt"), "ONE\ntwo\n");
    EXPECT_TRUE(Open(a, b));
    // A pair that differs opens without any dialog, even with bytes left out.
    EXPECT_TRUE(Dialogs->Messages().isEmpty());
    EXPECT_EQ(Window->Header().Shown().Ignoring, QStringLiteral("bytes after Ctrl-Z not compared"));
    // Turning on ignore case compares again; the note then lists the ignored case first and the
    // Ctrl-Z note after it, joined by "; ".
    Command(*Window, "act_ignore_case")->trigger();
    EXPECT_EQ(Window->Header().Shown().Ignoring,
              QStringLiteral("ignoring case; bytes after Ctrl-Z not compared"));
}

TEST_F(TCompareWorkflowTest, EmptyFileAgainstTextShowsSizesAndDifferences) {
    const QString a = WriteFile(QStringLiteral("empty.txt"), QByteArray());
    const QString b = WriteFile(QStringLiteral("b.txt"), Text);
    EXPECT_TRUE(Open(a, b));
    EXPECT_TRUE(Dialogs->Messages().isEmpty());
    // The empty file against the 14 bytes of Text gives sizes "0" and "14" and "<", first smaller;
    // "<>" between the names says the contents differ.
    EXPECT_EQ(Window->Header().Shown().Size.First, QStringLiteral("0"));
    EXPECT_EQ(Window->Header().Shown().Size.Second, QString::number(Text.size()));
    EXPECT_EQ(Window->Header().Shown().Size.Separator, QStringLiteral("<"));
    EXPECT_EQ(Window->Header().Shown().Files.Separator, QStringLiteral("<>"));
    // Every line of b counts as a difference against an empty file.
    EXPECT_FALSE(Window->Diff.DiffOnly().Empty());
}

TEST_F(TCompareWorkflowTest, DatesUseTheLocaleAndTheirOrderSetsTheSeparator) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), "other\n");
    // A year apart; the first file gets the older time, so "<" is expected.
    const QDateTime older(QDate(2020, 1, 2), QTime(3, 4, 5));
    const QDateTime newer(QDate(2021, 6, 7), QTime(8, 9, 10));
    // setFileTime only works on an open file; ReadWrite opens it without truncating, so the
    // contents stay. ASSERT works here because the lambda returns void.
    const auto touch = [](const QString& name, const QDateTime& time) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    touch(a, older);
    touch(b, newer);
    // The result is not checked: only the header's dates are examined.
    Open(a, b);
    // The expected text comes from DateText, so the check follows the locale's format instead of
    // fixed wording.
    EXPECT_EQ(Window->Header().Shown().Modified.First, TCompareWorkflow::DateText(older));
    EXPECT_EQ(Window->Header().Shown().Modified.Second, TCompareWorkflow::DateText(newer));
    EXPECT_EQ(Window->Header().Shown().Modified.Separator, QStringLiteral("<"));
    Open(b, a);
    EXPECT_EQ(Window->Header().Shown().Modified.Separator, QStringLiteral(">"));
    // A file against itself has equal times, so "=".
    Open(a, a);
    EXPECT_EQ(Window->Header().Shown().Modified.Separator, QStringLiteral("="));
    // Within the same second the two dates read the same, and so does the separator.
    touch(b, older.addMSecs(400));
    // b is 400 ms after a, within one second, and the separator is expected to agree with the
    // dates as shown.
    Open(a, b);
    EXPECT_EQ(Window->Header().Shown().Modified.Separator, QStringLiteral("="));
}

// "does not exist" is said only of a file that is not there; a folder or a loop of links is told
// as it is. Entries that can never open are dropped; a loop may be mended, so its entry stays.
TEST_F(TCompareWorkflowTest, AFileThatCannotBeOpenedIsReportedAndItsEntryDroppedIfItCanNeverOpen) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), "b\n");
    QDir(FilePath(QString())).mkdir(QStringLiteral("folder"));
    const QString folder = FilePath(QStringLiteral("folder"));
    const QString gone = FilePath(QStringLiteral("gone.txt"));
    const QString loop = FilePath(QStringLiteral("loop"));
    // A link that points at itself: resolving it fails with ELOOP, whose system text is the one
    // the last case expects.
    ASSERT_TRUE(QFile::link(loop, loop));
    struct TCase {
        const char* Name;
        QString Entry;
        QString Message;
        // Only the loop case sets this to false.
        bool Dropped = true;
    };
    const TCase cases[] = {
        {"first missing", PairEntry(gone, b), TCompareWorkflow::MissingFileMessage(gone)},
        {"second missing", PairEntry(a, gone), TCompareWorkflow::MissingFileMessage(gone)},
        {"a folder", PairEntry(a, folder), QStringLiteral("File \"%1\" is a folder").arg(folder)},
        {"no second name", a, TCompareWorkflow::MissingFileMessage(QString())},
        {"a loop of links", PairEntry(loop, b),
         QStringLiteral("Cannot open file \"%1\": Too many levels of symbolic links").arg(loop),
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reopening (a, b) before each case makes it the last good pair, which the header, the
        // workflow and the history are then checked against.
        ASSERT_TRUE(Open(a, b));
        Dialogs->Requests.clear();
        // The entry is added first, so the check can see whether the failed opening removes it.
        Window->OpenHistory->AddEntry(c.Entry);
        EXPECT_FALSE(Window->OpenHistory->OpenEntry(c.Entry));
        // Exactly one dialog per failure, and it is an error.
        ASSERT_EQ(Dialogs->Requests.size(), 1u);
        EXPECT_EQ(Dialogs->Requests.front().Kind, TDialogKind::Error);
        EXPECT_EQ(Dialogs->Requests.front().Message, c.Message);
        EXPECT_EQ(Window->OpenHistory->Entries().contains(c.Entry), !c.Dropped);
        if (c.Dropped) {
            // Once the failed entry is removed, the pair opened before it is first again.
            EXPECT_EQ(Window->OpenHistory->Entries().front(), PairEntry(a, b));
        }
        // The header and the pair stay those of the last opened pair.
        EXPECT_EQ(Window->Header().Shown().Files.Second, b);
        // The failed opening did not replace the workflow's current pair.
        EXPECT_EQ(Window->Workflow().FileName2(), b);
        EXPECT_FALSE(IsBusy());
    }
}

TEST_F(TCompareWorkflowTest, BinaryPairsFollowTheModeAndTheAnswers) {
    const QString bin1 = WriteFile(QStringLiteral("one.bin"), Binary1);
    const QString bin1Copy = WriteFile(QStringLiteral("copy.bin"), Binary1);
    const QString bin2 = WriteFile(QStringLiteral("two.bin"), Binary2);
    const QString text1 = WriteFile(QStringLiteral("one.txt"), Text);
    const QString text1Copy = WriteFile(QStringLiteral("copy.txt"), Text);
    // The texts come from the workflow, so the expectations follow its wording. Both differing
    // cases use bin1 and bin2, so one differ question serves both.
    const QString question = TCompareWorkflow::BinaryQuestion();
    const QString differ = TCompareWorkflow::BinaryDifferQuestion(1);
    const QString same = TCompareWorkflow::BinarySameMessage();
    using B = TDialogButton;
    struct TCase {
        const char* Name;
        TDiffMode Mode;
        QString First;
        QString Second;
        // Answers are given to the questions in order; Messages lists the text of every dialog in
        // order, questions included.
        std::vector<B> Answers;
        QStringList Messages;
        bool Compared;
        bool BinaryResult;
    };
    // For example, "auto, differ, dump" answers Yes to the binary question and Yes to the differ
    // question, and ends with a binary result; "auto, same bytes" answers Yes once, gets the same
    // message, and keeps no result.
    const TCase cases[] = {
        {"auto, same bytes",
         TDiffMode::dmAuto,
         bin1,
         bin1Copy,
         {B::Yes},
         {question, same},
         false,
         false},
        {"auto, differ, no dump",
         TDiffMode::dmAuto,
         bin1,
         bin2,
         {B::Yes, B::No},
         {question, differ},
         false,
         false},
        {"auto, differ, dump",
         TDiffMode::dmAuto,
         bin1,
         bin2,
         {B::Yes, B::Yes},
         {question, differ},
         true,
         true},
        {"auto, compared as text", TDiffMode::dmAuto, bin1, bin2, {B::No}, {question}, true, false},
        {"text mode asks nothing", TDiffMode::dmText, bin1, bin2, {}, {}, true, false},
        {"binary mode, differ", TDiffMode::dmBinary, bin1, bin2, {}, {}, true, true},
        {"binary mode, same bytes", TDiffMode::dmBinary, bin1, bin1Copy, {}, {same}, false, false},
        {"binary mode on text files",
         TDiffMode::dmBinary,
         text1,
         text1Copy,
         {},
         {TCompareWorkflow::SameMessage()},
         true,
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs->Requests.clear();
        Dialogs->Answers.assign(c.Answers.begin(), c.Answers.end());
        Window->Workflow().SetDiffModeChoice(c.Mode);
        EXPECT_TRUE(Open(c.First, c.Second));
        EXPECT_EQ(Dialogs->Messages(), c.Messages);
        // No scripted answer is left over; any extra question would have appeared in the message
        // list.
        EXPECT_TRUE(Dialogs->Answers.empty());
        EXPECT_EQ(Window->Diff.HasResult(), c.Compared);
        // BinaryResult is only consulted when there is a result at all.
        EXPECT_EQ(Window->Diff.HasResult() && Window->Diff.BinaryResult(), c.BinaryResult);
        // Whenever the bytes are reported the same, the names are separated by "=".
        if (c.Messages.contains(same)) {
            EXPECT_EQ(Window->Header().Shown().Files.Separator, QStringLiteral("="));
        }
        // The mode chosen stays for the next openings.
        EXPECT_EQ(Window->Workflow().DiffModeChoice(), c.Mode);
        EXPECT_FALSE(IsBusy());
    }
}

TEST_F(TCompareWorkflowTest, AComparisonThatFailsShowsOneErrorAndLeavesTheWindowUsable) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), "b\n");
    // More bytes than a binary comparison takes, without using the disk space.
    const QString huge = FilePath(QStringLiteral("huge.bin"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing makes the file one byte longer than MaxLines. The constant is widened to qint64
        // first, so adding one cannot overflow its own type.
        ASSERT_TRUE(file.resize(qint64{TKELFileDiff::MaxLines} + 1));
    }
    struct TCase {
        const char* Name;
        TDiffMode Mode;
        QString Failing;
    };
    // A vector, because the second case is added only when permissions can block reading.
    std::vector<TCase> cases = {{"too large for a binary comparison", TDiffMode::dmBinary, huge}};
    // Tests run as root here, so permissions cannot make a file unreadable; elsewhere they can.
    if (geteuid() != 0) {
        const QString locked = WriteFile(QStringLiteral("locked.txt"), Text);
        // Only the owner may write and nobody may read, so an open for reading fails for a user
        // other than root.
        QFile(locked).setPermissions(QFileDevice::WriteOwner);
        cases.push_back({"unreadable", TDiffMode::dmText, locked});
    }

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Opening both orders first puts two entries in the history, so the later equality check
        // catches a reordering as well as an addition; (a, b) is opened last.
        ASSERT_TRUE(Open(b, a));
        ASSERT_TRUE(Open(a, b));
        const QStringList before = Window->OpenHistory->Entries();
        Dialogs->Requests.clear();

        Window->Workflow().SetDiffModeChoice(c.Mode);
        EXPECT_FALSE(Open(a, c.Failing));
        ASSERT_EQ(Dialogs->Requests.size(), 1u);
        EXPECT_EQ(Dialogs->Requests.front().Kind, TDialogKind::Error);
        // The error names the file that failed.
        EXPECT_TRUE(Dialogs->Requests.front().Message.contains(c.Failing));
        EXPECT_FALSE(IsBusy());
        // The failed pair is not added and the order is unchanged.
        EXPECT_EQ(Window->OpenHistory->Entries(), before);
        // The busy status is cleared after the failure.
        EXPECT_TRUE(Window->StatusText(1).isEmpty());

        Dialogs->Requests.clear();
        // The window has to stay usable: in auto mode the next pair opens with a result and
        // without any dialog.
        Window->Workflow().SetDiffModeChoice(TDiffMode::dmAuto);
        EXPECT_TRUE(Open(b, a));
        EXPECT_TRUE(Window->Diff.HasResult());
        EXPECT_TRUE(Dialogs->Requests.empty());
    }
}

TEST_F(TCompareWorkflowTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowCarriesOn) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), "b\n");
    ASSERT_TRUE(Open(a, b));
    // A file where the company folder should be: every write of the history fails.
    const QString company = ConfigPath() + QStringLiteral("/Vantrel Software");
    // removeRecursively succeeds whether or not the folder is there.
    ASSERT_TRUE(QDir(company).removeRecursively());
    {
        QFile blocker(company);
        // An empty regular file takes the folder's name, so the folder, and any settings file in
        // it, cannot be created.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    Dialogs->Requests.clear();
    // Refresh compares again and stores the history; the failed write gives one error, while the
    // comparison's result stays.
    Command(*Window, "act_refresh")->trigger();
    ASSERT_EQ(Dialogs->Requests.size(), 1u);
    EXPECT_EQ(Dialogs->Requests.front().Kind, TDialogKind::Error);
    EXPECT_FALSE(IsBusy());
    EXPECT_TRUE(Window->Diff.HasResult());
}

// git difftool passes /dev/null for the missing side of an added or a deleted file.
TEST_F(TCompareWorkflowTest, DevNullIsAnEmptyFile) {
    const QString empty = WriteFile(QStringLiteral("empty.txt"), "");
    // /dev/null reads as empty, so against an empty file the pair is the same.
    EXPECT_TRUE(Open(QStringLiteral("/dev/null"), empty));
    EXPECT_EQ(Dialogs->Messages(), QStringList{TCompareWorkflow::SameMessage()});
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    Dialogs->Requests.clear();
    EXPECT_TRUE(Open(a, QStringLiteral("/dev/null")));
    EXPECT_TRUE(Dialogs->Requests.empty());
    // Against /dev/null every line of a is only in the first file.
    EXPECT_FALSE(Window->Diff.Diff1Only().Empty());
}

TEST_F(TCompareWorkflowTest, APipeIsReadToItsEnd) {
    const QString a = WriteFile(QStringLiteral("a.txt"), "a\nb\n");
    const QString pipe = FilePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
    // thread. Its QFile closes when the lambda ends, which ends the pipe for the reader.
    std::thread writer([&pipe] {
        QFile out(pipe);
        if (out.open(QIODevice::WriteOnly))
            out.write("a\nc\n");
    });
    const bool opened = Open(a, pipe);
    // The join waits until the opening has read the pipe.
    writer.join();
    EXPECT_TRUE(opened);
    // "a\nb\n" against "a\nc\n": the second lines differ, and two entries are expected.
    EXPECT_EQ(Window->Diff.DiffOnly().Count(), 2);
    // The pair keeps the FIFO's name as it was given.
    EXPECT_EQ(Window->Workflow().FileName2(), pipe) << "the pair keeps the name as given";
    EXPECT_FALSE(IsBusy());
}

// A writer that never finishes: the window stays busy but answers, and Escape ends the read.
TEST_F(TCompareWorkflowTest, EscapeStopsReadingAPipeThatNeverEnds) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString pipe = FilePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opened read-write so this open does not block and a writer end stays open; the reader gets
    // no end of file until Escape stops it.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR); // never writes
    ASSERT_GE(writer, 0);
    // Shown, so the key clicks reach the text area.
    Window->show();
    // Waits until the window is idle, so any busy state seen later comes from the opening.
    QTRY_VERIFY(!IsBusy());
    bool sawBusy = false;
    QTimer poke;
    poke.setInterval(20);
    // The handler ignores ticks while nothing is being compared; once a comparison runs it records
    // the busy state and sends Escape.
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (!Window->Workflow().Comparing())
            return;
        sawBusy = IsBusy();
        QTest::keyClick(Window->TextArea(), Qt::Key_Escape);
    });
    poke.start();
    // A cancelled opening still returns true.
    EXPECT_TRUE(Open(pipe, a)) << "a cancelled opening keeps its history entry";
    poke.stop();
    ::close(writer);
    EXPECT_TRUE(sawBusy);
    // A cancelled read leaves no result and raises no dialog.
    EXPECT_FALSE(Window->Diff.HasResult());
    EXPECT_TRUE(Dialogs->Requests.empty());
    EXPECT_FALSE(IsBusy());
}

TEST_F(TCompareWorkflowTest, RefreshComparesThePairAgain) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), Text);
    // Refresh stays disabled until a pair has been opened.
    EXPECT_FALSE(Command(*Window, "act_refresh")->isEnabled());
    Open(a, b);
    EXPECT_TRUE(Window->Diff.DiffOnly().Empty());
    // "TWO" is as long as "two", so b keeps its 14 bytes: the sizes read "=" while the contents
    // differ.
    WriteFile(QStringLiteral("b.txt"), "one\nTWO\nthree\n");
    Command(*Window, "act_refresh")->trigger();
    EXPECT_FALSE(Window->Diff.DiffOnly().Empty());
    EXPECT_EQ(Window->Header().Shown().Size.Separator, QStringLiteral("="));
}

// A Compare menu command compares the pair on the screen again at once; the header, the printed
// header and the "same" message then say what was ignored.
TEST_F(TCompareWorkflowTest, IgnoreCommandComparesAgainAndTheHeaderSaysWhatIsIgnored) {
    const QString a = WriteFile(QStringLiteral("a.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), "one\nTWO\nthree\n");
    Open(a, b);
    EXPECT_FALSE(Window->Diff.DiffOnly().Empty());
    EXPECT_EQ(Window->Header().Shown().Ignoring, QString());
    auto* ignoreCase = Command(*Window, "act_ignore_case");
    ASSERT_NE(ignoreCase, nullptr);
    // The command sits in the Compare menu, found by its title without the '&'.
    EXPECT_TRUE(MenuTitled(*Window, QStringLiteral("Compare"))->actions().contains(ignoreCase));
    EXPECT_FALSE(ignoreCase->isChecked());

    // Triggering compares the pair on the screen again at once; the only difference was case, so
    // none is left.
    ignoreCase->trigger();
    EXPECT_TRUE(ignoreCase->isChecked());
    EXPECT_TRUE(Window->Diff.CompareOptions().IgnoreCase);
    EXPECT_TRUE(Window->Diff.DiffOnly().Empty());
    EXPECT_EQ(Dialogs->Messages(),
              QStringList{QStringLiteral("Both files are the same apart from case")});
    EXPECT_EQ(Window->Header().Shown().Ignoring, QStringLiteral("ignoring case"));
    // isVisibleTo judges the label relative to the window, which this test never shows.
    EXPECT_TRUE(
        Window->findChild<QLabel*>(QStringLiteral("lab_ignoring"))->isVisibleTo(Window.get()));
    EXPECT_EQ(Window->Header().Shown().Files.Separator, QStringLiteral("="));
    // The printed header carries the same note.
    EXPECT_EQ(Window->PrintJob().Header.Ignoring, QStringLiteral("ignoring case"));

    // A pair that still differs says so too.
    WriteFile(QStringLiteral("b.txt"), "one\nTWO\nfour\n");
    // Refresh keeps the option: the pair is compared again with case still ignored.
    Command(*Window, "act_refresh")->trigger();
    EXPECT_FALSE(Window->Diff.DiffOnly().Empty());
    EXPECT_EQ(Window->Header().Shown().Ignoring, QStringLiteral("ignoring case"));

    ignoreCase->trigger();
    EXPECT_FALSE(ignoreCase->isChecked());
    EXPECT_FALSE(Window->Diff.DiffOnly().Empty());
    // Turning the option off compares again and clears the note.
    EXPECT_EQ(Window->Header().Shown().Ignoring, QString());
}

TEST_F(TCompareWorkflowTest, ClickingAFileNameOpensItAsALocalFileAddress) {
    // A space and an ampersand in the name: the URL must be the one QUrl::fromLocalFile builds
    // from the path.
    const QString a = WriteFile(QStringLiteral("a b&c.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), "x\n");
    std::vector<QUrl> opened;
    // Records the addresses instead of opening them.
    Window->UrlOpener = [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    // Before any pair is opened, clicking a name opens nothing.
    Window->lab_file_1Click();
    EXPECT_TRUE(opened.empty());
    // Shown, so the mouse click is delivered to the label.
    Window->show();
    Open(a, b);
    auto* name1 = Window->findChild<QWidget*>(QStringLiteral("lab_file_1"));
    ASSERT_NE(name1, nullptr);
    // The first name is clicked with the mouse and the second through the slot; both give a local
    // file address.
    QTest::mouseClick(name1, Qt::LeftButton);
    Window->lab_file_2Click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(a));
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(b));
}

// A path longer than the room for it in the header loses its beginning, so the file's own name
// stays in sight; the header's text (printed, and in the tool tip) keeps the path whole.
TEST_F(TCompareWorkflowTest, ALongPathInTheHeaderKeepsTheFileNameInSight) {
    // Two nested folders of 60 characters each make the path far longer than the label's width.
    const QString folder = QString(60, QLatin1Char('d'));
    ASSERT_TRUE(QDir(FilePath(QString())).mkpath(folder + QLatin1Char('/') + folder));
    const QString a =
        WriteFile(folder + QLatin1Char('/') + folder + QStringLiteral("/first.txt"), Text);
    const QString b = WriteFile(QStringLiteral("second.txt"), "x\n");
    // Shown, so the label has its real width when it elides the path.
    Window->show();
    ASSERT_TRUE(Open(a, b));
    const auto* name1 = Window->findChild<TClickLabel*>(QStringLiteral("lab_file_1"));
    const auto* name2 = Window->findChild<TClickLabel*>(QStringLiteral("lab_file_2"));
    ASSERT_NE(name1, nullptr);
    ASSERT_NE(name2, nullptr);
    // ShownText is what is drawn: the beginning is cut behind "…" and the file's name stays, while
    // text() and the tool tip keep the whole path.
    EXPECT_TRUE(name1->ShownText().startsWith(QStringLiteral("…")));
    EXPECT_TRUE(name1->ShownText().endsWith(QStringLiteral("/first.txt")));
    EXPECT_LE(name1->fontMetrics().horizontalAdvance(name1->ShownText()), name1->width());
    EXPECT_EQ(name1->toolTip(), a);
    EXPECT_EQ(Window->Header().Shown().Files.First, name1->text());
    EXPECT_TRUE(name1->text().endsWith(folder + QStringLiteral("/first.txt")));
    // The second name fits and is shown as it is.
    EXPECT_EQ(name2->ShownText(), name2->text());
}

TEST_F(TCompareWorkflowTest, ProgressShowsHalfThePercentageBeforeTheStatus) {
    // The busy status has to be pushed first, because progress is shown in front of it; the
    // matching pop at the end leaves the state idle for later tests.
    PushBusyStatus(QStringLiteral("Opening \"a\" and \"b\""));
    // The percentage shown is half the value given: 46 gives 23%, and 99 gives 49% because the
    // halving rounds down.
    Window->Workflow().DiffProgress(46);
    EXPECT_EQ(Window->StatusText(1),
              QStringLiteral("(ESCAPE to abort) 23% Opening \"a\" and \"b\""));
    Window->Workflow().DiffProgress(99);
    EXPECT_TRUE(Window->StatusText(1).startsWith(QStringLiteral("(ESCAPE to abort) 49% ")));
    PopBusyStatus();
}

// Two files with no line in common: far more work than a test will wait for, unless cancelled.
QByteArray DistinctLines(char prefix, int count) {
    // The prefix makes every line belong to one file only. For 'a' and i = 1 the line is "a7919".
    // With 200000 lines the largest product, 199999 * 7919, is about 1.58e9 and still fits in an
    // int.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += prefix + QByteArray::number(i * 7919 % 1000003) + '\n';
    return bytes;
}

TEST_F(TCompareWorkflowTest, EscapeCancelsARunningComparisonAndOtherRequestsWait) {
    // 200000 lines in each file, with no line in common.
    const QString a = WriteFile(QStringLiteral("a.txt"), DistinctLines('a', 200000));
    const QString b = WriteFile(QStringLiteral("b.txt"), DistinctLines('b', 200000));
    const QString other = WriteFile(QStringLiteral("c.txt"), Text);
    Window->show();
    QTRY_VERIFY(!IsBusy());
    QString statusSeen;
    // Starts true, so the check fails if the handler never tried the second opening.
    bool secondOpenAnswer = true;
    // The handler acts only once, on the first tick during the comparison.
    bool escapeSent = false;
    QTimer poke;
    poke.setInterval(5);
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (escapeSent || !Window->Workflow().Comparing())
            return;
        statusSeen = Window->StatusText(1);
        // An opening asked for while another runs is refused and returns false.
        secondOpenAnswer = Open(other, other);
        escapeSent = true;
        QTest::keyClick(Window->TextArea(), Qt::Key_Escape);
    });
    poke.start();
    EXPECT_TRUE(Open(a, b));
    poke.stop();
    EXPECT_TRUE(escapeSent);
    EXPECT_FALSE(secondOpenAnswer);
    // While comparing, the status names the first file being opened.
    EXPECT_TRUE(statusSeen.contains(QStringLiteral("Opening \"") + a));
    EXPECT_FALSE(Window->Diff.HasResult());
    EXPECT_TRUE(Dialogs->Requests.empty());
    EXPECT_FALSE(IsBusy());
    // Only (a, b) is in the history: the refused opening added nothing, and the cancelled one kept
    // its entry.
    EXPECT_EQ(Window->OpenHistory->Entries(), QStringList{PairEntry(a, b)});
}

// A window with the picture view, as the main window has it: the picture test loads the pair the
// workflow has just taken, and the commands follow what is shown. Records what the workflow asks.
class TPictureWindow : public TCompareView {
public:
    // Workflow is bound to this view and to Diff. Members are built in declaration order, Diff
    // before Workflow, so that order has to stay.
    TPictureWindow() : Workflow(*this, Diff) {}

    // Status and most header calls are ignored; only the separator, the layout, the redraw and the
    // command states are recorded.
    void ShowOpeningStatus(const QString&) override {}
    void ShowProgressStatus(const QString&) override {}
    void SetSimpleStatus(const QString&) override {}
    void PumpMessages() override {}
    void SetFileSeparator(const QString& separator) override { Separator = separator; }
    void SetDates(const QString&, const QString&, const QString&) override {}
    void SetSizes(const QString&, const QString&, const QString&) override {}
    void EnableRefresh(bool) override {}
    // Records the separator in force at layout time; comparing it with Separator shows the
    // separator was set before the header was laid out.
    void LayoutHeader() override { LaidOutWith = Separator; }
    void ClearTextArea() override {}
    // Records which view was drawn last.
    void RedrawView(int) override { Drawn = Pictures.Shown() ? "pictures" : "text"; }
    // The global qualifier is needed because this member hides the free function of the same name.
    // BinaryResult counts only when there is a result.
    void UpdateCommandStates() override {
        TCommandInputs inputs;
        inputs.HasResult = Diff.HasResult();
        inputs.PictureShown = Pictures.Shown();
        inputs.BinaryResult = Diff.HasResult() && Diff.BinaryResult();
        States = ::UpdateCommandStates(inputs);
    }
    // Pictures are loaded with this window's settings, so GraphicView decides whether the picture
    // view takes the pair.
    bool LoadPictures(const QString& path1, const QString& path2) override {
        return Pictures.LoadPictures(path1, path2, ViewSettings);
    }
    void ShowComparisonResult() override { RedrawView(0); }
    void GoToFirstDifference() override {}
    const TViewSettings& Settings() const override { return ViewSettings; }

    bool Open(const QString& first, const QString& second) {
        Drawn.clear();
        // Drawn is cleared first so it shows only this opening's drawing; only Success is taken
        // from the workflow's result.
        return Workflow.OpenPair(first, second).Success;
    }

    TViewSettings ViewSettings;
    TPictures Pictures;
    TKELFileDiff Diff;
    TCompareWorkflow Workflow;
    QString Separator;
    QString LaidOutWith;
    std::string Drawn;
    TCommandStates States;
};

// A picture of one colour in the given format.
QByteArray Picture(const QColor& colour, const char* format) {
    // 16 by 8 pixels of one colour.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because ASSERT_* can only be used in a function that returns
    // void.
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A JPEG of one colour, and the same picture with a comment added: other bytes, the same pixels.
QByteArray Jpeg(const QColor& colour) {
    return Picture(colour, "JPEG");
}

QByteArray WithComment(QByteArray jpeg) {
    // Inserted two bytes in, after the JPEG's opening marker, so the pixels decode the same while
    // the bytes differ.
    return jpeg.insert(2, QByteArrayLiteral("\xff\xfe\x00\x07saved"));
}

QByteArray Bmp(const QColor& colour) {
    return Picture(colour, "BMP");
}

class TPictureWorkflowTest : public TShellTest {
protected:
    // The window is built with the fixture, before SetUp installs the scripted presenter.
    TPictureWindow Window;
};

TEST_F(TPictureWorkflowTest, PicturePairsAreShownAndToldApartByTheirBytes) {
    const QByteArray jpeg = Jpeg(Qt::red);
    const QString photo = WriteFile(QStringLiteral("photo.jpg"), jpeg);
    // The extensions are written in different letter cases, and the picture view is still expected
    // to take every pair.
    const QString copy = WriteFile(QStringLiteral("COPY.JPG"), jpeg);
    const QString commented = WriteFile(QStringLiteral("commented.jpeg"), WithComment(jpeg));
    const QString bmp = WriteFile(QStringLiteral("b.Bmp"), Bmp(Qt::red));
    const struct {
        const char* Name;
        QString First;
        QString Second;
        QString Message;
        QString Separator;
    } cases[] = {
        {"byte for byte the same", photo, copy, TCompareWorkflow::GraphicSameMessage(),
         QStringLiteral("=")},
        {"the same file", photo, photo, TCompareWorkflow::GraphicSameMessage(),
         QStringLiteral("=")},
        {"other metadata", photo, commented, TCompareWorkflow::GraphicDifferentMessage(),
         QStringLiteral("<>")},
        {"other formats", copy, bmp, TCompareWorkflow::GraphicDifferentMessage(),
         QStringLiteral("<>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs->Requests.clear();
        Window.LaidOutWith.clear();
        EXPECT_TRUE(Window.Open(c.First, c.Second));
        ASSERT_EQ(Dialogs->Requests.size(), 1u);
        EXPECT_EQ(Dialogs->Requests.front().Kind, TDialogKind::Information);
        EXPECT_EQ(Dialogs->Requests.front().Message, c.Message);
        // A plain information message, with no help page and no "don't show again" offer.
        EXPECT_EQ(Dialogs->Requests.front().HelpContext, 0);
        EXPECT_FALSE(Dialogs->Requests.front().OfferDontShowAgain);
        EXPECT_EQ(Window.Drawn, "pictures");
        // "=" for identical bytes, including a file against itself; "<>" once the bytes differ,
        // even with the same pixels.
        EXPECT_EQ(Window.Separator, c.Separator);
        EXPECT_EQ(Window.LaidOutWith, c.Separator);
        EXPECT_TRUE(Window.Pictures.Shown());
        EXPECT_FALSE(Window.Diff.HasResult());
        // A default TCommandStates means every comparison command is disabled while pictures are
        // shown.
        EXPECT_EQ(Window.States, TCommandStates{}); // every comparison command disabled
        EXPECT_FALSE(IsBusy());
    }
}

// A FIFO named like a picture is read once: the picture test and the byte comparison work on the
// bytes read, and nothing waits for a second writer.
TEST_F(TPictureWorkflowTest, APictureFromAFifoIsShownFromTheBytesRead) {
    const QByteArray jpeg = Jpeg(Qt::blue);
    const QString photo = WriteFile(QStringLiteral("photo.jpg"), jpeg);
    const QString pipe = FilePath(QStringLiteral("from-git.jpg"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // As with the text pipe, the writer needs its own thread, because its open blocks until the
    // opening reads.
    std::thread writer([&pipe, &jpeg] {
        QFile out(pipe);
        if (out.open(QIODevice::WriteOnly))
            out.write(jpeg);
    });
    const bool opened = Window.Open(pipe, photo);
    writer.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(Window.Drawn, "pictures");
    // Both pictures come from one JPEG, so their pixels match, and the bytes read from the FIFO
    // are reported as the same.
    EXPECT_EQ(Window.Pictures.Picture1().pixelColor(0, 0),
              Window.Pictures.Picture2().pixelColor(0, 0));
    EXPECT_EQ(Dialogs->Messages(), QStringList{TCompareWorkflow::GraphicSameMessage()});
    // The first name stays that of the FIFO.
    EXPECT_EQ(Window.Workflow.FileName1(), pipe);
}

// What a pair of pictures leaves behind is gone once the next pair, whatever it is, is opened.
TEST_F(TPictureWorkflowTest, APairThePictureViewDoesNotTakeIsComparedAsFilesWithNothingLeftOver) {
    const QString photo = WriteFile(QStringLiteral("photo.jpg"), Jpeg(Qt::red));
    const QString other = WriteFile(QStringLiteral("other.jpg"), Jpeg(Qt::blue));
    const QString textGif = WriteFile(QStringLiteral("x.gif"), "one\ntwo\n");
    const QString textGif2 = WriteFile(QStringLiteral("y.GIF"), "one\nTWO\n");
    const QString text1 = WriteFile(QStringLiteral("a.txt"), "one\ntwo\n");
    const QString text2 = WriteFile(QStringLiteral("b.txt"), "one\nthree\n");
    const struct {
        const char* Name;
        QString First;
        QString Second;
        bool GraphicView;
    } cases[] = {
        {"text files named as pictures", textGif, textGif2, true},
        {"a picture and a text file", photo, text1, true},
        {"text files with graphic view off", text1, text2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a pair of pictures on the screen, so anything left behind would
        // show in the next opening.
        Window.ViewSettings.GraphicView = true;
        ASSERT_TRUE(Window.Open(photo, other));
        ASSERT_TRUE(Window.Pictures.Shown());
        Dialogs->Requests.clear();
        // A single No answers the binary question, if it is asked, with a text comparison.
        Dialogs->Answers.assign(
            {TDialogButton::No}); // a binary question, if asked: compare as text
        Window.ViewSettings.GraphicView = c.GraphicView;
        EXPECT_TRUE(Window.Open(c.First, c.Second));
        EXPECT_FALSE(Window.Pictures.Shown());
        // The second picture is cleared as well, not just hidden.
        EXPECT_TRUE(Window.Pictures.Picture2().isNull());
        // Text was drawn and a result exists, so the commands for moving between differences are
        // enabled.
        EXPECT_EQ(Window.Drawn, "text");
        EXPECT_TRUE(Window.Diff.HasResult());
        EXPECT_TRUE(Window.States.BothDiff);
        EXPECT_TRUE(Window.States.NextDiff);
        // Only confirmations such as the binary question may appear; no picture message is shown.
        for (const TDialogRequest& request : Dialogs->Requests)
            EXPECT_EQ(request.Kind, TDialogKind::Confirmation) << request.Message.toStdString();
        EXPECT_FALSE(IsBusy());
    }
}

// With graphic view off, two pictures are files like any other: binary, so asked about.
TEST_F(TPictureWorkflowTest, WithGraphicViewOffPicturesAreComparedAsBinaryFiles) {
    const QString photo = WriteFile(QStringLiteral("photo.jpg"), Jpeg(Qt::red));
    const QString copy = WriteFile(QStringLiteral("copy.jpg"), Jpeg(Qt::red));
    // With graphic view off the picture test is not tried.
    Window.ViewSettings.GraphicView = false;
    Dialogs->Answers.assign({TDialogButton::Yes});
    EXPECT_TRUE(Window.Open(photo, copy));
    EXPECT_FALSE(Window.Pictures.Shown());
    // Expects the same bytes from encoding the same picture twice: the binary question and then
    // the binary "same" message.
    EXPECT_EQ(Dialogs->Messages(), QStringList({TCompareWorkflow::BinaryQuestion(),
                                                TCompareWorkflow::BinarySameMessage()}));
}

// A name may hold ";": the pair still opens, and the history gives it back from the stored
// settings as the same two names, the entry still in the menu of the next window.
TEST_F(TCompareWorkflowTest, NamesHoldingSemicolonsOpenAndComeBackFromTheHistory) {
    const QString a = WriteFile(QStringLiteral("a;1.txt"), Text);
    const QString b = WriteFile(QStringLiteral("b.txt"), "other\n");
    // ";" in a name does not split the pair.
    ASSERT_TRUE(Open(a, b));
    EXPECT_EQ(Window->Workflow().FileName1(), a);
    EXPECT_EQ(Window->Workflow().FileName2(), b);

    // The new window is built before the assignment destroys the old one, so the entry must
    // already be stored when the pair was opened, not when the window closes.
    Window = std::make_unique<Tform_diffmain>();
    ASSERT_EQ(Window->OpenHistory->Count(), 1);
    // EntryPair splits the stored entry back into the same two names, the ";" inside the first one
    // included.
    const TFilePair stored = EntryPair(Window->OpenHistory->Entries().front());
    EXPECT_EQ(stored.First, a);
    EXPECT_EQ(stored.Second, b);
    // The menu entry reopens the stored pair, and the comparison finds Text and "other\n"
    // different.
    Window->OpenHistory->MenuItems().front()->trigger();
    EXPECT_EQ(Window->Workflow().FileName1(), a);
    EXPECT_EQ(Window->Workflow().FileName2(), b);
    EXPECT_FALSE(Window->Diff.DiffOnly().Empty());
}

} // namespace
