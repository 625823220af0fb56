/*
 * Tests how the program starts: parsing the command line into a mode, two names and up to two
 * labels, the usage errors reported for bad switches, and what the main window does once shown.
 * TWindowStartTest sets the command line before building a Tform_diffmain. It installs a help
 * system whose viewer records the requested context numbers and replaces the startup wizard and
 * open-files dialog with callbacks, so tests can assert on help pages, dialogs and stored
 * settings. The last-run version kept under the product's settings key decides which help page
 * greets the user.
 */
#include "TProgramStart.h"

#include "ShellTestHelpers.h"
#include "TClickLabel.h"
#include "TCompareHeader.h"
#include "THelpSystem.h"
#include "THelpViewer.h"
#include "TKELFileOpenHistory.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"
#include "TWindowCommandLine.h"
#include "Tform_diffmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// Settings key of the form Software\<company>\<product>; the tests read and write LastRun/Version
// under it through TKELRegIniFile.
QString ProductKey() {
    return QStringLiteral("Software\\") + CompanyWord() + QLatin1Char('\\') + ProductWord();
}

class TProgramStartTest : public TShellTest {
protected:
    static QString StoredVersion() {
        return TKELRegIniFile(ProductKey())
            .ReadString(QStringLiteral("LastRun"), QStringLiteral("Version"),
                        QStringLiteral("<none>"));
    }
};

// Records the help requests instead of opening a help window.
class TRecordingHelpViewer : public THelpViewer {
public:
    // Keeps a reference, so the vector passed in must outlive this viewer; only context requests
    // are recorded and the other requests are ignored.
    explicit TRecordingHelpViewer(std::vector<int>& contexts) : FContexts(contexts) {}
    void ShowContext(const QString&, int context) override { FContexts.push_back(context); }
    void ShowTableOfContents(const QString&) override {}
    void ShowTopic(const QString&, const QString&) override {}
    void ShowKeyword(const QString&, const QString&) override {}
    void CloseAll() override {}

private:
    std::vector<int>& FContexts;
};

TEST_F(TProgramStartTest, SwitchesChooseTheModeAndLabelsAreNeverNames) {
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Arguments;
        TDiffMode Mode;
        const char* Name1;
        const char* Name2;
        // Labels default to empty, so cases without label switches can leave them out.
        const char* Label1 = "";
        const char* Label2 = "";
    };
    // The cases set out the parser's rules. -b or -B wins over -t in either order, and only a
    // leading "-" marks a switch, so "/b" is a name. The first label fills Label1 and the second
    // Label2 wherever the names stand, and the word after -L or --label is the label even when it
    // looks like a switch. After "--" every word is a name.
    const TCase cases[] = {
        {"no switch keeps the mode", {"a", "b"}, TDiffMode::dmAuto, "a", "b"},
        {"-t after the names", {"a", "b", "-t"}, TDiffMode::dmText, "a", "b"},
        {"-b before the names", {"-b", "a", "b"}, TDiffMode::dmBinary, "a", "b"},
        {"-b and -t", {"-b", "-t", "a", "b"}, TDiffMode::dmBinary, "a", "b"},
        {"-t and -B", {"-t", "-B", "a", "b"}, TDiffMode::dmBinary, "a", "b"},
        {"/b is a name", {"/b", "a"}, TDiffMode::dmAuto, "/b", "a"},
        {"one name", {"only"}, TDiffMode::dmAuto, "only", ""},
        {"message switches are not names",
         {"-noerror", "a", "-nowarning", "b"},
         TDiffMode::dmAuto,
         "a",
         "b"},
        {"two labels, each form",
         {"-L", "old", "a", "--label", "new", "b"},
         TDiffMode::dmAuto,
         "a",
         "b",
         "old",
         "new"},
        {"labels joined to their switch",
         {"--label=a/x.txt", "-Lb/x.txt", "a", "b"},
         TDiffMode::dmAuto,
         "a",
         "b",
         "a/x.txt",
         "b/x.txt"},
        {"one label names file 1", {"a", "-L", "first", "b"}, TDiffMode::dmAuto, "a", "b", "first"},
        {"a label that looks like a switch",
         {"-L", "-b", "--label", "-t", "a", "b"},
         TDiffMode::dmAuto,
         "a",
         "b",
         "-b",
         "-t"},
        {"names after --", {"-t", "--", "-b", "-L"}, TDiffMode::dmText, "-b", "-L"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Argument 0 is the program path, so the parser sees the case's own arguments from index 1
        // on.
        SetCommandLineArguments(Strings({"/usr/bin/vantreldiff"}) + Strings(c.Arguments));
        // dmAuto is the mode passed in, and the first case shows it is kept when no mode switch is
        // given.
        const TProgramStart::TRequest request = TProgramStart::ReadCommandLine(TDiffMode::dmAuto);
        EXPECT_EQ(request.Mode, c.Mode);
        EXPECT_EQ(request.Name1, QString::fromUtf8(c.Name1));
        EXPECT_EQ(request.Name2, QString::fromUtf8(c.Name2));
        EXPECT_EQ(request.Label1, QString::fromUtf8(c.Label1));
        EXPECT_EQ(request.Label2, QString::fromUtf8(c.Label2));
    }
}

TEST_F(TProgramStartTest, UsageErrorsNameWhatIsWrong) {
    // An empty Error means the line parsed. "--frobnicate -L" reports the unknown switch rather
    // than the missing label, "-l" is unknown although "-L" is the label switch, and three labels
    // are one more than the two files allow.
    const struct {
        std::initializer_list<const char*> Arguments;
        const char* Error;
    } cases[] = {
        {{"a", "b"}, ""},
        {{"-L", "x", "a", "b", "--label", "y"}, ""},
        {{"a", "b", "-L"}, "option '-L' requires an argument"},
        {{"a", "b", "--label"}, "option '--label' requires an argument"},
        {{"-L1", "-L2", "-L3", "a", "b"}, "too many file label options"},
        {{"--frobnicate", "-L"}, "unknown switch '--frobnicate'"},
        {{"-l", "x"}, "unknown switch '-l'"},
    };
    for (const auto& c : cases) {
        const QStringList arguments = Strings({"/usr/bin/vantreldiff"}) + Strings(c.Arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(TWindowCommandLine::Parse(arguments).Error, QString::fromUtf8(c.Error));
    }
}

// The window as the program starts it: shown, then its after-show work.
class TWindowStartTest : public TProgramStartTest {
protected:
    // Order matters: the command line is set before the window is built, the help system with its
    // recording viewer and a real help file exists before the window asks for help, and the
    // callbacks are set before show(), so the after-show work calls them instead of real dialogs.
    void StartWindow(std::initializer_list<const char*> arguments) {
        SetCommandLineArguments(Strings({"/usr/bin/vantreldiff"}) + Strings(arguments));
        Help = std::make_unique<THelpSystem>(std::make_unique<TRecordingHelpViewer>(HelpContexts));
        Help->SetHelpFile(WriteFile(QStringLiteral("vantreldiff.qch"), "help"));
        Window = std::make_unique<Tform_diffmain>();
        Window->OnShowStartupWizard = [this] { ++WizardShown; };
        // Records what the window would prefill in the open-files dialog and returns false, as if
        // the dialog were cancelled, so nothing is opened from it.
        Window->OnShowOpenFilesDialog = [this](QString& name1, QString& name2, TDiffMode& mode) {
            DialogNames = {name1, name2};
            DialogMode = mode;
            return false;
        };
        Window->show();
        // Waits until the window has set its own title before pumping its after-show work.
        QTRY_VERIFY(Window->WindowTitle() == Window->windowTitle());
        // After-show work is done once the first queued events have run.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Window goes before Help, and both before the fixture's members are destroyed: HelpContexts
    // is declared after Help, so it would otherwise be destroyed first while the viewer still
    // refers to it.
    void TearDown() override {
        Window.reset();
        Help.reset();
        TProgramStartTest::TearDown();
    }

    std::unique_ptr<THelpSystem> Help;
    std::unique_ptr<Tform_diffmain> Window;
    std::vector<int> HelpContexts;
    int WizardShown = 0;
    QStringList DialogNames;
    TDiffMode DialogMode = TDiffMode::dmAuto;
};

// With no stored version the window counts as a first run. It maximises, asks help for context 1,
// stores the current version, shows the wizard once and raises no message dialog.
TEST_F(TWindowStartTest, FirstStartWithoutNamesMaximisesGreetsAndShowsTheWizard) {
    StartWindow({});
    EXPECT_TRUE(Window->FirstRun());
    QTRY_VERIFY(Window->isMaximized());
    EXPECT_EQ(HelpContexts, std::vector<int>{1});
    EXPECT_EQ(StoredVersion(), GetFileVersion());
    EXPECT_EQ(WizardShown, 1);
    EXPECT_EQ(Window->HelpFile(), Help->HelpFile());
    EXPECT_EQ(QApplication::applicationDisplayName(), ProductWord());
    EXPECT_TRUE(Command(*Window, "act_file_open")->isVisible());
    EXPECT_TRUE(Command(*Window, "act_clear_history")->isVisible());
    EXPECT_TRUE(Dialogs->Requests.empty());
}

// The Help menu holds the help commands and then Contact Support; F1 in the window asks for the
// main window's page.
TEST_F(TWindowStartTest, HelpMenuHoldsTheHelpCommandsAndContactSupport) {
    StartWindow({"-noinformation"});
    QStringList names;
    for (const QAction* action : MenuTitled(*Window, QStringLiteral("Help"))->actions())
        if (!action->isSeparator())
            names << action->objectName();
    EXPECT_TRUE(names.contains(QStringLiteral("act_help"))) << names.join(u' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("act_tutorial")));
    ASSERT_FALSE(names.isEmpty());
    // Contact Support must be the last item that is not a separator, after act_help and
    // act_tutorial.
    EXPECT_EQ(names.back(), QStringLiteral("act_feedback"));
    EXPECT_EQ(Command(*Window, "act_feedback")->text(), QStringLiteral("Contact Support"));
    EXPECT_TRUE(Command(*Window, "act_feedback")->isVisible());

    // Cleared so that only the F1 request remains; F1 must ask for context 10.
    HelpContexts.clear();
    QTest::keyClick(Window.get(), Qt::Key_F1);
    EXPECT_EQ(HelpContexts, std::vector<int>{10});
}

// An older stored version selects help context 6 instead of the first-run page 1, and is then
// overwritten with the current version.
TEST_F(TWindowStartTest, NewVersionGreetsWithTheWhatIsNewPage) {
    TKELRegIniFile(ProductKey())
        .WriteString(QStringLiteral("LastRun"), QStringLiteral("Version"), QStringLiteral("0.0.1"));
    StartWindow({});
    EXPECT_EQ(HelpContexts, std::vector<int>{6});
    EXPECT_EQ(StoredVersion(), GetFileVersion());
}

// A settings file damaged by hand is kept as "<file>.bad" before the window's first write
// replaces it, and the write that went through is not reported as a failure.
TEST_F(TWindowStartTest, DamagedSettingsFileIsKeptBeforeTheFirstWrite) {
    const QString fileName = TKELRegIniFile(ProductKey()).FileName();
    // The hand damage is an unclosed section header, a line with no "=", and a value in Qt's
    // @Variant form; the assertion below expects only that last one to be reported.
    const QByteArray damaged = "; written by hand\n[Settings\nLineNos=1\nnot a pair\n"
                               "CombinedDiff=@Variant(\\0\\0\\0A\\0\\0\\0\\0\\0)\n";
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    StartWindow({});
    QFile kept(fileName + QStringLiteral(".bad"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    EXPECT_EQ(StoredVersion(), GetFileVersion());
    ASSERT_EQ(Dialogs->Requests.size(), 1u) << "only the value of a Qt type is reported";
    EXPECT_NE(Dialogs->Requests.front().Message.indexOf(QStringLiteral("CombinedDiff")), -1)
        << Dialogs->Requests.front().Message.toStdString();
}

// When the stored version equals the running one, no help context is requested at all.
TEST_F(TWindowStartTest, TheSameVersionAgainOpensNoHelp) {
    TKELRegIniFile(ProductKey())
        .WriteString(QStringLiteral("LastRun"), QStringLiteral("Version"), GetFileVersion());
    StartWindow({});
    EXPECT_TRUE(HelpContexts.empty());
}

TEST_F(TWindowStartTest, TwoNamesAndTextSwitchOpenThePairAsText) {
    // The content looks binary, so only the -t switch keeps the comparison in text mode and avoids
    // the binary question.
    const QString a = WriteFile(QStringLiteral("a.bin"), QByteArray("\x00\x01\x02", 3));
    const QString b = WriteFile(QStringLiteral("b.bin"), QByteArray("\x00\x01\x03", 3));
    const QByteArray first = a.toUtf8();
    const QByteArray second = b.toUtf8();
    StartWindow({first.constData(), second.constData(), "-t"});
    QTRY_VERIFY(Window->Diff.HasResult());
    EXPECT_EQ(Window->Workflow().DiffModeChoice(), TDiffMode::dmText);
    EXPECT_FALSE(Window->Diff.BinaryResult());
    EXPECT_TRUE(Dialogs->Requests.empty()); // no binary question in text mode
    EXPECT_EQ(Window->Header().Shown().Files.First, a);
    // The history entry joins the real paths with ";", in the plain form PairEntry uses for names
    // without semicolons.
    EXPECT_EQ(Window->OpenHistory->Entries().front(), a + QLatin1Char(';') + b);
    EXPECT_EQ(WizardShown, 0);
}

// With one name, the dialog gets it as the first file and an empty second, in the mode set by -b.
// Because the callback cancels, nothing is compared and the history stays empty.
TEST_F(TWindowStartTest, OneNameGoesToTheOpenFilesDialogAsTheFirstFile) {
    StartWindow({"-b", "first.txt"});
    EXPECT_EQ(DialogNames, Strings({"first.txt", ""}));
    EXPECT_EQ(DialogMode, TDiffMode::dmBinary);
    EXPECT_EQ(WizardShown, 0);
    EXPECT_EQ(Window->OpenHistory->Count(), 0);
}

// Answers are the scripted replies to the confirmation: No leaves the one entry and Yes clears it,
// and the question must default to No.
TEST_F(TWindowStartTest, ClearHistoryAsksWithNoAsTheDefault) {
    StartWindow({});
    Window->OpenHistory->AddEntry(QStringLiteral("a;b"));
    Dialogs->Requests.clear();
    Dialogs->Answers = {TDialogButton::No};
    Command(*Window, "act_clear_history")->trigger();
    ASSERT_EQ(Dialogs->Requests.size(), 1u);
    EXPECT_EQ(Dialogs->Requests.front().Message,
              QStringLiteral("Do you want to clear the history of files opened ?"));
    EXPECT_EQ(Dialogs->Requests.front().DefaultButton, TDialogButton::No);
    EXPECT_EQ(Window->OpenHistory->Count(), 1);
    Dialogs->Answers = {TDialogButton::Yes};
    Command(*Window, "act_clear_history")->trigger();
    EXPECT_EQ(Window->OpenHistory->Count(), 0);
}

} // namespace

// git difftool hands the window two temporary files and the labels to show for them: the header
// and the printed page show the labels, while the name's click and the recent files use the real
// paths. The labels end with that pair.
TEST_F(TWindowStartTest, LabelsShowInsteadOfThePathsForTheCommandLinePairOnly) {
    const QString a = WriteFile(QStringLiteral("tmp_LOCAL.txt"), "one\ntwo\n");
    const QString b = WriteFile(QStringLiteral("tmp_REMOTE.txt"), "one\nthree\n");
    const QByteArray first = a.toUtf8();
    const QByteArray second = b.toUtf8();
    StartWindow(
        {"-L", "a/notes.txt", first.constData(), "--label=b/notes.txt", second.constData()});
    QTRY_VERIFY(Window->Diff.HasResult());
    EXPECT_EQ(Window->Header().Shown().Files.First, QStringLiteral("a/notes.txt"));
    EXPECT_EQ(Window->Header().Shown().Files.Second, QStringLiteral("b/notes.txt"));
    EXPECT_EQ(Window->PrintJob().Header.Files.First, QStringLiteral("a/notes.txt"));
    EXPECT_EQ(Window->OpenHistory->Entries().front(), a + QLatin1Char(';') + b);

    std::vector<QUrl> opened;
    // Replaces the opener so clicks are recorded instead of opening files; returning true reports
    // the open as done.
    Window->UrlOpener = [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    for (const char* name : {"lab_file_1", "lab_file_2"}) {
        auto* label = Window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::LeftButton);
    }
    // Both clicks open the real temporary paths, not the labels shown for them.
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));

    // Compared again, it is still the pair the labels were given for.
    Command(*Window, "act_refresh")->trigger();
    EXPECT_EQ(Window->Header().Shown().Files.Second, QStringLiteral("b/notes.txt"));

    const QString c = WriteFile(QStringLiteral("c.txt"), "one\n");
    // Opening any other pair drops the labels. Reopening the original pair afterwards shows its
    // real path, so the labels belong only to the command-line opening.
    Window->OpenPair(c, b);
    EXPECT_EQ(Window->Header().Shown().Files.First, c);
    EXPECT_EQ(Window->Header().Shown().Files.Second, b);
    Window->OpenPair(a, b);
    EXPECT_EQ(Window->Header().Shown().Files.First, a);
}
