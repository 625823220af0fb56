#include "TEventLoop.h"

#include <algorithm>

class TPolledEventLoop::TPolledTimer final : public TTimer {
public:
    TPolledTimer(TPolledEventLoop& loop, std::function<void()> onTick)
        : FLoop(loop), FOnTick(std::move(onTick)) {
        FLoop.FTimers.push_back(this);
    }
    ~TPolledTimer() override {
        auto& timers = FLoop.FTimers;
        timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
    }
    TPolledTimer(const TPolledTimer&) = delete;
    TPolledTimer& operator=(const TPolledTimer&) = delete;

    void SetEnabled(bool enabled) override {
        if (enabled && !FEnabled)
            FDue = TClock::now() + std::chrono::milliseconds(FInterval);
        FEnabled = enabled;
    }
    void SetInterval(int milliseconds) override {
        FInterval = milliseconds;
        FDue = TClock::now() + std::chrono::milliseconds(FInterval);
    }
    bool Enabled() const override { return FEnabled; }
    int Interval() const override { return FInterval; }

    bool Due(TClock::time_point now) const { return FEnabled && now >= FDue; }

    void FireIfDue(TClock::time_point now) {
        if (!Due(now))
            return;
        FDue = now + std::chrono::milliseconds(FInterval);
        if (FOnTick)
            FOnTick();
    }

private:
    TPolledEventLoop& FLoop;
    std::function<void()> FOnTick;
    bool FEnabled = false;
    int FInterval = 1000;
    TClock::time_point FDue{};
};

TPolledEventLoop::TPolledEventLoop() = default;
TPolledEventLoop::~TPolledEventLoop() = default;

void TPolledEventLoop::ProcessMessages() {
    if (OnIdle)
        OnIdle();
    if (FTimers.empty())
        return;
    // The search pumps once per step, so the common case, nothing due, must cost next to nothing:
    // the clock is read on every PumpsPerClockRead-th pump only, which makes a tick late by at most
    // that many steps.
    if (++FPumps % PumpsPerClockRead != 0)
        return;
    const auto now = TClock::now();
    if (std::none_of(FTimers.begin(), FTimers.end(),
                     [now](const TPolledTimer* timer) { return timer->Due(now); }))
        return;
    // A tick handler may create or destroy timers; walk a copy.
    const std::vector<TPolledTimer*> timers = FTimers;
    for (TPolledTimer* timer : timers)
        if (std::find(FTimers.begin(), FTimers.end(), timer) != FTimers.end())
            timer->FireIfDue(now);
}

std::unique_ptr<TTimer> TPolledEventLoop::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<TPolledTimer>(*this, std::move(onTick));
}

TEventLoop& DefaultEventLoop() {
    // One per thread, so that tests running comparisons on several threads do not share timers.
    thread_local TPolledEventLoop loop;
    return loop;
}
