/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that stores the signal number in a static
 * flag, and keeps each previous action. Restore puts back only the actions that were actually
 * replaced and then clears the record, so a later call from the destructor does nothing.
 */
#include "TInterruptWatch.h"

#include <cstddef>

volatile std::sig_atomic_t TInterruptWatch::FRequested = 0;

void TInterruptWatch::Handler(int signal) {
    FRequested = signal;
}

TInterruptWatch::TInterruptWatch() {
    struct sigaction action {};
    action.sa_handler = &TInterruptWatch::Handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        FInstalled[i] = sigaction(Watched[i], &action, &FPrevious[i]) == 0;
        // A program started with a signal ignored (Ctrl-C in a background job, SIGHUP under
        // nohup) keeps ignoring it.
        if (FInstalled[i] && FPrevious[i].sa_handler == SIG_IGN) {
            sigaction(Watched[i], &FPrevious[i], nullptr);
            FInstalled[i] = false;
        }
    }
}

TInterruptWatch::~TInterruptWatch() {
    Restore();
}

void TInterruptWatch::Restore() {
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        if (FInstalled[i])
            sigaction(Watched[i], &FPrevious[i], nullptr);
        FInstalled[i] = false;
    }
}
