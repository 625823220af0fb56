#include "Tform_startup.h"

#include "OpenTestHelpers.h"
#include "ShellTestHelpers.h"
#include "TBusyGuard.h"
#include "TKELFileOpenHistory.h"
#include "TPairEntry.h"
#include "TVersionInfo.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The wizard with its calls to the main window recorded: the open-files dialog answers with
// DialogNames (or is cancelled when they are empty), and opening an entry answers OpenAnswer.
class Tform_startupTest : public TShellTest {
protected:
    void TearDown() override {
        Wizard.reset();
        TShellTest::TearDown();
    }

    // Stores entries in the main window's history, the most recent first.
    static void StoreHistory(const QStringList& entries) {
        TKELFileOpenHistory history(nullptr);
        history.CompanyName = QStringLiteral("Vantrel Software");
        history.PackageName = QStringLiteral("Vantrel Diff");
        history.SetMaxHistorySize(20);
        for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
            history.AddEntry(*entry);
    }

    void Show() {
        Wizard = std::make_unique<Tform_startup>();
        Wizard->OnShowOpenFilesDialog = [this](QString& name1, QString& name2) {
            ++DialogsShown;
            DialogNames.append({name1, name2});
            if (DialogAnswer.isEmpty())
                return false;
            name1 = DialogAnswer.at(0);
            name2 = DialogAnswer.at(1);
            return true;
        };
        Wizard->OnOpenPair = [this](const QString& name1, const QString& name2) {
            Opened.append(PairEntry(name1, name2));
            return OpenAnswer;
        };
        Wizard->OnCancelComparison = [this] { ++Cancels; };
        Wizard->show();
        Wizard->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Wizard.get()));
    }

    std::unique_ptr<Tform_startup> Wizard;
    QStringList DialogAnswer;
    QStringList DialogNames;
    int DialogsShown = 0;
    QStringList Opened;
    bool OpenAnswer = true;
    int Cancels = 0;
};

TEST_F(Tform_startupTest, WithoutHistoryNewDiffGoesToTheOpenFilesDialog) {
    Show();
    EXPECT_EQ(Wizard->windowTitle(), ProductWord());
    EXPECT_FALSE(Wizard->rb_recent->isEnabled());
    EXPECT_TRUE(Wizard->rb_new->isChecked());
    EXPECT_EQ(Wizard->list_recent->count(), 0);
    // A single page: only Next, Close and Help show.
    EXPECT_FALSE(Wizard->but_next->isHidden());
    EXPECT_TRUE(Wizard->but_back->isHidden());
    EXPECT_TRUE(Wizard->but_start->isHidden());
    EXPECT_FALSE(Wizard->but_close->isHidden());

    // Cancelling the dialog leaves the wizard as it was.
    QTest::keyClick(Wizard->rb_new, Qt::Key_Return);
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(DialogNames, Strings({"", ""}));
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Wizard->isVisible());

    // Two names chosen: the pair opens and the wizard closes whatever the outcome.
    DialogAnswer = Strings({"/x/a.txt", "/x/b.txt"});
    OpenAnswer = false;
    Wizard->but_next->click();
    EXPECT_EQ(Opened, Strings({"/x/a.txt;/x/b.txt"}));
    EXPECT_FALSE(Wizard->isVisible());
    EXPECT_EQ(Wizard->ModalResult(), TModalResult::mrOk);
}

TEST_F(Tform_startupTest, WithHistoryEnterOpensTheMostRecent) {
    StoreHistory(Strings({"/new/a;/new/b", "/old/a;/old/b"}));
    Show();
    EXPECT_TRUE(Wizard->rb_recent->isEnabled());
    EXPECT_TRUE(Wizard->rb_recent->isChecked());
    EXPECT_EQ(Wizard->list_recent->count(), 2);
    ASSERT_NE(Wizard->list_recent->currentItem(), nullptr);
    EXPECT_EQ(Wizard->list_recent->currentItem()->text(), QStringLiteral("/new/a;/new/b"));
    EXPECT_TRUE(Wizard->list_recent->hasFocus());

    QTest::keyClick(Wizard->list_recent, Qt::Key_Return);
    EXPECT_EQ(Opened, Strings({"/new/a;/new/b"}));
    EXPECT_EQ(DialogsShown, 0);
    EXPECT_FALSE(Wizard->isVisible());
}

TEST_F(Tform_startupTest, DoubleClickOpensThatLineEvenWithNewDiffChecked) {
    StoreHistory(Strings({"/new/a;/new/b", "/old/a;/old/b"}));
    Show();
    Wizard->rb_new->setChecked(true);
    QListWidgetItem* second = Wizard->list_recent->item(1);
    const QPoint centre = Wizard->list_recent->visualItemRect(second).center();
    ASSERT_EQ(Wizard->list_recent->itemAt(centre), second);
    // As the platform sends it: a click, then the second press as a double-click.
    QTest::mouseClick(Wizard->list_recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(Wizard->list_recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(Wizard->rb_recent->isChecked());
    EXPECT_EQ(Opened, Strings({"/old/a;/old/b"}));
    EXPECT_EQ(DialogsShown, 0);
}

TEST_F(Tform_startupTest, DoubleClickOnNewDiffIsNext) {
    StoreHistory(Strings({"/new/a;/new/b"}));
    Show();
    QTest::mouseDClick(Wizard->rb_new, Qt::LeftButton);
    EXPECT_TRUE(Wizard->rb_new->isChecked());
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(Tform_startupTest, AnEntryThatDoesNotOpenKeepsTheWizardAndItsLine) {
    StoreHistory(Strings({"/gone/a;/gone/b"}));
    Show();
    OpenAnswer = false;
    Wizard->but_next->click();
    EXPECT_EQ(Opened, Strings({"/gone/a;/gone/b"}));
    EXPECT_TRUE(Wizard->isVisible());
    EXPECT_EQ(Wizard->list_recent->count(), 1);
}

TEST_F(Tform_startupTest, EscapeStopsTheComparisonAndNeverClosesTheWizard) {
    StoreHistory(Strings({"/new/a;/new/b"}));
    Show();
    for (QWidget* focus :
         {static_cast<QWidget*>(Wizard->list_recent), static_cast<QWidget*>(Wizard->rb_new),
          static_cast<QWidget*>(Wizard->but_close)})
        QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(Cancels, 3);
    EXPECT_TRUE(Wizard->isVisible());
    EXPECT_TRUE(Opened.isEmpty());

    // Escape while the pair opens (the comparison pumps the message queue) reaches the cancel.
    Wizard->OnOpenPair = [this](const QString&, const QString&) {
        const TBusyGuard busy(QStringLiteral("Comparing"));
        QTest::keyClick(Wizard->list_recent, Qt::Key_Escape);
        return true;
    };
    Wizard->but_next->click();
    EXPECT_EQ(Cancels, 4);
}

TEST_F(Tform_startupTest, ButtonsIgnoreClicksWhileBusyAndWhileTheirClickIsHandled) {
    const TRecordedHelp help(WriteFile(QStringLiteral("help.qch"), "help"));
    Show();
    {
        const TBusyGuard busy(QStringLiteral("Comparing"));
        for (QPushButton* button :
             {Wizard->but_next, Wizard->but_close, Wizard->but_help, Wizard->but_help_tutorial})
            button->click();
        EXPECT_EQ(DialogsShown, 0);
        EXPECT_TRUE(help.Contexts().empty());
        EXPECT_TRUE(Wizard->isVisible());
    }

    // A click that arrives while the dialog of the first is up is dropped.
    Wizard->OnShowOpenFilesDialog = [this](QString&, QString&) {
        ++DialogsShown;
        Wizard->but_next->click();
        return false;
    };
    Wizard->but_next->click();
    EXPECT_EQ(DialogsShown, 1);

    Wizard->but_help->click();
    Wizard->but_help_tutorial->click();
    QTest::keyClick(Wizard->rb_new, Qt::Key_F1);
    EXPECT_EQ(help.Contexts(), (std::vector<int>{1, 7, 1}));
    Wizard->but_close->click();
    EXPECT_FALSE(Wizard->isVisible());
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(Tform_startupTest, ShownModallyItReturnsOnClose) {
    Wizard = std::make_unique<Tform_startup>();
    QTimer::singleShot(0, Wizard.get(), [this] { Wizard->but_close->click(); });
    // Should the click not close it, the test fails instead of waiting.
    QTimer::singleShot(5000, Wizard.get(), [this] {
        ADD_FAILURE() << "Close did not end the modal showing";
        Wizard->hide();
    });
    EXPECT_EQ(Wizard->ShowFormModal(), TModalResult::mrCancel);
    EXPECT_FALSE(Wizard->isVisible());
}

TEST_F(Tform_startupTest, DroppedFilesStartANewDiff) {
    const QString a = WriteFile(QStringLiteral("a.txt"), "a\n");
    const QString b = WriteFile(QStringLiteral("b.txt"), "b\n");
    Show();
    // One file: the open-files dialog with it as the first file; cancelled, nothing opens.
    EXPECT_TRUE(Drop(Wizard.get(), *DraggedFiles({a})));
    EXPECT_EQ(DialogNames, (QStringList{a, QString()}));
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(Wizard->isVisible());

    // Two files: the pair opens without the dialog and the wizard closes.
    EXPECT_TRUE(Drop(Wizard.get(), *DraggedFiles({a, b})));
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(Opened, QStringList{a + QLatin1Char(';') + b});
    EXPECT_FALSE(Wizard->isVisible());
}

} // namespace
