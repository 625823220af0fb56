/*
 * Tests the file-name box, first through its static helpers and then as a live widget.
 * CompleteFileName and FolderPart are checked against tables of Posix and drive-style paths. A
 * fixture window then holds the box and one other button, and the widget tests go through it.
 * Validate reports its first failure through the recorded dialogs and selects the name. The
 * owner's OnValidate runs last, leaving with Tab completes the name and raises OnExit, and
 * browsing passes the name's folder part to ChooseFile.
 */
#include "TKELFileName.h"

#include "ShellTestHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// One table row: the path style, the current folder (left empty for FolderPart, which takes none),
// the typed text and the expected result.
struct TCompletionCase {
    const char* Name;
    TPathStyle Style;
    const char* Folder;
    const char* Text;
    const char* Expected;
};

TEST(TKELFileNameCompletion, NamesAreMadeFullAndOtherwiseTakenAsTyped) {
    // Drive style differs from Posix in two rows. "\\docs\\a.txt" takes only the drive of
    // C:\\work, giving C:\\docs\\a.txt, and a relative name with a folder part such as
    // "sub\\a.txt" is returned as typed, while Posix joins "sub/a.txt" to /work. With folder "/",
    // "a.txt" becomes "/a.txt", not "//a.txt".
    const TCompletionCase cases[] = {
        {"empty stays empty", TPathStyle::Posix, "/work", "", ""},
        {"bare name", TPathStyle::Posix, "/work", "a.txt", "/work/a.txt"},
        {"relative folder", TPathStyle::Posix, "/work", "sub/a.txt", "/work/sub/a.txt"},
        {"dot folder kept", TPathStyle::Posix, "/work", "../a.txt", "/work/../a.txt"},
        {"full name untouched", TPathStyle::Posix, "/work", "/etc/a.txt", "/etc/a.txt"},
        {"tilde is not home", TPathStyle::Posix, "/work", "~/a.txt", "/work/~/a.txt"},
        {"variables are not expanded", TPathStyle::Posix, "/work", "$HOME/a", "/work/$HOME/a"},
        {"wildcards are not expanded", TPathStyle::Posix, "/work", "*.txt", "/work/*.txt"},
        {"root folder adds no second slash", TPathStyle::Posix, "/", "a.txt", "/a.txt"},
        {"drive: bare name", TPathStyle::Drives, "C:\\work", "a.txt", "C:\\work\\a.txt"},
        {"drive: root of the current drive", TPathStyle::Drives, "C:\\work", "\\docs\\a.txt",
         "C:\\docs\\a.txt"},
        {"drive: network name untouched", TPathStyle::Drives, "C:\\work", "\\\\srv\\s\\a.txt",
         "\\\\srv\\s\\a.txt"},
        {"drive: other drive untouched", TPathStyle::Drives, "C:\\work", "D:\\x\\a.txt",
         "D:\\x\\a.txt"},
        {"drive: a folder part is enough", TPathStyle::Drives, "C:\\work", "sub\\a.txt",
         "sub\\a.txt"},
        {"drive: current folder at the root", TPathStyle::Drives, "C:\\", "a.txt", "C:\\a.txt"},
    };
    for (const TCompletionCase& c : cases) {
        // All rows share one test, so the trace names the failing row.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TKELFileName::CompleteFileName(QString::fromUtf8(c.Text),
                                                 QString::fromUtf8(c.Folder), c.Style),
                  QString::fromUtf8(c.Expected));
    }
}

TEST(TKELFileNameCompletion, FolderPartKeepsItsTrailingSeparator) {
    // The result is everything up to and including the last separator. Under Posix only '/'
    // counts, so "/w/a\\b.txt" gives "/w/". Under drive style a drive colon also ends the folder
    // part, so "C:a.txt" gives "C:".
    const TCompletionCase cases[] = {
        {"file in a folder", TPathStyle::Posix, "", "/work/a.txt", "/work/"},
        {"folder alone", TPathStyle::Posix, "", "/work/", "/work/"},
        {"bare name", TPathStyle::Posix, "", "a.txt", ""},
        {"empty", TPathStyle::Posix, "", "", ""},
        {"backslash is a name character", TPathStyle::Posix, "", "/w/a\\b.txt", "/w/"},
        {"drive: file in a folder", TPathStyle::Drives, "", "C:\\work\\a.txt", "C:\\work\\"},
        {"drive: drive-relative name", TPathStyle::Drives, "", "C:a.txt", "C:"},
    };
    for (const TCompletionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TKELFileName::FolderPart(QString::fromUtf8(c.Text), c.Style),
                  QString::fromUtf8(c.Expected));
    }
}

// A box set up as the open-files dialog uses it, in a window with one other control to move to,
// with the current folder pointing at the test's own folder.
class TKELFileNameTest : public TInTestFolderTest {
protected:
    // If the base fixture has already failed fatally, no window is built.
    void SetUp() override {
        TInTestFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        // Box and Other are children of Window, so resetting Window frees both raw pointers.
        Window = std::make_unique<QWidget>();
        Box = new TKELFileName(Window.get());
        Box->setGeometry(10, 10, 300, 20);
        Box->Required = true;
        Box->ValidateFile = true;
        Box->CompletePath = true;
        Other = new QPushButton(QStringLiteral("other"), Window.get());
        Other->setGeometry(10, 40, 80, 25);
        Window->show();
        Window->activateWindow();
        // The window must be active before the box takes focus, so that moving focus and pressing
        // Tab later send real focus changes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Box->setFocus();
    }
    void TearDown() override {
        // The widgets are destroyed before the base fixture's own teardown runs.
        Window.reset();
        TInTestFolderTest::TearDown();
    }

    std::unique_ptr<QWidget> Window;
    TKELFileName* Box = nullptr;
    QPushButton* Other = nullptr;
};

// Rows in check order. An empty box fails with EmptyMessage and stays empty. "gone.txt" is
// completed to Folder/gone.txt before the existence check, so the message quotes the completed
// name. "sub" exists but is a folder, and "here.txt" passes with no dialog.
TEST_F(TKELFileNameTest, ChecksReportTheFirstFailureAndLeaveTheNameSelected) {
    WriteFile(QStringLiteral("here.txt"), "x");
    QDir(Folder).mkdir(QStringLiteral("sub"));
    struct TCase {
        const char* Name;
        const char* Typed;
        QString Message;
        QString After;
    };
    const QString missing = Folder + QStringLiteral("/gone.txt");
    const QString sub = Folder + QStringLiteral("/sub");
    const TCase cases[] = {
        {"empty box", "", TKELFileName::EmptyMessage(), QString()},
        {"missing file, quoted completed", "gone.txt", TKELFileName::InvalidMessage(missing),
         missing},
        {"a folder is not a file", "sub", TKELFileName::InvalidMessage(sub), sub},
        {"existing bare name", "here.txt", QString(), Folder + QStringLiteral("/here.txt")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clearing the recorded dialogs makes each row count only its own requests.
        Dialogs->Requests.clear();
        Box->SetText(QString::fromUtf8(c.Typed));
        // Focus is moved away first, so a failing Validate is seen to bring it back to the box.
        Other->setFocus();
        // Validate returns true exactly for the row that expects no message.
        EXPECT_EQ(Box->Validate(), c.Message.isEmpty());
        EXPECT_EQ(Box->Text(), c.After);
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Dialogs->Requests.empty());
            continue;
        }
        // Only the first failure is reported, so there is exactly one Error request.
        ASSERT_EQ(Dialogs->Requests.size(), 1u);
        EXPECT_EQ(Dialogs->Requests.front().Kind, TDialogKind::Error);
        EXPECT_EQ(Dialogs->Requests.front().Message, c.Message);
        EXPECT_TRUE(Box->Edit()->hasFocus());
        EXPECT_EQ(Box->Edit()->selectedText(), c.After);
    }
}

// OnValidate receives the completed name Folder/here.txt, and the text it returns becomes the
// error message. With "gone.txt" the file check fails first, so `seen` stays empty.
TEST_F(TKELFileNameTest, OwnersCheckRunsLastOnTheCompletedName) {
    WriteFile(QStringLiteral("here.txt"), "x");
    QString seen;
    Box->OnValidate = [&seen](TKELFileName& box) {
        seen = box.Text();
        return QStringLiteral("not this one");
    };
    Box->SetText(QStringLiteral("here.txt"));
    EXPECT_FALSE(Box->Validate());
    EXPECT_EQ(seen, Folder + QStringLiteral("/here.txt"));
    EXPECT_EQ(Dialogs->Messages(), Strings({"not this one"}));

    // A box that fails earlier never asks its owner.
    seen.clear();
    Box->SetText(QStringLiteral("gone.txt"));
    EXPECT_FALSE(Box->Validate());
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(TKELFileNameTest, LeavingForAnotherControlCompletesAndRaisesExit) {
    int exits = 0;
    QString atExit;
    // OnExit counts calls and records the text it saw, which is already completed by then.
    Box->OnExit = [&](TKELFileName& box) {
        ++exits;
        atExit = box.Text();
    };
    QTest::keyClicks(Box->Edit(), QStringLiteral("typed.txt"));
    // Tab moves focus to Other, which counts as leaving: the name becomes Folder/typed.txt and
    // OnExit fires once.
    QTest::keyClick(Box->Edit(), Qt::Key_Tab);
    EXPECT_TRUE(Other->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(atExit, Folder + QStringLiteral("/typed.txt"));

    // Another window taking the focus is not leaving the box.
    Box->SetText(QStringLiteral("again.txt"));
    // A focus-out whose reason is ActiveWindowFocusReason neither raises OnExit nor completes
    // "again.txt". It is sent straight to the edit because no second window exists.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Box->Edit(), &deactivated);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Box->Text(), QStringLiteral("again.txt"));
}

TEST_F(TKELFileNameTest, BrowseStartsInTheNamesFolderAndTakesTheChosenFile) {
    // The browse button shows a tooltip but never takes focus.
    EXPECT_EQ(Box->BrowseButton()->toolTip(), QStringLiteral("Select file"));
    EXPECT_EQ(Box->BrowseButton()->focusPolicy(), Qt::NoFocus);
    QStringList folders;
    QString answer = QStringLiteral("/chosen/b.txt");
    // ChooseFile records each folder it is handed, and its answer replaces the name unless it is
    // empty.
    Box->ChooseFile = [&](TKELFileName&, const QString& folder) {
        folders.append(folder);
        return answer;
    };

    // "a.txt" is completed to Folder/a.txt first, so ChooseFile is handed Folder + '/'. The chosen
    // name then ends up selected in the focused edit.
    Box->SetText(QStringLiteral("a.txt"));
    QTest::mouseClick(Box->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(Box->Text(), answer);
    EXPECT_EQ(Box->Edit()->selectedText(), answer);
    EXPECT_TRUE(Box->Edit()->hasFocus());

    // F4 does the same; a cancelled choice leaves the completed name.
    answer.clear();
    Box->SetText(QStringLiteral("c.txt"));
    QTest::keyClick(Box->Edit(), Qt::Key_F4);
    EXPECT_EQ(Box->Text(), Folder + QStringLiteral("/c.txt"));
    // Both the click and F4 handed over the same folder part, Folder + '/'.
    EXPECT_EQ(folders, QStringList({Folder + QLatin1Char('/'), Folder + QLatin1Char('/')}));
}

} // namespace
