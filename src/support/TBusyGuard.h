#pragma once

#include "BusyState.h"

#include <QString>

// Holds one busy level for its own lifetime, so the level is left on every way out of the scope,
// exceptions included.
class TBusyGuard {
public:
    explicit TBusyGuard(const QString& text) { PushBusyStatus(text); }
    ~TBusyGuard() { PopBusyStatus(); }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;
};
