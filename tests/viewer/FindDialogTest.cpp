/*
 * Tests TFindDialog as a modeless dialog. It checks the dialog's defaults and that every click on
 * Find Next emits FindNext while keeping the dialog open and its settings unchanged. It also
 * checks KeepClearOf, which moves the window off a given screen rectangle.
 */
#include "TFindDialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The row just found is never left under the dialog: it moves above the row, or below it where
// there is no room above; clear of the row it stays put.
TEST(FindDialog, MovesClearOfTheRowFound) {
    TFindDialog dialog;
    dialog.show();
    // Waiting until the window is exposed gives frameGeometry its final value before the positions
    // are compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.move(100, 300);
    const QRect start = dialog.frameGeometry();

    // This row lies 50 pixels below the dialog and does not overlap it, so the frame must not
    // move.
    const QRect clear(0, start.bottom() + 50, 800, 12);
    dialog.KeepClearOf(clear);
    EXPECT_EQ(dialog.frameGeometry(), start);

    // A row through the dialog's middle forces a move above it, keeping the left edge.
    const QRect covered(0, start.center().y(), 800, 12);
    dialog.KeepClearOf(covered);
    EXPECT_FALSE(dialog.frameGeometry().intersects(covered));
    EXPECT_LT(dialog.frameGeometry().bottom(), covered.top());
    EXPECT_EQ(dialog.frameGeometry().left(), start.left());

    // At the top of the screen there is no room above the row, so the dialog has to go below it.
    dialog.move(100, 0);
    const QRect nearTop(0, dialog.frameGeometry().top() + 5, 800, 12);
    dialog.KeepClearOf(nearTop);
    EXPECT_FALSE(dialog.frameGeometry().intersects(nearTop));
    EXPECT_GT(dialog.frameGeometry().top(), nearTop.bottom());
}

TEST(FindDialog, ModelessWithDownAtFirstAndFindNextOnEveryPress) {
    TFindDialog dialog;
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(dialog.FindDown());
    EXPECT_FALSE(dialog.MatchCase());
    auto* findNext = dialog.findChild<QPushButton*>(QStringLiteral("but_find_next"));
    ASSERT_NE(findNext, nullptr);
    // Find Next stays disabled while no find text has been set.
    EXPECT_FALSE(findNext->isEnabled());

    dialog.SetFindText(QStringLiteral("foo"));
    dialog.SetFindDown(false);
    dialog.SetMatchCase(true);
    dialog.show();
    QSignalSpy spy(&dialog, &TFindDialog::FindNext);
    QTest::mouseClick(findNext, Qt::LeftButton);
    QTest::mouseClick(findNext, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FindText(), QStringLiteral("foo"));
    EXPECT_FALSE(dialog.FindDown());
    EXPECT_TRUE(dialog.MatchCase());
}

} // namespace
