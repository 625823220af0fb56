/*
 * Checks that ProcessMessages delivers queued events only once the 40 ms interval since the last
 * pump has passed.
 */
#include "TQtEventLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(TQtEventLoopTest, PumpsOnlyOnceTheIntervalHasPassed) {
    TQtEventLoop loop(40);
    // Pumps now so the interval is measured from here.
    loop.ProcessMessagesNow();
    int delivered = 0;
    QObject target;
    QMetaObject::invokeMethod(
        &target, [&delivered] { ++delivered; }, Qt::QueuedConnection);
    loop.ProcessMessages();
    EXPECT_EQ(delivered, 0);
    QThread::msleep(60);
    loop.ProcessMessages();
    EXPECT_EQ(delivered, 1);
}

} // namespace
