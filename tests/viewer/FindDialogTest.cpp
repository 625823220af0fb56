#include "TFindDialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FindDialog, ModelessWithDownAtFirstAndFindNextOnEveryPress) {
    TFindDialog dialog;
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(dialog.FindDown());
    EXPECT_FALSE(dialog.MatchCase());
    auto* findNext = dialog.findChild<QPushButton*>(QStringLiteral("but_find_next"));
    ASSERT_NE(findNext, nullptr);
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
