#include "TQtEventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(TQtEventLoopTest, PumpsOnlyOnceTheIntervalHasPassed) {
    TQtEventLoop loop(40);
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

TEST(TQtEventLoopTest, TimerTicksArriveFromThePump) {
    TQtEventLoop loop(0);
    int ticks = 0;
    auto timer = loop.CreateTimer([&ticks] { ++ticks; });
    EXPECT_FALSE(timer->Enabled());
    timer->SetInterval(10);
    EXPECT_EQ(timer->Interval(), 10);
    timer->SetEnabled(true);
    EXPECT_TRUE(timer->Enabled());
    QElapsedTimer clock;
    clock.start();
    while (ticks < 2 && clock.elapsed() < 5000)
        loop.ProcessMessages();
    EXPECT_GE(ticks, 2);
    timer->SetEnabled(false);
    const int stopped = ticks;
    QThread::msleep(30);
    loop.ProcessMessagesNow();
    EXPECT_EQ(ticks, stopped);
}

} // namespace
