#include "TDiff.h"

#include "LiteralSearch.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using Seq = std::vector<std::int32_t>;

std::vector<TEditRun> RunsWith(const Seq& a, const Seq& b, const TDiffOptions& options,
                               std::int32_t* sparseBoxes = nullptr) {
    TDiff diff(options);
    EXPECT_TRUE(diff.Compare(a.data(), b.data(), static_cast<std::int32_t>(a.size()),
                             static_cast<std::int32_t>(b.size())));
    if (sparseBoxes != nullptr)
        *sparseBoxes += diff.SparseBoxesTaken();
    return diff.AllRuns();
}

// Every box asks at once and is searched by its pairs unless it holds more pairs than elements.
TDiffOptions SparseEverywhere(bool disjoint = true) {
    return {.DisjointShortcut = disjoint,
            .SparseSearch = true,
            .SparseShare = 1,
            .AskPairsAtOnce = true};
}

// Two sequences of distinct elements in which about `shared` elements of b are given the code of
// an element of a: lines that differ but whose codes collide, or lines found in both files. Runs of
// equal pairs come from copying a stretch of a now and then.
std::pair<Seq, Seq> FewMatches(std::mt19937& random, int shortest, int longest, int shared) {
    std::uniform_int_distribution<int> length(shortest, longest);
    Seq a(static_cast<std::size_t>(length(random))), b(static_cast<std::size_t>(length(random)));
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<std::int32_t>(i) + 1;
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = -static_cast<std::int32_t>(i) - 1;
    if (a.empty() || b.empty())
        return {a, b};
    std::uniform_int_distribution<std::size_t> inA(0, a.size() - 1), inB(0, b.size() - 1);
    std::uniform_int_distribution<int> stretch(1, 4);
    for (int s = 0; s < shared; ++s) {
        const std::size_t from = inA(random);
        const std::size_t to = inB(random);
        const int count = random() % 3 == 0 ? stretch(random) : 1;
        for (int t = 0; t < count && from + static_cast<std::size_t>(t) < a.size() &&
                        to + static_cast<std::size_t>(t) < b.size();
             ++t)
            b[to + static_cast<std::size_t>(t)] = a[from + static_cast<std::size_t>(t)];
    }
    return {a, b};
}

// The same codes repeated: one code matching many elements on both sides.
std::pair<Seq, Seq> RepeatedCodes(std::mt19937& random, int length, int repeats) {
    auto [a, b] = FewMatches(random, length, length, 0);
    std::uniform_int_distribution<std::size_t> inA(0, a.size() - 1), inB(0, b.size() - 1);
    for (int r = 0; r < repeats; ++r) {
        a[inA(random)] = 7;
        b[inB(random)] = 7;
    }
    return {a, b};
}

struct TSparseCase {
    std::string Name;
    int Shortest, Longest, Shared, Rounds;
};

class TSparseSearchRuns : public testing::TestWithParam<TSparseCase> {};

// The search over the pairs gives the literal search's runs, box for box of the recursion.
TEST_P(TSparseSearchRuns, GiveTheLiteralRuns) {
    const TSparseCase& c = GetParam();
    std::mt19937 random(static_cast<unsigned>(c.Shortest * 7919 + c.Shared));
    std::int32_t sparseBoxes = 0;
    for (int round = 0; round < c.Rounds; ++round) {
        const auto [a, b] = FewMatches(random, c.Shortest, c.Longest, c.Shared);
        const auto literal = LiteralRuns(a, b);
        ASSERT_EQ(RunsWith(a, b, SparseEverywhere(), &sparseBoxes), literal) << "round " << round;
        ASSERT_EQ(RunsWith(a, b, SparseEverywhere(false), &sparseBoxes), literal)
            << "round " << round << ", without the disjoint shortcut";
    }
    EXPECT_GT(sparseBoxes, c.Rounds) << "the search over pairs was hardly taken";
}

INSTANTIATE_TEST_SUITE_P(FewPairs, TSparseSearchRuns,
                         testing::Values(TSparseCase{"Tiny", 1, 6, 2, 1500},
                                         TSparseCase{"Small", 2, 30, 4, 1500},
                                         TSparseCase{"SmallCrowded", 5, 30, 25, 800},
                                         TSparseCase{"Medium", 40, 200, 10, 300},
                                         TSparseCase{"MediumCrowded", 40, 200, 80, 200},
                                         TSparseCase{"Lopsided", 1, 300, 6, 300}),
                         TCaseName());

TEST(TSparseSearchRuns, RepeatedCodesGiveTheLiteralRuns) {
    std::mt19937 random(31337);
    std::int32_t sparseBoxes = 0;
    for (int round = 0; round < 200; ++round) {
        const auto [a, b] = RepeatedCodes(random, 20 + round, 1 + round % 9);
        ASSERT_EQ(RunsWith(a, b, SparseEverywhere(), &sparseBoxes), LiteralRuns(a, b))
            << "round " << round;
    }
    EXPECT_GT(sparseBoxes, 200);
}

// The count behind the chooser stops one pair past the limit; the runs it gives are maximal.
TEST(TSparseSearchChooser, PairCountStopsPastTheLimit) {
    const Seq a{1, 2, 3, 4, 5, 6}, b{9, 2, 3, 8, 6, 2};
    const auto runs = CollectPairRuns(a.data(), b.data(), 0, 0, 6, 6, 4);
    ASSERT_TRUE(runs.has_value());
    const std::vector<std::array<std::int32_t, 3>> expected{{1, 5, 1}, {1, 1, 2}, {5, 4, 1}};
    ASSERT_EQ(runs->size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ((std::array{(*runs)[r].X, (*runs)[r].Y, (*runs)[r].Length}), expected[r]) << r;
    EXPECT_FALSE(CollectPairRuns(a.data(), b.data(), 0, 0, 6, 6, 3).has_value());
    EXPECT_TRUE(CollectPairRuns(a.data(), b.data(), 1, 1, 6, 4, 2).has_value()); // 2 and 3 only
}

// On both sides of the chooser's limit (at most one pair per SparseShare elements of the box) the
// runs stay the literal ones; at the limit the outermost box is searched by its pairs.
TEST(TSparseSearchChooser, EitherSideOfTheLimitGivesTheLiteralRuns) {
    std::mt19937 random(515);
    for (int round = 0; round < 20; ++round) {
        auto [a, b] = FewMatches(random, 400, 400, 0);
        const std::size_t limit = (a.size() + b.size()) / 16; // the default share
        // Exactly the limit of single pairs, away from both ends and from each other.
        for (std::size_t p = 0; p < limit; ++p)
            b[10 + p * 7] = a[(p * 37 + static_cast<std::size_t>(round)) % 370 + 10];
        std::int32_t atLimit = 0;
        ASSERT_EQ(RunsWith(a, b, {.SparseSearch = true}, &atLimit), LiteralRuns(a, b));
        EXPECT_GE(atLimit, 1) << "round " << round;
        b[3] = a[390]; // one pair more
        ASSERT_EQ(RunsWith(a, b, {.SparseSearch = true}), LiteralRuns(a, b)) << "round " << round;
    }
}

// Long pairs with few lines in common, where the question is asked as it is by default: the
// switch changes nothing but the path.
TEST(TSparseSearchSwitch, OffAndOnGiveTheSameRuns) {
    std::mt19937 random(8080);
    std::int32_t sparseBoxes = 0;
    for (int round = 0; round < 6; ++round) {
        auto [a, b] = FewMatches(random, 1500, 3000, 5 + round * 20);
        if (round == 5) { // the same lines shuffled
            b = a;
            std::shuffle(b.begin(), b.end(), random);
        }
        const auto off = RunsWith(a, b, {.SparseSearch = false});
        const auto on = RunsWith(a, b, {.SparseSearch = true, .SparseShare = 1}, &sparseBoxes);
        ASSERT_EQ(on, off) << "round " << round;
    }
    EXPECT_GT(sparseBoxes, 6);
}

// Sequences with a few repeated codes and many distinct ones, b a shuffle of a with about `fresh`
// elements of its own: a few pairs per diagonal, the boxes the per-diagonal index serves.
std::pair<Seq, Seq> ShuffledWithRepeats(std::mt19937& random, int length, int symbols,
                                        int repeatEvery, int fresh) {
    Seq a(static_cast<std::size_t>(length));
    std::uniform_int_distribution<int> repeated(1, symbols), pick(0, repeatEvery - 1);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = pick(random) == 0 ? repeated(random) : static_cast<std::int32_t>(i) + 1000;
    Seq b = a;
    std::shuffle(b.begin(), b.end(), random);
    std::uniform_int_distribution<std::size_t> at(0, b.size() - 1);
    for (int f = 0; f < fresh; ++f)
        b[at(random)] = -f - 1;
    return {a, b};
}

struct TIndexedCase {
    std::string Name;
    std::int32_t BlockWidth, TileSteps, TileFrom;
};

class TIndexedPairs : public testing::TestWithParam<TIndexedCase> {};

// Stepping with the pairs indexed per diagonal gives the literal search's runs, whether diagonals
// step singly or in blocks, and also where a tile of steps is undone (the cursors start over).
TEST_P(TIndexedPairs, GiveTheLiteralRuns) {
    const TIndexedCase& c = GetParam();
    const TDiffOptions indexed{.SparseSearch = false,
                               .IndexedShare = 1000,
                               .AskPairsAtOnce = true,
                               .BlockWidth = c.BlockWidth,
                               .TileSteps = c.TileSteps,
                               .TileFrom = c.TileFrom};
    std::mt19937 random(static_cast<unsigned>(c.BlockWidth * 31 + c.TileSteps));
    std::int32_t boxes = 0, undone = 0;
    for (int round = 0; round < 60; ++round) {
        const auto [a, b] = round % 3 == 0   ? ShuffledWithRepeats(random, 150 + round * 3, 4, 8, 5)
                            : round % 3 == 1 ? FewMatches(random, 50, 400, 60 + round)
                                             : RepeatedCodes(random, 100 + round * 4, 12);
        TDiff diff(indexed);
        ASSERT_TRUE(diff.Compare(a.data(), b.data(), static_cast<std::int32_t>(a.size()),
                                 static_cast<std::int32_t>(b.size())));
        ASSERT_EQ(diff.AllRuns(), LiteralRuns(a, b)) << "round " << round;
        boxes += diff.IndexedBoxesTaken();
        undone += diff.TilesUndone();
    }
    EXPECT_GT(boxes, 60) << "the index was hardly taken";
    if (c.TileSteps > 1) {
        EXPECT_GT(undone, 5) << "no tile was undone";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TIndexedPairs,
                         testing::Values(TIndexedCase{"Single", 0, 0, 0},
                                         TIndexedCase{"Blocks8", 8, 0, 0},
                                         TIndexedCase{"Blocks16", 16, 0, 0},
                                         TIndexedCase{"Blocks16Tiles", 16, 5, 3},
                                         TIndexedCase{"SingleTiles", 0, 2, 1}),
                         TCaseName());

// At the default settings a long shuffled pair is searched with its pairs indexed, and the switch
// changes nothing but the path; at the limit of pairs per element the index is still taken, one
// pair more and the box steps without it, with the same runs either way.
TEST(TIndexedPairsChooser, OffAndOnAndEitherSideOfTheLimitGiveTheSameRuns) {
    std::mt19937 random(4711);
    const auto [a, b] = ShuffledWithRepeats(random, 3000, 8, 20, 0);
    const auto off = RunsWith(a, b, {.IndexedPairs = false});
    TDiff diff;
    ASSERT_TRUE(diff.Compare(a.data(), b.data(), 3000, 3000));
    EXPECT_EQ(diff.AllRuns(), off);
    EXPECT_GE(diff.IndexedBoxesTaken(), 1);

    // 30 by 40 copies of one code in boxes of 100 + 100 elements: 1,200 pairs, 6 per element.
    auto [c, d] = FewMatches(random, 100, 100, 0);
    for (std::size_t i = 0; i < 30; ++i)
        c[3 * i + 5] = 7;
    for (std::size_t i = 0; i < 40; ++i)
        d[2 * i + 10] = 7;
    const TDiffOptions atSix{.SparseSearch = false, .IndexedShare = 6, .AskPairsAtOnce = true};
    TDiff atLimit(atSix);
    ASSERT_TRUE(atLimit.Compare(c.data(), d.data(), 100, 100));
    EXPECT_EQ(atLimit.AllRuns(), LiteralRuns(c, d));
    EXPECT_GE(atLimit.IndexedBoxesTaken(), 1);
    d[90] = 7;   // 30 pairs more
    c[1] = d[1]; // and one that is not at either end
    EXPECT_EQ(RunsWith(c, d, atSix), LiteralRuns(c, d));
}

} // namespace
