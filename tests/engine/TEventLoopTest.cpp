#include "TEventLoop.h"

#include <gtest/gtest.h>

namespace {

// The command-line tool's loop looks at the clock only now and then, since the search pumps it once
// per step: a due timer still fires within one sampling period of pumps, and it keeps its interval.
TEST(TPolledEventLoop, DueTimersFireWithinOneSamplingPeriodOthersWait) {
    TPolledEventLoop loop;
    int dueTicks = 0;
    int laterTicks = 0;
    int idle = 0;
    loop.OnIdle = [&] { ++idle; };
    const auto due = loop.CreateTimer([&] { ++dueTicks; });
    due->SetInterval(0);
    due->SetEnabled(true);
    const auto later = loop.CreateTimer([&] { ++laterTicks; });
    later->SetInterval(3'600'000);
    later->SetEnabled(true);
    for (unsigned i = 0; i < TPolledEventLoop::PumpsPerClockRead; ++i)
        loop.ProcessMessages();
    EXPECT_EQ(dueTicks, 1);
    EXPECT_EQ(laterTicks, 0);
    EXPECT_EQ(idle, static_cast<int>(TPolledEventLoop::PumpsPerClockRead)); // every pump
    due->SetEnabled(false);
    for (unsigned i = 0; i < 2 * TPolledEventLoop::PumpsPerClockRead; ++i)
        loop.ProcessMessages();
    EXPECT_EQ(dueTicks, 1);
}

} // namespace
