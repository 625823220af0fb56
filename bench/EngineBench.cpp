// Micro-benchmarks of the comparison engine's stages, to see where the time of a comparison goes.
// The end-to-end comparison against GNU diff is run_bench.sh.

#include "TDiff.h"
#include "TKELFileDiff.h"
#include "TKELStringList.h"
#include "TTempFile.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The lines are 40 to 80 random lower-case letters long. A generator with the same seed gives the
// same lines, so each benchmark's seed fixes its input.
std::vector<std::string> RandomLines(std::mt19937& rng, std::int64_t count) {
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(40, 80);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        std::string line(static_cast<std::size_t>(length(rng)), ' ');
        for (char& c : line)
            c = static_cast<char>(letter(rng));
        lines.push_back(std::move(line));
    }
    return lines;
}

// A copy of codes with about share of its elements replaced, inserted or deleted in runs of one to
// five.
std::vector<std::int32_t> Edited(std::mt19937& rng, const std::vector<std::int32_t>& codes,
                                 double share) {
    // Each element starts an edit with a chance of share / 3, and a run is 3 elements long on
    // average, so about share of the elements are touched. With share 0.01, one position in 300
    // starts a run and about 1% are changed.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> run(1, 5);
    std::uniform_int_distribution<int> kind(0, 2);
    std::vector<std::int32_t> out;
    // The reserve is only a size hint: 10% above the input's length.
    out.reserve(codes.size() + codes.size() / 10);
    // Inserted codes count down from -1. Each one is therefore unique, and since Sequence's codes
    // are positive, it never matches an element of the input.
    std::int32_t fresh = -1;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (chance(rng) >= share / 3.0) {
            out.push_back(codes[i]);
            continue;
        }
        const int n = run(rng);
        switch (kind(rng)) {
        case 0: // replace
            for (int k = 0; k < n; ++k)
                out.push_back(fresh--);
            // The loop's own ++i steps past the current element, so adding n - 1 replaces n
            // originals in all. A run near the end may push i past the size, and the loop's
            // condition then ends the loop.
            i += static_cast<std::size_t>(n - 1);
            break;
        case 1: // insert
            for (int k = 0; k < n; ++k)
                out.push_back(fresh--);
            // An insert keeps the current element after the new codes, so nothing of the original
            // is lost.
            out.push_back(codes[i]);
            break;
        default: // delete
            i += static_cast<std::size_t>(n - 1);
            break;
        }
    }
    return out;
}

// The codes 1 to count are all distinct, so each element of a can match at most one element of an
// edited copy.
std::vector<std::int32_t> Sequence(std::int64_t count) {
    std::vector<std::int32_t> codes(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<std::int32_t>(i + 1);
    return codes;
}

// The options and the TDiff are built inside the timed loop, so their setup counts in each
// measurement. The environment variable is read only once. atoi gives 0 for text that is not a
// number.
void RunCompare(benchmark::State& state, const std::vector<std::int32_t>& a,
                const std::vector<std::int32_t>& b) {
    // VANTREL_BLOCK_WIDTH=0, 8 or 16 compares the search's block widths.
    const char* width = std::getenv("VANTREL_BLOCK_WIDTH");
    for (auto _ : state) {
        TDiffOptions options;
        if (width != nullptr)
            options.BlockWidth = std::atoi(width);
        TDiff diff(options);
        const bool done = diff.Compare(a.data(), b.data(), static_cast<std::int32_t>(a.size()),
                                       static_cast<std::int32_t>(b.size()));
        benchmark::DoNotOptimize(done);
        // The counter is overwritten on every iteration, so the report shows the value from the
        // last run.
        state.counters["runs"] = diff.RunCount();
    }
}

void BM_CompareScattered1Percent(benchmark::State& state) {
    std::mt19937 rng(1);
    // Building and editing the input happens before RunCompare's loop, so it is not timed.
    const std::vector<std::int32_t> a = Sequence(state.range(0));
    RunCompare(state, a, Edited(rng, a, 0.01));
}
BENCHMARK(BM_CompareScattered1Percent)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Compare30Percent(benchmark::State& state) {
    std::mt19937 rng(2);
    const std::vector<std::int32_t> a = Sequence(state.range(0));
    RunCompare(state, a, Edited(rng, a, 0.30));
}
BENCHMARK(BM_Compare30Percent)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_CompareDisjoint(benchmark::State& state) {
    const std::vector<std::int32_t> a = Sequence(state.range(0));
    // Negating every code leaves b with no element in common with a, since a's codes are all
    // positive.
    std::vector<std::int32_t> b = a;
    for (std::int32_t& code : b)
        code = -code;
    RunCompare(state, a, b);
}
BENCHMARK(BM_CompareDisjoint)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_CompareShuffled(benchmark::State& state) {
    std::mt19937 rng(3);
    const std::vector<std::int32_t> a = Sequence(state.range(0));
    std::vector<std::int32_t> b = a;
    // b holds exactly a's elements in a random order, so matches exist but rarely follow one
    // another.
    std::shuffle(b.begin(), b.end(), rng);
    RunCompare(state, a, b);
}
BENCHMARK(BM_CompareShuffled)->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_LineCodes(benchmark::State& state) {
    std::mt19937 rng(4);
    const TKELStringList lines = TKELStringList::FromLines(RandomLines(rng, state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(lines.LineCodes());
    // The items count makes the report show lines per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LineCodes)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A temporary text file of random lines, removed afterwards.
class TLinesFile {
public:
    // write may take fewer bytes than it was asked for, so p and left move on by whatever it did
    // take. The file is closed here, before any benchmark opens it by Path.
    TLinesFile(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t n = write(FFile.Descriptor(), p, left);
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        FFile.Close();
    }
    const std::string& Path() const { return FFile.Path(); }

private:
    TTempFile FFile;
};

void BM_LoadFile(benchmark::State& state) {
    std::mt19937 rng(5);
    // The file is written once, outside the loop, so each iteration times only the load.
    const TLinesFile file(RandomLines(rng, state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TKELStringList::FromFile(file.Path()).Count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFile)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The whole component: loading, codes, search and the nine lists.
void BM_CompareFiles(benchmark::State& state) {
    std::mt19937 rng(6);
    std::vector<std::string> lines = RandomLines(rng, state.range(0));
    const TLinesFile file1(lines);
    std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
    // range(0) / 100 appends give about 1% changed lines. pick can choose the same line twice, and
    // that line then ends with " changed" twice, so fewer than 1% of lines may differ.
    for (std::int64_t k = 0; k < state.range(0) / 100; ++k)
        lines[pick(rng)] += " changed";
    // file1 was written from the lines before they were changed, so the two files differ only at
    // the picked lines.
    const TLinesFile file2(lines);
    for (auto _ : state) {
        TKELFileDiff diff;
        benchmark::DoNotOptimize(diff.CompareFiles(file1.Path(), file2.Path()));
    }
}
BENCHMARK(BM_CompareFiles)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

// BENCHMARK_MAIN supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
