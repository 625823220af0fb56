/*
 * Throttles event pumping: ProcessMessages pumps only once the interval has passed, while
 * ProcessMessagesNow pumps at once and restarts the timer.
 */
#include "TQtEventLoop.h"

#include <QCoreApplication>

TQtEventLoop::TQtEventLoop(int pumpIntervalMs) : FPumpInterval(pumpIntervalMs) {
    FSincePump.start();
}

void TQtEventLoop::ProcessMessages() {
    if (FSincePump.elapsed() < FPumpInterval)
        return;
    ProcessMessagesNow();
}

void TQtEventLoop::ProcessMessagesNow() {
    FSincePump.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
