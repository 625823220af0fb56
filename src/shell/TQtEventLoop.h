#pragma once

#include <QElapsedTimer>

// The window's pump while the engine runs on its thread. The engine calls back once per step of its
// search, far more often than a window needs, so ProcessMessages() hands over to Qt only when at
// least PumpInterval milliseconds have passed since the last time: the window still repaints and
// Escape still arrives within a fraction of a second, while the comparison pays almost nothing.
class TQtEventLoop final {
public:
    static constexpr int DefaultPumpInterval = 15;

    explicit TQtEventLoop(int pumpIntervalMs = DefaultPumpInterval);

    void ProcessMessages();
    // Pumps now, whatever the interval (the progress display after it has written its text).
    void ProcessMessagesNow();

    int PumpInterval() const { return FPumpInterval; }

private:
    int FPumpInterval;
    QElapsedTimer FSincePump;
};
