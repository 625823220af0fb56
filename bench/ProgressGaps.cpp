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

// The longest stretches between calls, kept as the calls come (storing every call would cost the
// comparison time and memory of its own).
class TGapRecorder {
public:
    explicit TGapRecorder(TClock::time_point start) : FStart(start), FLast(start) {}
    void Call() {
        const TClock::time_point now = TClock::now();
        if (FCalls++ == 0) {
            FFirst = Milliseconds(now - FStart);
        } else {
            Keep({Milliseconds(now - FLast), Milliseconds(FLast - FStart)});
        }
        FLast = now;
    }
    std::size_t Calls() const { return FCalls; }
    double First() const { return FFirst; }
    TClock::time_point Last() const { return FLast; }
    const std::vector<TGap>& Longest() const { return FLongest; }

private:
    void Keep(TGap gap) {
        constexpr std::size_t kept = 5;
        if (FLongest.size() == kept && gap.Length <= FLongest.back().Length)
            return;
        if (FLongest.size() == kept)
            FLongest.pop_back();
        const auto at = std::find_if(FLongest.begin(), FLongest.end(),
                                     [&](const TGap& g) { return g.Length < gap.Length; });
        FLongest.insert(at, gap);
    }

    TClock::time_point FStart, FLast;
    std::size_t FCalls = 0;
    double FFirst = 0;
    std::vector<TGap> FLongest;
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
    const TClock::time_point start = TClock::now();
    TGapRecorder gaps(start);
    diff.OnPump = [&gaps] { gaps.Call(); };
    diff.OnProgress = [&gaps](TKELFileDiff&, std::int32_t) { gaps.Call(); };
    if (!diff.CompareFiles(name1, name2)) {
        std::fprintf(stderr, "progress_gaps: the comparison did not complete\n");
        return 1;
    }
    const TClock::time_point end = TClock::now();

    std::printf("comparison: %.1f ms, %zu calls\n", Milliseconds(end - start), gaps.Calls());
    if (gaps.Calls() == 0)
        return 0;
    std::printf("before the first call: %.1f ms\n", gaps.First());
    for (const TGap& gap : gaps.Longest())
        std::printf("stretch between calls: %.1f ms, from %.1f ms\n", gap.Length, gap.From);
    std::printf("after the last call: %.1f ms\n", Milliseconds(end - gaps.Last()));
    return 0;
}
