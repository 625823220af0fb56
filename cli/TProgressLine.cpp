/*
 * Draws a percentage line on a terminal descriptor, redrawing it only after the due time and only
 * when its text changes, and erases it with spaces and carriage returns. Show clamps and stores
 * the engine's figure, Tick draws once the line is due, and Clear wipes whatever FOnScreen records
 * as shown. Write errors are swallowed by Put, so progress output never stops a run.
 */
#include "TProgressLine.h"

#include "EngineError.h"
#include "TDescriptor.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

void Put(int fd, const std::string& text) {
    try {
        WriteAll(fd, text.data(), text.size(), "standard error");
    } catch (const TFileError&) {
        // A progress line is not worth an error of its own.
    }
}

} // namespace

TProgressLine::TProgressLine(int fd, bool shown, std::chrono::milliseconds delay)
    : FFd(fd), FShown(shown), FDue(std::chrono::steady_clock::now() + delay) {}

TProgressLine::~TProgressLine() {
    Clear();
}

void TProgressLine::Show(std::int32_t percent) {
    // The engine's figure is an estimate that may pass 100 before the end.
    FPercent = std::clamp(percent, std::int32_t{0}, std::int32_t{99});
    Tick();
}

void TProgressLine::Tick() {
    if (FShown && std::chrono::steady_clock::now() >= FDue)
        Draw();
}

void TProgressLine::Draw() {
    const std::string text = "vantreldiff-cli: comparing, " + std::to_string(FPercent) + "%";
    if (text == FOnScreen)
        return;
    // Spaces over what a longer text before left.
    const std::size_t blanks = FOnScreen.size() > text.size() ? FOnScreen.size() - text.size() : 0;
    Put(FFd, "\r" + text + std::string(blanks, ' '));
    FOnScreen = text;
}

void TProgressLine::Clear() {
    if (FOnScreen.empty())
        return;
    // Overwrites the whole drawn text with spaces, then returns the cursor so the next output
    // starts at column 0.
    Put(FFd, "\r" + std::string(FOnScreen.size(), ' ') + "\r");
    FOnScreen.clear();
}

bool TProgressLine::Wanted(bool asked, int fd) {
    // isatty returns 1 only for a terminal; a pipe or file gives 0.
    return asked && ::isatty(fd) == 1;
}

std::chrono::milliseconds TProgressLine::Delay() {
    const char* value = std::getenv("VANTREL_PROGRESS_DELAY_MS");
    if (value == nullptr || *value == '\0')
        return std::chrono::seconds(1);
    // A value that is not a number gives 0, so the line is due at once.
    return std::chrono::milliseconds(std::strtol(value, nullptr, 10));
}
