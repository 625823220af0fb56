/*
 * Checks the stack of busy levels: each push adds a level, the wait cursor shows while any level
 * is open, the current text is the innermost non-empty one, a pop at depth zero does nothing, and
 * a guard pops its level during stack unwinding.
 */
#include "BusyState.h"

#include "QtPrinters.h"
#include "TBusyGuard.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// SetUp fails any test that starts busy, and TearDown pops every level left open, so a failing
// test does not leak busy state into the next one.
class BusyStateTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(IsBusy()); }
    void TearDown() override {
        while (IsBusy())
            PopBusyStatus();
    }
};

TEST_F(BusyStateTest, InnerLevelWithoutTextKeepsShowingTheOuterText) {
    PushBusyStatus(QStringLiteral("A"));
    // An empty text adds a level without replacing the shown text.
    PushBusyStatus(QString());
    EXPECT_EQ(BusyDepth(), 2);
    EXPECT_EQ(CurrentBusyStatus(), QStringLiteral("A"));
    EXPECT_TRUE(WaitCursorShown());
    PopBusyStatus();
    EXPECT_EQ(CurrentBusyStatus(), QStringLiteral("A"));
    EXPECT_TRUE(IsBusy());
    EXPECT_TRUE(WaitCursorShown());
    PopBusyStatus();
    EXPECT_FALSE(IsBusy());
    EXPECT_EQ(CurrentBusyStatus(), QString());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BusyStateTest, InnerTextShowsUntilItsLevelEnds) {
    PushBusyStatus(QString());
    EXPECT_EQ(CurrentBusyStatus(), QString());
    PushBusyStatus(QStringLiteral("Opening"));
    PushBusyStatus(QStringLiteral("Comparing"));
    EXPECT_EQ(CurrentBusyStatus(), QStringLiteral("Comparing"));
    PopBusyStatus();
    EXPECT_EQ(CurrentBusyStatus(), QStringLiteral("Opening"));
}

// A cursor set by other code stays on top, because a pop with no level open leaves the cursor
// stack untouched.
TEST_F(BusyStateTest, PopAtDepthZeroChangesNothingAndLeavesOthersCursorsAlone) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    PopBusyStatus();
    EXPECT_EQ(BusyDepth(), 0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BusyStateTest, GuardLeavesItsLevelWhenAnExceptionPasses) {
    try {
        const TBusyGuard outer(QStringLiteral("Opening"));
        const TBusyGuard inner{QString()};
        EXPECT_EQ(BusyDepth(), 2);
        // Both guards are destroyed during unwinding, so the depth is back to zero inside the
        // handler.
        throw std::runtime_error("comparison failed");
    } catch (const std::runtime_error&) {
        EXPECT_FALSE(IsBusy());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
