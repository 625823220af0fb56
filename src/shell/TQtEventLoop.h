#pragma once

#include "TEventLoop.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

// The engine's message pump over the Qt event loop. The engine pumps once per step of its search,
// far more often than a window needs, so ProcessMessages() hands over to Qt only when at least
// PumpInterval milliseconds have passed since the last time: the window still repaints and Escape
// still arrives within a fraction of a second, while the comparison pays almost nothing for it.
// Timers are QTimers, so their ticks arrive from that same pump.
class TQtEventLoop final : public TEventLoop {
public:
    static constexpr int DefaultPumpInterval = 15;

    explicit TQtEventLoop(int pumpIntervalMs = DefaultPumpInterval);
    ~TQtEventLoop() override;
    TQtEventLoop(const TQtEventLoop&) = delete;
    TQtEventLoop& operator=(const TQtEventLoop&) = delete;

    void ProcessMessages() override;
    // Pumps now, whatever the interval (the progress display after it has written its text).
    void ProcessMessagesNow();
    std::unique_ptr<TTimer> CreateTimer(std::function<void()> onTick) override;

    int PumpInterval() const { return FPumpInterval; }

private:
    int FPumpInterval;
    QElapsedTimer FSincePump;
};
