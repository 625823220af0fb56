#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The comparison's percentage on one line of a terminal, rewritten in place ("\r"), so that a
// long run shows it is alive. It appears only once the run has lasted the delay, and it is wiped
// (Clear(), or the destructor) before anything else is written, so no output ever follows it on
// the same line.
class TProgressLine {
public:
    // Writes to the descriptor fd, and only when shown is true.
    TProgressLine(int fd, bool shown, std::chrono::milliseconds delay);
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    // The latest percentage; the line is drawn when it is due and its text changed.
    void Show(std::int32_t percent);
    // Called while the comparison runs without a new percentage: draws the line once it is due.
    void Tick();
    void Clear();

    // Whether to show the line on fd: asked for, and fd is a terminal.
    static bool Wanted(bool asked, int fd);
    // A second; the environment variable VANTREL_PROGRESS_DELAY_MS overrides it. That variable is
    // for the tests only, which cannot afford to wait for a run that long.
    static std::chrono::milliseconds Delay();

private:
    void Draw();

    int FFd;
    bool FShown;
    std::chrono::steady_clock::time_point FDue;
    std::int32_t FPercent = 0;
    std::string FOnScreen; // the text drawn, empty while none is
};
