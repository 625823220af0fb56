#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// The engine runs on the caller's thread. It keeps a window alive by calling ProcessMessages() once
// per search step, and reports progress through a timer whose ticks arrive from that same pump.
// The window supplies a Qt-backed loop; the command-line tool uses TPolledEventLoop.

class TTimer {
public:
    virtual ~TTimer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual bool Enabled() const = 0;
    virtual int Interval() const = 0;
};

class TEventLoop {
public:
    virtual ~TEventLoop() = default;
    // Handles pending events (timer ticks among them) and returns.
    virtual void ProcessMessages() = 0;
    // A timer, created disabled, whose ticks call onTick from ProcessMessages().
    virtual std::unique_ptr<TTimer> CreateTimer(std::function<void()> onTick) = 0;
};

// An event loop without a window: timers fire from ProcessMessages() when their interval has
// passed, and OnIdle (if set) runs on every call, e.g. to notice an interrupt request.
class TPolledEventLoop final : public TEventLoop {
public:
    using TClock = std::chrono::steady_clock;

    TPolledEventLoop();
    ~TPolledEventLoop() override;
    TPolledEventLoop(const TPolledEventLoop&) = delete;
    TPolledEventLoop& operator=(const TPolledEventLoop&) = delete;

    void ProcessMessages() override;
    std::unique_ptr<TTimer> CreateTimer(std::function<void()> onTick) override;

    std::function<void()> OnIdle;

    static constexpr unsigned PumpsPerClockRead = 32;

private:
    class TPolledTimer;
    friend class TPolledTimer;
    std::vector<TPolledTimer*> FTimers; // not owned; each timer unregisters itself
    unsigned FPumps = 0;
};

// The loop used when a caller provides none: pumping does nothing beyond firing due timers.
TEventLoop& DefaultEventLoop();
