#include "TQtEventLoop.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

class TQtTimer final : public TTimer {
public:
    explicit TQtTimer(std::function<void()> onTick) : FOnTick(std::move(onTick)) {
        FTimer.setInterval(1000);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (FOnTick)
                FOnTick();
        });
    }

    void SetEnabled(bool enabled) override {
        if (enabled)
            FTimer.start();
        else
            FTimer.stop();
    }
    void SetInterval(int milliseconds) override { FTimer.setInterval(milliseconds); }
    bool Enabled() const override { return FTimer.isActive(); }
    int Interval() const override { return FTimer.interval(); }

private:
    std::function<void()> FOnTick;
    QTimer FTimer;
};

} // namespace

TQtEventLoop::TQtEventLoop(int pumpIntervalMs) : FPumpInterval(pumpIntervalMs) {
    FSincePump.start();
}

TQtEventLoop::~TQtEventLoop() = default;

void TQtEventLoop::ProcessMessages() {
    if (FSincePump.elapsed() < FPumpInterval)
        return;
    ProcessMessagesNow();
}

void TQtEventLoop::ProcessMessagesNow() {
    FSincePump.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::unique_ptr<TTimer> TQtEventLoop::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<TQtTimer>(std::move(onTick));
}
