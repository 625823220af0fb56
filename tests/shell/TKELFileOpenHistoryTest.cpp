/*
 * Tests the file-open history, a most-recent-first list of ';'-joined entries stored under
 * numbered idents from 1 in the "FileHistory" section of a TKELRegIniFile key. The key is built
 * from the company, package and program names. Entries are mirrored into a menu above an
 * associated item, with a separator, or into a list widget. Helpers read and write the store
 * directly, so tests can seed values before LoadHistory and inspect them after saving. OnOpen's
 * TFileOpenAnswer decides whether an opened entry is kept, dropped or left alone.
 */
#include "TKELFileOpenHistory.h"

#include "ShellTestHelpers.h"
#include "TKELForm.h"
#include "TKELRegIniFile.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QWidget>

#include <memory>

namespace {

class TKELFileOpenHistoryTest : public TShellTest {
protected:
    // The owner widget owns the menu. "Exit" plays the role of the main window's last item.
    void SetUp() override {
        TShellTest::SetUp();
        FOwner = std::make_unique<QWidget>();
        FMenu = new QMenu(FOwner.get());
        FMenu->addAction(QStringLiteral("Open"));
        FExit = FMenu->addAction(QStringLiteral("Exit"));
    }

    // A history like the main window's: on the menu, just above Exit.
    std::unique_ptr<TKELFileOpenHistory> MakeHistory(int size = 20) {
        // Size, menu and associated item are all set before LoadHistory, so stored entries are
        // capped by the size and appear on the menu as they load.
        auto history = std::make_unique<TKELFileOpenHistory>(FOwner.get());
        history->CompanyName = QStringLiteral("Vantrel Software");
        history->PackageName = QStringLiteral("Vantrel Diff");
        history->SetMaxHistorySize(size);
        history->SetShowOnMenu(FMenu);
        history->SetAssociatedMenuItem(FExit);
        history->LoadHistory();
        return history;
    }

    // This must be the same key the history builds from the CompanyName and PackageName set in
    // MakeHistory.
    static QString Key() {
        return QStringLiteral("Software\\Vantrel Software\\Vantrel Diff\\") + ProgramFileName();
    }
    static QStringList StoredIdents() {
        return TKELRegIniFile(Key()).ReadSection(QStringLiteral("FileHistory"));
    }
    static QString Stored(int n) {
        return TKELRegIniFile(Key()).ReadString(QStringLiteral("FileHistory"), QString::number(n),
                                                QStringLiteral("<none>"));
    }
    static void Store(const QString& ident, const QString& value) {
        TKELRegIniFile(Key()).WriteString(QStringLiteral("FileHistory"), ident, value);
    }

    // The menu's captions in order, separators as "-".
    QStringList MenuCaptions() const {
        QStringList captions;
        for (const QAction* action : FMenu->actions())
            captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }

    std::unique_ptr<QWidget> FOwner;
    QMenu* FMenu = nullptr;
    QAction* FExit = nullptr;
};

// Opening 21 entries with a size of 20 leaves a21 at ident 1 and a2 at ident 20. a1 is dropped
// from the list and the store alike.
TEST_F(TKELFileOpenHistoryTest, TheTwentyFirstPairDropsTheOldest) {
    auto history = MakeHistory();
    for (int i = 1; i <= 21; ++i)
        EXPECT_TRUE(history->OpenEntry(QStringLiteral("a%1;b%1").arg(i)));
    EXPECT_EQ(history->Count(), 20);
    EXPECT_EQ(history->Entries().front(), QStringLiteral("a21;b21"));
    EXPECT_EQ(Stored(1), QStringLiteral("a21;b21"));
    EXPECT_EQ(Stored(20), QStringLiteral("a2;b2"));
    EXPECT_EQ(StoredIdents().size(), 20);
    EXPECT_FALSE(history->Entries().contains(QStringLiteral("a1;b1")));
}

// Comparison ignores case, so the upper-case entry replaces stored ident 2 and moves to the top in
// its new spelling. The store still holds two idents.
TEST_F(TKELFileOpenHistoryTest, SameTextInOtherCaseReplacesTheEntryAtTheTop) {
    Store(QStringLiteral("1"), QStringLiteral("c:\\x.txt;c:\\y.txt"));
    Store(QStringLiteral("2"), QStringLiteral("c:\\a.txt;c:\\b.txt"));
    auto history = MakeHistory();
    history->OpenEntry(QStringLiteral("C:\\A.TXT;C:\\B.TXT"));
    EXPECT_EQ(history->Entries(), (QStringList{QStringLiteral("C:\\A.TXT;C:\\B.TXT"),
                                               QStringLiteral("c:\\x.txt;c:\\y.txt")}));
    EXPECT_EQ(Stored(1), QStringLiteral("C:\\A.TXT;C:\\B.TXT"));
    EXPECT_EQ(StoredIdents().size(), 2);
}

// The two accented letters differ only outside ASCII, so they count as two entries.
TEST_F(TKELFileOpenHistoryTest, OnlyAsciiLettersAreFoldedWhenComparing) {
    auto history = MakeHistory();
    history->AddEntry(QStringLiteral("\u00e9;x"));
    history->AddEntry(QStringLiteral("\u00c9;X"));
    EXPECT_EQ(history->Count(), 2);
}

// Ident 25 lies beyond the size of 20 and is not loaded. The gap at ident 2 is closed on saving,
// so "three;3" moves from 3 to 2.
TEST_F(TKELFileOpenHistoryTest, GapsAndValuesBeyondTheSizeAreClosedUpOnSaving) {
    Store(QStringLiteral("1"), QStringLiteral("one;1"));
    Store(QStringLiteral("3"), QStringLiteral("three;3"));
    Store(QStringLiteral("25"), QStringLiteral("far;25"));
    auto history = MakeHistory();
    EXPECT_EQ(history->Entries(),
              (QStringList{QStringLiteral("one;1"), QStringLiteral("three;3")}));
    history->SaveHistory();
    EXPECT_EQ(StoredIdents(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Stored(2), QStringLiteral("three;3"));
}

// When stored values differ only in case, the first one loaded is kept.
TEST_F(TKELFileOpenHistoryTest, DuplicatesAmongStoredValuesCollapse) {
    Store(QStringLiteral("1"), QStringLiteral("a;b"));
    Store(QStringLiteral("2"), QStringLiteral("A;B"));
    auto history = MakeHistory();
    EXPECT_EQ(history->Entries(), QStringList{QStringLiteral("a;b")});
}

// The entry, the stored value and the text given to OnOpen all keep a single '&'. Only the menu
// caption doubles it, so Qt shows it instead of making a shortcut key.
TEST_F(TKELFileOpenHistoryTest, AmpersandStaysInTheEntryTheStoreAndTheOpenRequest) {
    auto history = MakeHistory();
    QStringList opened;
    history->OnOpen = [&opened](TKELFileOpenHistory&, const QString& text, TFileOpenAnswer&) {
        opened.append(text);
    };
    const QString entry = QStringLiteral("/tmp/R&D.txt;/tmp/Q&A.txt");
    history->OpenEntry(entry);
    EXPECT_EQ(history->Entries().front(), entry);
    EXPECT_EQ(Stored(1), entry);
    ASSERT_EQ(history->MenuItems().size(), 1);
    EXPECT_EQ(history->MenuItems().front()->text(), QStringLiteral("/tmp/R&&D.txt;/tmp/Q&&A.txt"));

    history->MenuItems().front()->trigger();
    // OnOpen ran twice: once for OpenEntry and once for the triggered menu item.
    EXPECT_EQ(opened, (QStringList{entry, entry}));
}

// Each row sets the answer OnOpen returns. Success keeps the entry and moves it up, and OpenEntry
// returns true. FileNotFound without success drops it, and a plain refusal leaves the list as
// stored.
TEST_F(TKELFileOpenHistoryTest, TheAnswerDecidesWhatHappensToTheEntry) {
    struct TCase {
        const char* Name;
        TFileOpenAnswer Answer;
        bool Returned;
        std::initializer_list<const char*> After;
    };
    const TCase cases[] = {
        {"kept and moved up", {true, false}, true, {"b;b", "a;a", "c;c"}},
        {"file missing: dropped", {false, true}, false, {"a;a", "c;c"}},
        {"refused: untouched", {false, false}, false, {"a;a", "b;b", "c;c"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The section is erased and reseeded, so every row starts from a;a, b;b, c;c.
        TKELRegIniFile(Key()).EraseSection(QStringLiteral("FileHistory"));
        Store(QStringLiteral("1"), QStringLiteral("a;a"));
        Store(QStringLiteral("2"), QStringLiteral("b;b"));
        Store(QStringLiteral("3"), QStringLiteral("c;c"));
        auto history = MakeHistory();
        history->OnOpen = [&c](TKELFileOpenHistory&, const QString&, TFileOpenAnswer& answer) {
            // The answer reaches OnOpen preset to success with no missing file.
            EXPECT_TRUE(answer.Success);
            EXPECT_FALSE(answer.FileNotFound);
            answer = c.Answer;
        };
        EXPECT_EQ(history->OpenEntry(QStringLiteral("B;B").toLower()), c.Returned);
        EXPECT_EQ(history->Entries(), Strings(c.After));
        // The number of stored idents follows the list after each answer.
        EXPECT_EQ(StoredIdents().size(), static_cast<qsizetype>(c.After.size()));
    }
}

// An empty history adds no separator. Entries sit newest first between "Open" and a separator
// before "Exit", and adding "a;1" again moves it up.
TEST_F(TKELFileOpenHistoryTest, MenuShowsEntriesMostRecentFirstAboveASeparatorBeforeExit) {
    auto history = MakeHistory();
    EXPECT_EQ(MenuCaptions(), Strings({"Open", "Exit"}));
    history->AddEntry(QStringLiteral("a;1"));
    history->AddEntry(QStringLiteral("b;2"));
    EXPECT_EQ(MenuCaptions(), Strings({"Open", "b;2", "a;1", "-", "Exit"}));
    history->AddEntry(QStringLiteral("a;1"));
    EXPECT_EQ(MenuCaptions(), Strings({"Open", "a;1", "b;2", "-", "Exit"}));
}

// After clearing, the stored section is gone and the menu keeps one separator, unlike a fresh
// history. A later entry does not add a second one.
TEST_F(TKELFileOpenHistoryTest, ClearRemovesTheStoredSectionAndKeepsOneSeparator) {
    {
        auto history = MakeHistory();
        history->AddEntry(QStringLiteral("a;1"));
        history->AddEntry(QStringLiteral("b;2"));
        history->ClearHistory();
        EXPECT_EQ(history->Count(), 0);
        EXPECT_FALSE(TKELRegIniFile(Key()).SectionExists(QStringLiteral("FileHistory")));
        EXPECT_EQ(MenuCaptions(), Strings({"Open", "-", "Exit"}));
        history->AddEntry(QStringLiteral("c;3"));
        EXPECT_EQ(MenuCaptions(), Strings({"Open", "c;3", "-", "Exit"}));
        history->ClearHistory();
    }
    // The second clear left nothing stored, so a reloaded history is empty.
    auto reloaded = MakeHistory();
    EXPECT_EQ(reloaded->Count(), 0);
}

// With only a list widget attached, items follow ident order, ident 1 first.
TEST_F(TKELFileOpenHistoryTest, ListBoxShowsTheStoredEntries) {
    Store(QStringLiteral("1"), QStringLiteral("new;1"));
    Store(QStringLiteral("2"), QStringLiteral("old;2"));
    QListWidget list;
    TKELFileOpenHistory history(FOwner.get());
    history.SetShowInListBox(&list);
    history.LoadHistory();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("new;1"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("old;2"));
}

// Deleting the menu resets ShowOnMenu to null. Later adds still update the list without touching
// the freed menu.
TEST_F(TKELFileOpenHistoryTest, AMenuThatGoesAwayIsForgotten) {
    auto history = MakeHistory();
    history->AddEntry(QStringLiteral("a;1"));
    delete FMenu;
    FMenu = nullptr;
    EXPECT_EQ(history->ShowOnMenu(), nullptr);
    history->AddEntry(QStringLiteral("b;2"));
    EXPECT_EQ(history->Count(), 2);
}

} // namespace
