#include "TDiff.h"

#include "LiteralSearch.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Seq = std::vector<std::int32_t>;
constexpr auto I = TEditKind::ekInsert;
constexpr auto D = TEditKind::ekDelete;
constexpr auto R = TEditKind::ekReplace;

std::vector<TEditRun> RunsOf(const Seq& a, const Seq& b) {
    TDiff diff;
    EXPECT_TRUE(diff.Compare(a.data(), b.data(), static_cast<std::int32_t>(a.size()),
                             static_cast<std::int32_t>(b.size())));
    return diff.AllRuns();
}

// Applies the runs to sequence 1; the result must be sequence 2.
Seq Apply(const Seq& a, const Seq& b, const std::vector<TEditRun>& runs) {
    Seq out;
    std::size_t i = 0;
    for (const TEditRun& run : runs) {
        const auto start1 = static_cast<std::size_t>(run.Start1);
        const auto start2 = static_cast<std::size_t>(run.Start2);
        const auto count = static_cast<std::size_t>(run.Count);
        EXPECT_LE(i, start1) << "runs out of order";
        while (i < start1)
            out.push_back(a[i++]);
        if (run.Kind != D)
            out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(start2),
                       b.begin() + static_cast<std::ptrdiff_t>(start2 + count));
        if (run.Kind != I)
            i += count;
    }
    while (i < a.size())
        out.push_back(a[i++]);
    return out;
}

struct TRunCase {
    std::string Name;
    Seq A, B;
    std::vector<TEditRun> Runs;
};

class TDiffRuns : public testing::TestWithParam<TRunCase> {};

TEST_P(TDiffRuns, GivesExactlyTheseRuns) {
    const TRunCase& c = GetParam();
    EXPECT_EQ(RunsOf(c.A, c.B), c.Runs);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TDiffRuns,
    testing::Values(
        TRunCase{"BothEmpty", {}, {}, {}}, TRunCase{"Equal", {1, 2, 3}, {1, 2, 3}, {}},
        TRunCase{"InsertIntoEmpty", {}, {7, 8}, {{I, 0, 0, 2}}},
        TRunCase{"DeleteAll", {7, 8}, {}, {{D, 0, 0, 2}}},
        TRunCase{"InsertInMiddle", {1, 2}, {1, 3, 2}, {{I, 1, 1, 1}}},
        TRunCase{"DeleteInMiddle", {1, 3, 2}, {1, 2}, {{D, 1, 0, 1}}},
        TRunCase{"ReplaceTwoByThree", {1, 2, 3, 9}, {1, 4, 5, 6, 9}, {{R, 1, 1, 2}, {I, 3, 3, 1}}},
        TRunCase{"ReplaceThreeByTwo", {1, 2, 3, 4, 9}, {1, 5, 6, 9}, {{R, 1, 1, 2}, {D, 3, 0, 1}}},
        TRunCase{"ReplaceAll", {1, 2, 3}, {4, 5, 6}, {{R, 0, 0, 3}}},
        TRunCase{"Swap", {1, 2}, {2, 1}, {{I, 0, 0, 1}, {D, 1, 0, 1}}},
        TRunCase{"SuffixKeepsLastElement", {3, 2, 1}, {1}, {{R, 0, 0, 1}, {D, 1, 0, 2}}},
        TRunCase{"InsertBeforeCommonTail", {1}, {3, 2, 1}, {{I, 0, 0, 2}}},
        TRunCase{"SingleReplacement", {1}, {2}, {{R, 0, 0, 1}}},
        TRunCase{"OneOfMany", {1, 2, 3, 4, 5}, {1, 2, 9, 4, 5}, {{R, 2, 2, 1}}}),
    TCaseName());

TEST(TDiffProperty, RunsTurnSequenceOneIntoSequenceTwo) {
    std::mt19937 random(20261213);
    for (int round = 0; round < 3000; ++round) {
        const int alphabet = 2 + round % 6;
        std::uniform_int_distribution<int> length(0, 40), symbol(1, alphabet);
        Seq a(static_cast<std::size_t>(length(random))), b;
        for (auto& x : a)
            x = symbol(random);
        // Half the rounds edit a copy of a, so long common stretches occur too.
        if (round % 2 == 0) {
            b = a;
            for (int e = length(random) % 6; e > 0; --e) {
                const auto at = static_cast<std::size_t>(random() % (b.size() + 1));
                if (random() % 2 == 0 && at < b.size())
                    b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                else
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), symbol(random));
            }
        } else {
            b.resize(static_cast<std::size_t>(length(random)));
            for (auto& x : b)
                x = symbol(random);
        }
        const auto runs = RunsOf(a, b);
        ASSERT_EQ(Apply(a, b, runs), b) << "round " << round;
        ASSERT_EQ(runs, LiteralRuns(a, b)) << "round " << round;
        for (std::size_t k = 1; k < runs.size(); ++k) {
            const TEditRun& p = runs[k - 1];
            const std::int32_t end1 = p.Start1 + (p.Kind == I ? 0 : p.Count);
            const std::int32_t end2 = p.Start2 + (p.Kind == D ? 0 : p.Count);
            ASSERT_GE(runs[k].Start1, end1) << "round " << round;
            if (runs[k].Kind != D && p.Kind != D) {
                ASSERT_GE(runs[k].Start2, end2) << "round " << round;
            }
        }
    }
}

// The shortcut for boxes without a common element must give exactly the literal search's runs.
TEST(TDiffDisjointShortcut, GivesTheLiteralRuns) {
    std::mt19937 random(99);
    std::int32_t taken = 0;
    for (int round = 0; round < 400; ++round) {
        std::uniform_int_distribution<int> length(0, round < 200 ? 120 : 400);
        // Large alphabets leave many boxes without a common element; small ones few.
        const int alphabet = round % 4 == 0 ? 1 << 30 : 40 + round * 5;
        std::uniform_int_distribution<int> symbol(1, alphabet);
        Seq a(static_cast<std::size_t>(length(random))),
            b(static_cast<std::size_t>(length(random)));
        for (auto& x : a)
            x = symbol(random);
        for (auto& x : b)
            x = round % 8 == 0 ? -symbol(random) : symbol(random); // every eighth: all distinct
        TDiff literal({.DisjointShortcut = false, .SparseSearch = false, .IndexedPairs = false}),
            fast({.SparseSearch = false});
        const auto n = static_cast<std::int32_t>(a.size());
        const auto m = static_cast<std::int32_t>(b.size());
        ASSERT_TRUE(literal.Compare(a.data(), b.data(), n, m));
        ASSERT_TRUE(fast.Compare(a.data(), b.data(), n, m));
        ASSERT_EQ(fast.AllRuns(), literal.AllRuns()) << "round " << round;
        if (round % 10 == 0) {
            ASSERT_EQ(fast.AllRuns(), LiteralRuns(a, b)) << "round " << round;
        }
        EXPECT_EQ(literal.DisjointBoxesTaken(), 0);
        taken += fast.DisjointBoxesTaken();
    }
    EXPECT_GT(taken, 20) << "the shortcut was hardly exercised";
}

// Stepping diagonals in blocks of either width must change nothing, also where snakes and meetings
// fall inside a block and the search has to step that block one diagonal at a time.
void ExpectBlocksGiveSingleStepRuns(const Seq& a, const Seq& b, const std::string& what) {
    const auto n = static_cast<std::int32_t>(a.size());
    const auto m = static_cast<std::int32_t>(b.size());
    TDiff single({.SparseSearch = false, .BlockWidth = 0});
    ASSERT_TRUE(single.Compare(a.data(), b.data(), n, m));
    for (const std::int32_t width : {8, 16}) {
        TDiff blocks({.SparseSearch = false, .BlockWidth = width});
        ASSERT_TRUE(blocks.Compare(a.data(), b.data(), n, m));
        ASSERT_EQ(blocks.AllRuns(), single.AllRuns()) << what << ", width " << width;
    }
}

// Two random sequences of lengths in [shortest, longest] over the symbols 1 ... symbols.
std::pair<Seq, Seq> RandomPair(std::mt19937& random, int shortest, int longest, int symbols) {
    std::uniform_int_distribution<int> length(shortest, longest);
    std::uniform_int_distribution<int> symbol(1, symbols);
    Seq a(static_cast<std::size_t>(length(random))), b(static_cast<std::size_t>(length(random)));
    for (auto& x : a)
        x = symbol(random);
    for (auto& x : b)
        x = symbol(random);
    return {a, b};
}

// Short pairs over small alphabets: snakes everywhere, so blocks stop early and often.
TEST(TDiffBlockSteps, GiveTheRunsOfSingleStepsOnDenseMatches) {
    std::mt19937 random(4242);
    for (int round = 0; round < 60; ++round) {
        const auto [a, b] = RandomPair(random, 100, 700, 5 + round * 4);
        ExpectBlocksGiveSingleStepRuns(a, b, "round " + std::to_string(round));
        if (round % 15 == 0) {
            ASSERT_EQ(RunsOf(a, b), LiteralRuns(a, b)) << "round " << round;
        }
    }
}

// A long sequence of distinct elements with some repeated ones, and a copy with about share of it
// deleted, inserted or changed at scattered places.
std::pair<Seq, Seq> ScatteredPair(std::mt19937& random, double share, std::size_t length = 6000) {
    Seq a(length);
    std::uniform_int_distribution<int> repeated(0, 30);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = repeated(random) == 0 ? 7 : static_cast<std::int32_t>(i) + 100;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    Seq b;
    std::int32_t fresh = -1;
    for (const std::int32_t x : a) {
        const double c = chance(random);
        if (c < share / 3)
            continue; // deleted
        if (c < 2 * share / 3)
            b.push_back(fresh--); // inserted before x
        b.push_back(c < share ? fresh-- : x);
    }
    return {a, b};
}

// Long pairs of distinct lines with a few scattered edits and some repeated lines: wide bands where
// blocks run through, stopped by the odd snake far from the main diagonals.
TEST(TDiffBlockSteps, GiveTheRunsOfSingleStepsOnScatteredEdits) {
    std::mt19937 random(77);
    for (const double share : {0.005, 0.03, 0.2}) {
        const auto [a, b] = ScatteredPair(random, share);
        ExpectBlocksGiveSingleStepRuns(a, b, "share " + std::to_string(share));
    }
}

// Tiles of steps must leave what single steps leave: the same runs, also when the searches meet
// inside a tile (which is then undone), when a tile is as short as two steps or starts at once, and
// when diagonals inside a tile are stepped singly or in blocks.
TEST(TDiffTiles, GiveTheRunsOfOneStepAtATime) {
    std::mt19937 random(2468);
    std::vector<std::pair<Seq, Seq>> pairs;
    for (const double share : {0.01, 0.1, 0.4})
        pairs.push_back(ScatteredPair(random, share, 3000));
    for (int round = 0; round < 6; ++round)
        pairs.push_back(RandomPair(random, 200, 1500, 3 + round * 10));
    std::int32_t taken = 0;
    std::int32_t undone = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [a, b] = pairs[i];
        const auto n = static_cast<std::int32_t>(a.size());
        const auto m = static_cast<std::int32_t>(b.size());
        TDiff plain({.SparseSearch = false, .TileSteps = 0});
        ASSERT_TRUE(plain.Compare(a.data(), b.data(), n, m));
        for (const std::int32_t width : {0, 16}) {
            for (const auto& [steps, from] :
                 {std::pair{2, 1}, std::pair{5, 3}, std::pair{32, 40}}) {
                TDiff tiled({.SparseSearch = false,
                             .BlockWidth = width,
                             .TileSteps = steps,
                             .TileFrom = from});
                ASSERT_TRUE(tiled.Compare(a.data(), b.data(), n, m));
                ASSERT_EQ(tiled.AllRuns(), plain.AllRuns())
                    << "pair " << i << ", width " << width << ", " << steps << " steps from "
                    << from;
                taken += tiled.TilesTaken();
                undone += tiled.TilesUndone();
            }
        }
    }
    EXPECT_GT(taken, 100) << "tiles were hardly taken";
    EXPECT_GT(undone, 20) << "no search met inside a tile";
}

// Counts the engine's polls and cancels at a given one, by its answer or through Cancel().
struct TPollScript {
    int Polls = 0;
    int StopAt = -1;
    bool ByCancel = false;
    TDiff* Target = nullptr;
    std::vector<std::int32_t> Percents{};

    void Attach(TDiff& diff) {
        Target = &diff;
        diff.OnProgress = [this](std::optional<std::int32_t> percent) {
            if (percent) {
                Percents.push_back(*percent);
                return true;
            }
            if (++Polls != StopAt)
                return true;
            if (!ByCancel)
                return false;
            Target->Cancel();
            return true;
        };
    }
};

// With tiles the search still polls once a step and stops at the step it is cancelled in.
TEST(TDiffTiles, PollOnceAStepAndStopWhenCancelled) {
    std::mt19937 random(99);
    const auto [a, b] = ScatteredPair(random, 0.1, 3000);
    const auto n = static_cast<std::int32_t>(a.size());
    const auto m = static_cast<std::int32_t>(b.size());
    std::vector<int> polls;
    for (const std::int32_t steps : {0, 7}) {
        TPollScript script;
        TDiff diff({.SparseSearch = false, .TileSteps = steps, .TileFrom = 2});
        script.Attach(diff);
        ASSERT_TRUE(diff.Compare(a.data(), b.data(), n, m));
        polls.push_back(script.Polls);
    }
    EXPECT_EQ(polls[0], polls[1]);
    for (const int cancelAt : {5, 200, polls[0] / 2}) {
        for (const bool byCancel : {false, true}) {
            TPollScript script{.StopAt = cancelAt, .ByCancel = byCancel};
            TDiff diff({.SparseSearch = false, .TileSteps = 7, .TileFrom = 2});
            script.Attach(diff);
            EXPECT_FALSE(diff.Compare(a.data(), b.data(), n, m));
            EXPECT_EQ(script.Polls, cancelAt);
            EXPECT_EQ(diff.RunCount(), 0);
        }
    }
}

Seq Distinct(std::int32_t from, std::int32_t count) {
    Seq s(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k)
        s[static_cast<std::size_t>(k)] = from + k;
    return s;
}

TEST(TDiffCancel, MidSearchGivesFalseAndNoRunsAndDoesNotCarryOver) {
    TPollScript script{.StopAt = 5, .ByCancel = true};
    TDiff diff;
    script.Attach(diff);
    const Seq a = Distinct(0, 200), b = Distinct(1000, 200);
    EXPECT_FALSE(diff.Compare(a.data(), b.data(), 200, 200));
    EXPECT_EQ(diff.RunCount(), 0);
    // A cancel request from before a comparison does not carry over into the next one.
    EXPECT_TRUE(diff.Compare(a.data(), b.data(), 200, 200));
    EXPECT_EQ(diff.RunCount(), 1);
}

// Counting the pairs of a large box goes on polling: a cancel there stops the comparison at that
// poll, for the question of the box's shared elements and for that of indexing its pairs.
TEST(TDiffCancel, WhileCountingPairsStopsThere) {
    const Seq a = Distinct(0, 70'000);
    Seq b = Distinct(1'000'000, 70'000);
    for (const bool sparse : {true, false}) {
        if (!sparse) {
            for (std::size_t i = 10; i < 60'000; i += 3)
                b[i] = a[(i * 7) % 60'000 + 5]; // pairs enough to be indexed, not searched by
        }
        TPollScript script{.StopAt = 2};
        TDiff diff({.DisjointShortcut = sparse, .SparseSearch = sparse, .AskPairsAtOnce = true});
        script.Attach(diff);
        EXPECT_FALSE(diff.Compare(a.data(), b.data(), 70'000, 70'000)) << sparse;
        EXPECT_EQ(script.Polls, 2) << sparse;
        EXPECT_EQ(diff.RunCount(), 0) << sparse;
        EXPECT_EQ(diff.IndexedBoxesTaken(), 0) << "stopped only after the count";
    }
}

TEST(TDiffProgress, ReportsFrontierShareBeforeMeetingAndNeverWithoutCounter) {
    const Seq a = Distinct(0, 300), b = Distinct(1000, 300);
    {
        std::int64_t clock = 0;
        // The literal search, step by step; a report falls due at every reading of the clock.
        TDiff diff({.DisjointShortcut = false,
                    .SparseSearch = false,
                    .IndexedPairs = false,
                    .ProgressInterval = 0},
                   [&clock] { return clock += 10; });
        TPollScript script;
        script.Attach(diff);
        ASSERT_TRUE(diff.Compare(a.data(), b.data(), 300, 300));
        const std::vector<std::int32_t>& seen = script.Percents;
        ASSERT_EQ(static_cast<int>(seen.size()), script.Polls / TDiff::PollsPerClockRead);
        // Before the frontiers cross the share grows towards 46; after, it grows with time.
        EXPECT_GE(seen.front(), 0);
        EXPECT_LE(seen.front(), 46);
        for (std::size_t k = 1; k < seen.size(); ++k)
            EXPECT_GE(seen[k], seen[k - 1]);
        EXPECT_GE(seen.back(), 46);
    }
    {
        // Nothing is due within the interval.
        TDiff diff({.DisjointShortcut = false, .SparseSearch = false, .IndexedPairs = false},
                   [] { return std::int64_t{0}; });
        TPollScript script;
        script.Attach(diff);
        ASSERT_TRUE(diff.Compare(a.data(), b.data(), 300, 300));
        EXPECT_GT(script.Polls, 0);
        EXPECT_TRUE(script.Percents.empty());
    }
    {
        TDiff diff({.ProgressInterval = 0}, TDiff::TCounter{});
        TPollScript script;
        script.Attach(diff);
        ASSERT_TRUE(diff.Compare(a.data(), b.data(), 300, 300));
        EXPECT_GT(script.Polls, 0);
        EXPECT_TRUE(script.Percents.empty());
    }
}

} // namespace
