// How long a comparison goes without calling back. The window handles Escape and the command-line
// tool looks for Ctrl-C only in those calls (the pump, once per search step, and the progress
// report), so the longest stretch between two calls is how long a user may wait for an answer.
//
// Usage: progress_gaps [-b] FILE1 FILE2
//   -b  compare the files byte by byte, as vantreldiff-cli -b does
// Prints the comparison's time, the number of calls, the five longest stretches between two calls
// (with where each one began), and the stretches before the first call and after the last one.

#include "TKELFileDiff.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

struct TGap {
    double Length, From;
};

} // namespace

int main(int argc, char** argv) {
    const bool bytes = argc == 4 && std::strcmp(argv[1], "-b") == 0;
    if (argc != (bytes ? 4 : 3)) {
        std::fprintf(stderr, "usage: progress_gaps [-b] FILE1 FILE2\n");
        return 2;
    }
    const std::string name1 = argv[bytes ? 2 : 1];
    const std::string name2 = argv[bytes ? 3 : 2];

    TKELFileDiff diff;
    if (bytes)
        diff.SetDiffMode(TDiffMode::dmBinary);
    std::vector<TClock::time_point> calls;
    calls.reserve(1 << 20);
    diff.OnPump = [&calls] { calls.push_back(TClock::now()); };
    diff.OnProgress = [&calls](TKELFileDiff&, std::int32_t) { calls.push_back(TClock::now()); };

    const TClock::time_point start = TClock::now();
    if (!diff.CompareFiles(name1, name2)) {
        std::fprintf(stderr, "progress_gaps: the comparison did not complete\n");
        return 1;
    }
    const TClock::time_point end = TClock::now();

    std::vector<TGap> gaps;
    for (std::size_t i = 1; i < calls.size(); ++i)
        gaps.push_back({Milliseconds(calls[i] - calls[i - 1]), Milliseconds(calls[i - 1] - start)});
    const auto shown = std::min<std::size_t>(5, gaps.size());
    std::partial_sort(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(shown), gaps.end(),
                      [](const TGap& a, const TGap& b) { return a.Length > b.Length; });

    std::printf("comparison: %.1f ms, %zu calls\n", Milliseconds(end - start), calls.size());
    if (calls.empty())
        return 0;
    std::printf("before the first call: %.1f ms\n", Milliseconds(calls.front() - start));
    for (std::size_t i = 0; i < shown; ++i)
        std::printf("stretch between calls: %.1f ms, from %.1f ms\n", gaps[i].Length, gaps[i].From);
    std::printf("after the last call: %.1f ms\n", Milliseconds(end - calls.back()));
    return 0;
}
