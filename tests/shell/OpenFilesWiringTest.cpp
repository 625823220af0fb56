/*
 * Tests how ConnectOpenFiles joins the main window, the open-files dialog and the startup wizard,
 * covering the Open command, a file named on the command line, the wizard's recent list, files and
 * folders dropped on the window, and entries opened from the history. Each test writes two small
 * text files in SetUp and builds the window and wizard through Create. The modal open-files dialog
 * is answered by a handler registered with AnswerNextModal before the action that shows it, since
 * the modal dialog would otherwise block that action.
 */
#include "OpenFilesWiring.h"

#include "OpenTestHelpers.h"
#include "ShellTestHelpers.h"
#include "TBusyGuard.h"
#include "TCompareWorkflow.h"
#include "TFolderWindow.h"
#include "TKELFileName.h"
#include "TKELFileOpenHistory.h"
#include "TPairEntry.h"
#include "Tform_diffmain.h"
#include "Tform_open.h"
#include "Tform_startup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// The main window with the open-files dialog and the wizard connected as the program does it.
class OpenFilesWiringTest : public TShellTest {
protected:
    void SetUp() override {
        TShellTest::SetUp();
        A = WriteFile(QStringLiteral("a.txt"), "one\ntwo\n");
        B = WriteFile(QStringLiteral("b.txt"), "one\nthree\n");
    }
    void TearDown() override {
        // The window goes before the shell fixture's teardown; the wizard was created with the
        // window as parent and is held only through a raw pointer.
        Window.reset();
        TShellTest::TearDown();
    }

    void Create() {
        // Command-line arguments must be set before Create, since the window is built here.
        Window = std::make_unique<Tform_diffmain>();
        Wizard = new Tform_startup(Window.get());
        ConnectOpenFiles(*Window, *Wizard);
    }

    QString A;
    QString B;
    std::unique_ptr<Tform_diffmain> Window;
    Tform_startup* Wizard = nullptr;
};

TEST_F(OpenFilesWiringTest, OpenCommandOpensThePairAndTheChosenModeStays) {
    Create();
    QStringList shown;
    AnswerNextModal<Tform_open>([&](Tform_open& form) {
        shown = {form.edit_file_1->Text(), form.edit_file_2->Text(),
                 form.combo_mode->currentText()};
        form.edit_file_1->SetText(A);
        form.edit_file_2->SetText(B);
        // Index 2 is the Binary entry, as the binary result below shows.
        form.combo_mode->setCurrentIndex(2);
        form.but_open->click();
    });
    Command(*Window, "act_file_open")->trigger();
    // A window with no pair yet opens the dialog with both names empty and Auto chosen.
    EXPECT_EQ(shown, Strings({"", "", "Auto"}));
    EXPECT_EQ(Window->Workflow().FileName1(), A);
    EXPECT_EQ(Window->Workflow().FileName2(), B);
    EXPECT_TRUE(Window->Diff.BinaryResult());
    EXPECT_EQ(Window->OpenHistory->Entries().front(), PairEntry(A, B));

    // Later openings (Refresh, recent files) keep Binary; the next Open starts from Auto again.
    Command(*Window, "act_refresh")->trigger();
    EXPECT_EQ(Window->Workflow().DiffModeChoice(), TDiffMode::dmBinary);
    EXPECT_TRUE(Window->Diff.BinaryResult());
    AnswerNextModal<Tform_open>([&](Tform_open& form) {
        shown = {form.edit_file_1->Text(), form.edit_file_2->Text(),
                 form.combo_mode->currentText()};
    });
    Command(*Window, "act_file_open")->trigger();
    // The names of the pair last opened are filled in; only the mode goes back to Auto.
    EXPECT_EQ(shown, (QStringList{A, B, QStringLiteral("Auto")}));
}

TEST_F(OpenFilesWiringTest, OneNameOnTheCommandLineIsTheDialogsFirstFile) {
    // One file after -b: when the window is shown the dialog opens with that file first and Binary
    // chosen.
    SetCommandLineArguments({QStringLiteral("/usr/bin/vantreldiff"), QStringLiteral("-noerror"),
                             QStringLiteral("-b"), A});
    Create();
    QStringList shown;
    AnswerNextModal<Tform_open>([&](Tform_open& form) {
        shown = {form.edit_file_1->Text(), form.edit_file_2->Text(),
                 form.combo_mode->currentText()};
        form.edit_file_2->SetText(B);
        form.but_open->click();
    });
    Window->show();
    // Polls while processing events until the pair opens, since the dialog and the comparison
    // follow show rather than run inside it.
    QTRY_VERIFY(Window->Workflow().HasPair());
    EXPECT_EQ(shown, (QStringList{A, QString(), QStringLiteral("Binary")}));
    EXPECT_EQ(Window->Workflow().FileName2(), B);
}

TEST_F(OpenFilesWiringTest, WizardKeepsAGoneEntryListedAndOpensTheNextOne) {
    const QString gone = WriteFile(QStringLiteral("gone.txt"), "gone\n");
    {
        // Written through a separate history with no parent and closed by the scope before the
        // window reads it; the gone entry, added last, is listed first and selected.
        TKELFileOpenHistory stored(nullptr);
        stored.SetMaxHistorySize(20);
        stored.AddEntry(PairEntry(A, B));
        stored.AddEntry(PairEntry(gone, B));
    }
    ASSERT_TRUE(QFile::remove(gone));
    Create();
    Wizard->show();
    ASSERT_EQ(Wizard->list_recent->count(), 2);
    const QString goneEntry = PairEntry(gone, B);
    EXPECT_EQ(Wizard->list_recent->currentItem()->text(), goneEntry);

    Wizard->but_next->click();
    // Next on a pair whose file is missing shows the missing-file message and drops the entry from
    // the window's history, while the wizard stays up and still lists both entries.
    EXPECT_EQ(Dialogs->Messages(), QStringList{TCompareWorkflow::MissingFileMessage(gone)});
    EXPECT_TRUE(Wizard->isVisible());
    EXPECT_EQ(Wizard->list_recent->count(), 2);
    EXPECT_FALSE(Window->OpenHistory->Entries().contains(goneEntry));

    // Row 1 is the pair of A and B, which still exist.
    Wizard->list_recent->setCurrentRow(1);
    Wizard->but_next->click();
    EXPECT_FALSE(Wizard->isVisible());
    EXPECT_EQ(Window->Workflow().FileName1(), A);
}

TEST_F(OpenFilesWiringTest, WizardNewDiffUsesAndKeepsTheWindowsMode) {
    Create();
    Window->Workflow().SetDiffModeChoice(TDiffMode::dmText);
    Wizard->show();
    QString shownMode;
    AnswerNextModal<Tform_open>([&](Tform_open& form) {
        shownMode = form.combo_mode->currentText();
        form.edit_file_1->SetText(A);
        form.edit_file_2->SetText(B);
        form.combo_mode->setCurrentIndex(2);
        form.but_open->click();
    });
    Wizard->but_next->click();
    // The dialog opened from the wizard starts on the window's mode, Text here, and the Binary
    // chosen in it becomes the window's mode.
    EXPECT_EQ(shownMode, QStringLiteral("Text"));
    EXPECT_EQ(Window->Workflow().DiffModeChoice(), TDiffMode::dmBinary);
    EXPECT_TRUE(Window->Diff.BinaryResult());
    EXPECT_FALSE(Wizard->isVisible());
}

TEST_F(OpenFilesWiringTest, FilesDroppedOnTheWindowOpenThePair) {
    Create();
    Window->Workflow().SetDiffModeChoice(TDiffMode::dmText);
    {
        // Nothing is taken while a comparison runs.
        const TBusyGuard busy(QStringLiteral("Comparing"));
        EXPECT_FALSE(DragEnters(Window.get(), *DraggedFiles({A, B})));
        EXPECT_FALSE(Drop(Window.get(), *DraggedFiles({A, B})));
    }
    {
        // Nor while the wizard (or any other modal window) is up.
        Wizard->setWindowModality(Qt::ApplicationModal);
        Wizard->show();
        EXPECT_FALSE(DragEnters(Window.get(), *DraggedFiles({A, B})));
        EXPECT_FALSE(Drop(Window.get(), *DraggedFiles({A, B})));
        Wizard->close();
    }
    EXPECT_FALSE(Window->Workflow().HasPair());

    // After both refusals nothing is open; this drop opens the pair with the window's Text mode
    // and records it in the history.
    EXPECT_TRUE(Drop(Window.get(), *DraggedFiles({A, B})));
    EXPECT_EQ(Window->Workflow().FileName1(), A);
    EXPECT_EQ(Window->Workflow().FileName2(), B);
    EXPECT_EQ(Window->Workflow().DiffModeChoice(), TDiffMode::dmText);
    EXPECT_EQ(Window->OpenHistory->Entries().front(), PairEntry(A, B));

    // One file: the open-files dialog with that file first, as the Open command shows it.
    QStringList shown;
    AnswerNextModal<Tform_open>([&](Tform_open& form) {
        shown = {form.edit_file_1->Text(), form.edit_file_2->Text(),
                 form.combo_mode->currentText()};
    });
    // The handler does not click Open, so the dialog is cancelled and A stays open; the mode shown
    // is Auto although the window's mode is Text.
    EXPECT_TRUE(Drop(Window.get(), *DraggedFiles({B})));
    EXPECT_EQ(shown, (QStringList{B, QString(), QStringLiteral("Auto")}));
    EXPECT_EQ(Window->Workflow().FileName1(), A);
}

TEST_F(OpenFilesWiringTest, TwoFoldersOpenTheFolderComparisonWhereverTheyComeFrom) {
    Create();
    const QString folder1 = FilePath(QStringLiteral("one"));
    const QString folder2 = FilePath(QStringLiteral("two"));
    ASSERT_TRUE(QDir().mkpath(folder1));
    ASSERT_TRUE(QDir().mkpath(folder2));
    WriteFile(QStringLiteral("one/x.txt"), "1\n");
    WriteFile(QStringLiteral("two/x.txt"), "2\n");
    // Looks up the visible top-level folder window by object name on each call, so a closed one
    // yields null.
    const auto folderWindow = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("form_folders") && widget->isVisible())
                return qobject_cast<TFolderWindow*>(widget);
        return static_cast<TFolderWindow*>(nullptr);
    };
    EXPECT_EQ(folderWindow(), nullptr);

    // A drop of a folder with a file is refused; two folders are taken.
    EXPECT_FALSE(Drop(Window.get(), *DraggedFiles({folder1, A})));
    EXPECT_TRUE(Drop(Window.get(), *DraggedFiles({folder1, folder2})));
    TFolderWindow* folders = folderWindow();
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->Folder1(), folder1);
    EXPECT_EQ(folders->Folder2(), folder2);
    EXPECT_TRUE(Dialogs->Requests.empty());
    EXPECT_FALSE(Window->Workflow().HasPair());

    // The recent list (and so the command line and the wizard) goes the same way.
    folders->close();
    // An entry of two folders in the history opens the folder comparison too, here reusing the
    // same window with the folders swapped.
    EXPECT_TRUE(Window->OpenHistory->OpenEntry(PairEntry(folder2, folder1)));
    ASSERT_EQ(folderWindow(), folders);
    EXPECT_EQ(folders->Folder1(), folder2);

    // A pair chosen there opens in this window's file comparison.
    ASSERT_TRUE(folders->OnOpenPair);
    // The wiring sets OnOpenPair; calling it opens the pair in the main window's file comparison
    // and leaves the folder window open.
    folders->OnOpenPair(folder1 + QStringLiteral("/x.txt"), folder2 + QStringLiteral("/x.txt"));
    EXPECT_EQ(Window->Workflow().FileName1(), folder1 + QStringLiteral("/x.txt"));
    EXPECT_TRUE(folders->isVisible());
}

} // namespace
