#pragma once

#include <array>
#include <csignal>

// Turns Ctrl-C, SIGTERM and SIGHUP into a request the comparison can act on: while the watch
// lives, these signals only set a flag (Requested()), which the comparison's pump passes on to
// the comparison's Cancel(); the run then ends through its normal way out, so its temporary
// files are removed, with the status 128 + Signal(). Restore() (or the destructor) puts the
// previous handling back, so that once output has begun Ctrl-C ends the program at once.
class TInterruptWatch {
public:
    TInterruptWatch();
    ~TInterruptWatch();
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

    static bool Requested() { return FRequested != 0; }
    // The signal that asked the run to stop; 0 when none did.
    static int Signal() { return static_cast<int>(FRequested); }
    void Restore();

private:
    static constexpr std::array<int, 3> Watched = {SIGINT, SIGTERM, SIGHUP};
    static void Handler(int signal);
    static volatile std::sig_atomic_t FRequested;
    std::array<struct sigaction, Watched.size()> FPrevious{};
    std::array<bool, Watched.size()> FInstalled{};
};
