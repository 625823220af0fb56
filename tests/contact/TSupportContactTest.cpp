/*
 * Tests TSupportContact's program-wide Ctrl+Shift+S short-cut and its feedback command, using a
 * shown window with a focused control and a competing menu action. The short-cut asks a
 * confirmation and sends the screen shot only on Yes. The key never reaches the control or the
 * menu command, other key combinations pass through untouched, and a press during the handler's
 * own run is swallowed. The feedback command opens the support mailto link through an injectable
 * opener or the stub composer. It does nothing while busy and shows where to write when no mail
 * program is found.
 */
#include "TSupportContact.h"

#include "ContactTestHelpers.h"
#include "SupportMessage.h"

#include "CommandLine.h"
#include "TBusyGuard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <gtest/gtest.h>

namespace {

// The confirmation text the short-cut must show.
const QString Question = QStringLiteral("Do you want to do a screen shot and email it ?");

// A control that counts the key presses that reach it, the modifier keys themselves not counted.
class TKeyCounter : public QWidget {
public:
    int Presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        // Presses of Ctrl, Shift and Alt are left out, so one click of S with modifiers counts as
        // one press.
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt)
            ++Presses;
        QWidget::keyPressEvent(event);
    }
};

// A main window stand-in: a focused control, and a menu command bound to the same keys, which the
// program-wide short-cut must beat.
class TSupportContactTest : public testing::Test {
protected:
    // TMPDIR points at this test's folder so a screen shot lands there and can be looked for by
    // name.
    void SetUp() override {
        ASSERT_TRUE(FTemporary.isValid());
        FTemporaryFolder =
            std::make_unique<TScopedEnvironment>("TMPDIR", QFile::encodeName(FTemporary.path()));
        SetCommandLineArguments({QStringLiteral("/opt/vantrel/vantreldiff")});
        FControl = new TKeyCounter; // owned by FWindow
        FControl->setParent(&FWindow);
        FControl->setFocusPolicy(Qt::StrongFocus);
        FCommand = new QAction(QStringLiteral("Save"), &FWindow);
        FCommand->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        FWindow.addAction(FCommand);
        // FCommandRuns counts how often the menu command wins the keys instead of the short-cut.
        QObject::connect(FCommand, &QAction::triggered, [this] { ++FCommandRuns; });
        FWindow.resize(200, 100);
        FWindow.show();
        FWindow.activateWindow();
        // The window must be active before the control takes focus, or the simulated keys and the
        // window's short-cut would not be delivered as in real use.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
        FControl->setFocus();
        // Every test has a working stub composer unless it installs a failing one.
        FComposer.Install();
    }

    void TearDown() override { ResetCommandLineArguments(); }

    // Sends the keys to the focused control, the way a user's key press reaches a window.
    void Press(Qt::KeyboardModifiers modifiers, Qt::Key key = Qt::Key_S) {
        QTest::keyClick(FControl, key, modifiers);
    }

    QTemporaryDir FTemporary;
    std::unique_ptr<TScopedEnvironment> FTemporaryFolder;
    TScriptedDialogs FDialogs;
    TStubComposer FComposer;
    QWidget FWindow;
    TKeyCounter* FControl = nullptr;
    QAction* FCommand = nullptr;
    int FCommandRuns = 0;
};

// The scripted dialogs answer this question without Yes being set, and the test expects that to
// send nothing.
TEST_F(TSupportContactTest, ShortCutAnsweredNoSendsNothingAndGoesNowhereElse) {
    TSupportContact contact;
    contact.InstallShortCutHandler();
    Press(Qt::ControlModifier | Qt::ShiftModifier);

    ASSERT_EQ(FDialogs.Requests().size(), 1u);
    const TDialogRequest& asked = FDialogs.Requests().front();
    EXPECT_EQ(asked.Kind, TDialogKind::Confirmation);
    EXPECT_EQ(asked.Message, Question);
    // Yes is the default button, so pressing Enter at the question takes the screen shot.
    EXPECT_EQ(asked.DefaultButton, TDialogButton::Yes);
    EXPECT_FALSE(FComposer.WasRun());
    EXPECT_FALSE(QFileInfo::exists(
        QDir(FTemporary.path()).filePath(QStringLiteral("VantrelScreenShot.jpg"))));
    // The short-cut consumes the key: neither the control nor the menu command with the same keys
    // sees it.
    EXPECT_EQ(FControl->Presses, 0);
    EXPECT_EQ(FCommandRuns, 0);
}

TEST_F(TSupportContactTest, ShortCutAnsweredYesSendsTheScreenShot) {
    TSupportContact contact;
    contact.InstallShortCutHandler();
    // The Yes answer is queued before the press so the question asked inside the handler gets it.
    FDialogs.Answer(TDialogButton::Yes);
    Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier); // Alt is not looked at

    EXPECT_EQ(FDialogs.Messages(TDialogKind::Confirmation), QStringList{Question});
    EXPECT_TRUE(FDialogs.Messages(TDialogKind::Error).isEmpty());
    ASSERT_TRUE(FComposer.WasRun());
    EXPECT_TRUE(FComposer.Arguments().contains(QStringLiteral("Vantrel Diff screen shot")));
    EXPECT_EQ(FComposer.AttachmentCopies().size(), 1);
    EXPECT_EQ(FControl->Presses, 0);
    EXPECT_EQ(FCommandRuns, 0);
}

struct TKeyCase {
    const char* Name;
    Qt::KeyboardModifiers Modifiers;
    Qt::Key Key;
};

class TSupportContactOtherKeysTest : public TSupportContactTest,
                                     public testing::WithParamInterface<TKeyCase> {};

// Each combination lacks Ctrl, Shift or the S key, so it must reach the control once and open no
// dialog.
TEST_P(TSupportContactOtherKeysTest, OtherKeysPassUntouched) {
    TSupportContact contact;
    contact.InstallShortCutHandler();
    Press(GetParam().Modifiers, GetParam().Key);
    EXPECT_TRUE(FDialogs.Requests().empty());
    EXPECT_EQ(FControl->Presses, 1);
}

// Alt+Shift+S passing through while Ctrl+Shift+Alt+S is caught shows that Ctrl and Shift are both
// required and Alt is ignored.
const TKeyCase OtherKeys[] = {
    {"CtrlS", Qt::ControlModifier, Qt::Key_S},
    {"ShiftS", Qt::ShiftModifier, Qt::Key_S},
    {"AltShiftS", Qt::AltModifier | Qt::ShiftModifier, Qt::Key_S},
    {"CtrlShiftD", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_D},
};

INSTANTIATE_TEST_SUITE_P(Keys, TSupportContactOtherKeysTest, testing::ValuesIn(OtherKeys),
                         [](const testing::TestParamInfo<TKeyCase>& testInfo) {
                             return std::string(testInfo.param.Name);
                         });

TEST_F(TSupportContactTest, ShortCutWorksOnlyWhileInstalled) {
    {
        TSupportContact contact;
        Press(Qt::ControlModifier | Qt::ShiftModifier); // not yet installed
        // Before installation the menu command receives Ctrl+Shift+S.
        EXPECT_EQ(FCommandRuns, 1);
        contact.InstallShortCutHandler();
        contact.InstallShortCutHandler(); // a second call adds no second handler
        Press(Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(FDialogs.Requests().size(), 1u);
    }
    Press(Qt::ControlModifier | Qt::ShiftModifier); // gone with its owner
    EXPECT_EQ(FDialogs.Requests().size(), 1u);
    // One question was asked while installed, and the menu command ran only before installation
    // and after the contact was destroyed.
    EXPECT_EQ(FCommandRuns, 2);
}

TEST_F(TSupportContactTest, ShortCutPressedAgainWhileItRunsIsSwallowed) {
    TSupportContact contact;
    int runs = 0;
    // The replacement action presses the short-cut again from inside itself, as a user could while
    // the question is open.
    contact.SetShortCutAction([this, &runs] {
        ++runs;
        Press(Qt::ControlModifier | Qt::ShiftModifier); // e.g. while the question is open
    });
    contact.InstallShortCutHandler();
    Press(Qt::ControlModifier | Qt::ShiftModifier);
    // The nested press runs the action no second time and reaches neither the control nor the menu
    // command.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(FControl->Presses, 0);
    EXPECT_EQ(FCommandRuns, 0);
}

TEST_F(TSupportContactTest, FeedbackCommandOpensTheMailtoLink) {
    TSupportContact contact;
    QList<QUrl> opened;
    // The opener records each URL and reports success, so no mail program is involved.
    contact.SetUrlOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    // The action has no short-cut of its own, and the command's name and texts are checked below.
    QAction* command = contact.CreateFeedbackAction(&FWindow);
    EXPECT_EQ(command->objectName(), QStringLiteral("act_feedback"));
    EXPECT_EQ(command->text(), QStringLiteral("Contact Support"));
    EXPECT_EQ(command->statusTip(), QStringLiteral("Contact support"));
    EXPECT_TRUE(command->shortcut().isEmpty());

    command->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().isValid());
    EXPECT_EQ(opened.front().scheme(), QStringLiteral("mailto"));
    // The opened URL must read back as exactly the support mailto text.
    EXPECT_EQ(opened.front().toString(), SupportMailtoText());
    EXPECT_TRUE(FDialogs.Requests().empty());
}

TEST_F(TSupportContactTest, FeedbackCommandDoesNothingWhileBusy) {
    TSupportContact contact;
    int opened = 0;
    contact.SetUrlOpener([&opened](const QUrl&) {
        ++opened;
        return true;
    });
    {
        const TBusyGuard busy(QStringLiteral("Comparing"));
        // While the guard lives the command is ignored; once it is destroyed the same call opens
        // the link.
        contact.act_feedbackExecute();
    }
    EXPECT_EQ(opened, 0);
    contact.act_feedbackExecute();
    EXPECT_EQ(opened, 1);
}

// The not-sent text followed by the support address, telling the user where to write instead.
const QString NoMailProgram =
    QStringLiteral("The email could not be sent.  Please check that your email program is "
                   "running.  You can also write to ") +
    QStringLiteral(EXPECTED_SUPPORT_EMAIL) + QLatin1Char('.');

// An opener that returns false counts as no mail program.
TEST_F(TSupportContactTest, FeedbackWithoutAMailProgramTellsWhereToWrite) {
    TSupportContact contact;
    contact.SetUrlOpener([](const QUrl&) { return false; });
    contact.act_feedbackExecute();
    EXPECT_EQ(FDialogs.Messages(TDialogKind::Error), QStringList{NoMailProgram});
}

// Through the desktop's mail composer: the link reaches it, and when it finds no mail program
// the user is told, not only standard error.
TEST_F(TSupportContactTest, FeedbackGoesThroughTheMailComposer) {
    // Without an injected opener the link is passed to the stub composer as one of its arguments.
    TSupportContact contact;
    contact.act_feedbackExecute();
    ASSERT_TRUE(FComposer.WasRun());
    EXPECT_TRUE(FComposer.Arguments().contains(SupportMailtoText()));
    EXPECT_TRUE(FDialogs.Messages(TDialogKind::Error).isEmpty());
}

// Composer status 3 gives the same message as a failing opener.
TEST_F(TSupportContactTest, FeedbackWhenTheComposerFindsNoMailProgramTellsWhereToWrite) {
    FComposer.Install(true, QStringLiteral("exit 3"));
    TSupportContact contact;
    contact.act_feedbackExecute();
    EXPECT_EQ(FDialogs.Messages(TDialogKind::Error), QStringList{NoMailProgram});
}

} // namespace
