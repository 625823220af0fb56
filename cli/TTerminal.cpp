/*
 * Answers the width and colour questions, looking at environment variables before the terminal on
 * fd.
 */
#include "TTerminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

int ColumnsFromEnvironment() {
    const char* text = std::getenv("COLUMNS");
    if (text == nullptr)
        return 0;
    const std::string_view s(text);
    int value = 0;
    // The whole text must be a number: "80x", " 80" and "+80" are rejected, a value out of int
    // range fails, and zero or negative gives 0.
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size() || value <= 0)
        return 0;
    return value;
}

} // namespace

int TTerminal::Columns(int fd) {
    if (const int fromEnvironment = ColumnsFromEnvironment(); fromEnvironment > 0)
        return fromEnvironment;
    winsize size{};
    // Fails when fd is no terminal, such as a pipe, so the width falls back to 80.
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

bool TTerminal::UseColour(TColourChoice choice, int fd) {
    if (choice != TColourChoice::Auto)
        return choice == TColourChoice::Always;
    if (isatty(fd) == 0)
        return false;
    const char* noColour = std::getenv("NO_COLOR");
    // An empty NO_COLOR does not turn colours off.
    if (noColour != nullptr && *noColour != '\0')
        return false;
    const char* term = std::getenv("TERM");
    // An unset TERM still gets colours.
    return term == nullptr || std::string_view(term) != "dumb";
}
