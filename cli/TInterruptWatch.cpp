#include "TInterruptWatch.h"

volatile std::sig_atomic_t TInterruptWatch::FRequested = 0;

void TInterruptWatch::Handler(int) {
    FRequested = 1;
}

TInterruptWatch::TInterruptWatch() {
    struct sigaction action {};
    action.sa_handler = &TInterruptWatch::Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    FInstalled = sigaction(SIGINT, &action, &FPrevious) == 0;
    // A program started with Ctrl-C ignored (a background job) keeps ignoring it.
    if (FInstalled && FPrevious.sa_handler == SIG_IGN)
        Restore();
}

TInterruptWatch::~TInterruptWatch() {
    Restore();
}

void TInterruptWatch::Restore() {
    if (!FInstalled)
        return;
    sigaction(SIGINT, &FPrevious, nullptr);
    FInstalled = false;
}
