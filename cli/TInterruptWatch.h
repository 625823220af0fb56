#pragma once

#include <csignal>

// Turns Ctrl-C into a request the comparison can act on: while the watch lives, SIGINT only sets a
// flag (Requested()), which the comparison's pump passes on to the comparison's Cancel().
// Restore() (or the destructor) puts the previous handling back, so that once output has begun
// Ctrl-C ends the program at once.
class TInterruptWatch {
public:
    TInterruptWatch();
    ~TInterruptWatch();
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

    static bool Requested() { return FRequested != 0; }
    void Restore();

private:
    static void Handler(int);
    static volatile std::sig_atomic_t FRequested;
    struct sigaction FPrevious {};
    bool FInstalled = false;
};
