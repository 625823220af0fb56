/*
 * Runs TFolderWindow on two small temporary folder trees and checks what its tree view's model
 * shows: the state, size and time of each merged entry, the status-line counts, the state filters,
 * opening a pair of files, stopping and rerunning a walk, the window's opening size, and the
 * ignore options. SetUp writes the trees, creates the window and routes OnOpenPair into Opened, so
 * no file comparison actually opens. Helpers read rows back as "name: state" from columns 0 and 1.
 * Controls are found by object name through findChild, so the tests rely on names such as
 * "act_show_N" and "act_refresh".
 */
#include "TFolderWindow.h"

#include "TFolderModel.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two small trees: a/ and b/ with a folder holding a changed file, an equal file and one-sided
// entries.
class TFolderWindowTest : public testing::Test {
protected:
    // Both sides get sub/, same/x and equal with equal content. Only sub/changed differs, with
    // contents of the same length. gone exists only under a and new only under b.
    void SetUp() override {
        // An ASSERT in SetUp stops the test before any fixture file is written into a temporary
        // folder that could not be made.
        ASSERT_TRUE(FTemp.isValid());
        for (const char* side : {"a", "b"}) {
            Folder(side, "sub");
            Folder(side, "same");
            File(side, "same/x", "x\n");
            File(side, "equal", "e\n");
        }
        File("a", "sub/changed", "1\n");
        File("b", "sub/changed", "2\n");
        File("a", "gone", "g\n");
        File("b", "new", "n\n");
        // The window is created after the trees exist but compares nothing until a test calls
        // Compare.
        Window = std::make_unique<TFolderWindow>();
        // Captures the two paths the window would open, so tests can check them.
        Window->OnOpenPair = [this](const QString& a, const QString& b) {
            Opened = QStringList{a, b};
        };
    }

    // The root of side "a" or "b" inside the temporary folder.
    QString Root(const char* side) const { return FTemp.filePath(QString::fromLatin1(side)); }
    void Folder(const char* side, const char* name) const {
        // mkpath also creates any missing parent folders.
        ASSERT_TRUE(QDir().mkpath(Root(side) + QLatin1Char('/') + QString::fromLatin1(name)));
    }
    // QFile closes the file when it goes out of scope, so the content is on disk before any later
    // Compare reads it.
    void File(const char* side, const char* name, const char* text) const {
        QFile file(Root(side) + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Runs the walk synchronously as far as these tests can tell. The Escape test still relies on
    // events being processed during it, because its zero-delay key press must land before Compare
    // returns.
    void Compare() { Window->Compare(Root("a"), Root("b")); }

    // Returns the first QTreeView child that findChild finds in the window.
    QTreeView* Tree() const { return Window->findChild<QTreeView*>(); }
    QAbstractItemModel* Model() const { return Tree()->model(); }
    // The top rows as "name: state".
    QStringList Rows(const QModelIndex& parent = {}) const {
        QStringList rows;
        for (int row = 0; row < Model()->rowCount(parent); ++row)
            rows.append(Model()->index(row, 0, parent).data().toString() + QStringLiteral(": ") +
                        Model()->index(row, 1, parent).data().toString());
        return rows;
    }
    // Returns an invalid index when no row has that name, so Rows(Row(...)) would then fall back
    // to the top-level rows.
    QModelIndex Row(const QString& name, const QModelIndex& parent = {}) const {
        for (int row = 0; row < Model()->rowCount(parent); ++row)
            if (Model()->index(row, 0, parent).data().toString() == name)
                return Model()->index(row, 0, parent);
        return {};
    }
    // Checks or unchecks the action named "act_show_" plus the number; the tests' own notes give 0
    // as Same, 1 as Different and 3 as Only in folder 2.
    void SetFilter(int which, bool shown) const {
        Window->findChild<QAction*>(QStringLiteral("act_show_") + QString::number(which))
            ->setChecked(shown);
    }

    // Members are destroyed in reverse order, so Window goes before the temporary folder is
    // removed.
    QTemporaryDir FTemp;
    std::unique_ptr<TFolderWindow> Window;
    QStringList Opened;
};

// Rows come back sorted by name. Counting: Same 3 is equal, same and same/x; Different 2 is sub
// and sub/changed; gone and new are the one-sided entries. Folders therefore count in the status
// just like files.
TEST_F(TFolderWindowTest, ShowsTheMergedTreeWithStatesAndCounts) {
    Compare();
    EXPECT_EQ(Rows(),
              (QStringList{QStringLiteral("equal: Same"), QStringLiteral("gone: Only in folder 1"),
                           QStringLiteral("new: Only in folder 2"), QStringLiteral("same: Same"),
                           QStringLiteral("sub: Different")}));
    EXPECT_EQ(Rows(Row(QStringLiteral("sub"))), QStringList{QStringLiteral("changed: Different")});
    // Sizes on both sides, none on the missing side.
    const QModelIndex gone = Row(QStringLiteral("gone"));
    // "g\n" is two bytes, hence a size of "2".
    EXPECT_EQ(gone.siblingAtColumn(TFolderModel::ColSize1).data().toString(), QStringLiteral("2"));
    EXPECT_FALSE(gone.siblingAtColumn(TFolderModel::ColSize2).data().isValid());
    EXPECT_FALSE(gone.siblingAtColumn(TFolderModel::ColTime1).data().toString().isEmpty());
    EXPECT_EQ(Window->StatusText(), QStringLiteral("Same: 3   Different: 2   Only in folder 1: 1   "
                                                   "Only in folder 2: 1   Error: 0"));
}

// A folder stays visible while any entry under it is shown, and it takes its own state into the
// filter.
TEST_F(TFolderWindowTest, FiltersHideStatesButKeepFoldersWithShownEntries) {
    Compare();
    SetFilter(0, false); // Same
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("gone: Only in folder 1"),
                                   QStringLiteral("new: Only in folder 2"),
                                   QStringLiteral("sub: Different")}));
    // Turning the three filters back on brings back all 5 top rows, so filtering hides rows
    // without dropping them.
    SetFilter(1, false); // Different: sub holds nothing else shown, so it goes too
    SetFilter(3, false); // Only in 2
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("gone: Only in folder 1")});
    SetFilter(0, true);
    SetFilter(1, true);
    SetFilter(3, true);
    EXPECT_EQ(Rows().size(), 5);
}

// The filter is set before Compare, so rows are filtered as they are added and no later refilter
// is needed.
TEST_F(TFolderWindowTest, AFileFilterAppliesWhileTheTreeFills) {
    SetFilter(0, false);
    Compare();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("gone: Only in folder 1"),
                                   QStringLiteral("new: Only in folder 2"),
                                   QStringLiteral("sub: Different")}));
}

// Opening a pair must leave the tree as it was: sub stays expanded and the current index is the
// same row, which a rebuilt model would not keep.
TEST_F(TFolderWindowTest, APairOfFilesOpensInTheFileComparisonAndTheTreeStays) {
    Compare();
    const QModelIndex sub = Row(QStringLiteral("sub"));
    Tree()->expand(sub);
    const QModelIndex changed = Row(QStringLiteral("changed"), sub);
    Tree()->setCurrentIndex(changed);
    Tree()->setFocus();
    QTest::keyClick(Tree(), Qt::Key_Return);
    EXPECT_EQ(Opened, (QStringList{Root("a") + QStringLiteral("/sub/changed"),
                                   Root("b") + QStringLiteral("/sub/changed")}));
    EXPECT_TRUE(Tree()->isExpanded(sub));
    EXPECT_EQ(Tree()->currentIndex(), changed);

    // A one-sided file or a folder has no pair to open.
    Opened.clear();
    // Emitting activated directly skips key handling, and a row with no pair must still open
    // nothing.
    Q_EMIT Tree()->activated(Row(QStringLiteral("gone")));
    Q_EMIT Tree()->activated(sub);
    EXPECT_TRUE(Opened.isEmpty());
}

// 500 equal files on each side plus the 5 fixture entries make 505 top rows after a full walk.
TEST_F(TFolderWindowTest, EscapeStopsALongWalkAndRefreshRunsItAgain) {
    for (int i = 0; i < 500; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        File("a", name.constData(), "same\n");
        File("b", name.constData(), "same\n");
    }
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    // A zero-delay timer fires only once events are processed during Compare, so the Escape lands
    // mid-walk.
    QTimer::singleShot(0, Window.get(), [this] { QTest::keyClick(Tree(), Qt::Key_Escape); });
    Compare();
    EXPECT_TRUE(Window->StatusText().startsWith(QStringLiteral("Stopped.")));
    // Fewer than 505 rows shows that the walk stopped before reaching every entry.
    EXPECT_LT(Model()->rowCount(), 505);

    // Refresh reruns the whole walk: all 505 rows appear and no walk is left running when trigger
    // returns.
    Window->findChild<QAction*>(QStringLiteral("act_refresh"))->trigger();
    EXPECT_EQ(Model()->rowCount(), 505);
    EXPECT_FALSE(Window->Walking());
}

// Sizes and times are not cut short: each shown value fits its column with the item's margins.
TEST_F(TFolderWindowTest, SizesAndTimesAreShownWhole) {
    Compare();
    const QFontMetrics metrics = Tree()->fontMetrics();
    // Per side, the style's focus-frame horizontal margin plus one, doubled for the left and right
    // sides.
    const int margins =
        2 * (Tree()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree()) + 1);
    const QModelIndex row = Row(QStringLiteral("equal"));
    for (const int column : {TFolderModel::ColSize1, TFolderModel::ColTime1, TFolderModel::ColSize2,
                             TFolderModel::ColTime2}) {
        const QString text = row.siblingAtColumn(column).data().toString();
        ASSERT_FALSE(text.isEmpty()) << column;
        EXPECT_GE(Tree()->columnWidth(column), metrics.horizontalAdvance(text) + margins)
            << text.toStdString();
    }
}

// Designed wider than the 800-pixel test screen: it opens no wider than the screen has room for.
TEST_F(TFolderWindowTest, OpensNoLargerThanTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A precondition: the test screen must be narrower than 900 pixels for the window's designed
    // width to overflow it.
    ASSERT_LT(available.width(), 900);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    // The width is clamped to exactly the room the screen has.
    EXPECT_EQ(Window->width(), available.width());
    EXPECT_LE(Window->height(), available.height());
}

// The two contents differ only in letter case and a doubled space.
TEST_F(TFolderWindowTest, FilesEqualUnderTheIgnoreOptionsAreSameAndTheStatusSaysSo) {
    File("a", "sub/changed", "Same  text\n");
    File("b", "sub/changed", "same text\n");
    TCompareOptions ignore;
    // Captures ignore by reference, so the flags set later take effect on the next refresh without
    // setting IgnoreOptions again.
    Window->IgnoreOptions = [&ignore] { return ignore; };
    Compare();
    EXPECT_EQ(Rows(Row(QStringLiteral("sub"))), QStringList{QStringLiteral("changed: Different")});
    EXPECT_FALSE(Window->StatusText().contains(QStringLiteral("ignoring")));

    ignore.IgnoreSpaceChange = true;
    ignore.IgnoreCase = true;
    Window->findChild<QAction*>(QStringLiteral("act_refresh"))->trigger();
    // With both ignores on, Same rises to 5: equal, same, same/x, sub and sub/changed. Different
    // falls to 0, and sub takes its child's state.
    EXPECT_EQ(Rows(Row(QStringLiteral("sub"))), QStringList{QStringLiteral("changed: Same")});
    EXPECT_EQ(Row(QStringLiteral("sub")).siblingAtColumn(1).data().toString(),
              QStringLiteral("Same"));
    EXPECT_EQ(Window->StatusText(),
              QStringLiteral("Same: 5   Different: 0   Only in folder 1: 1   Only in folder 2: 1   "
                             "Error: 0   (ignoring changes in white space and case)"));
}

} // namespace
