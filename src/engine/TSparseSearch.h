#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

// A maximal stretch of equal pairs (X + t, Y + t), t = 0 ... Length - 1, inside a box.
struct TPairRun {
    std::int32_t X, Y, Length;
};

// The equal pairs of the box x0 ... x1 - 1 by y0 ... y1 - 1 as maximal runs, or nothing when the
// box holds more than limit pairs (the count stops there, so a box rich in pairs costs little).
// goOn, when given, is called every 65,536 elements or pairs, so that a large box can be
// cancelled while it is counted; returning false stops the count (and gives nothing).
std::optional<std::vector<TPairRun>> CollectPairRuns(const std::int32_t* a, const std::int32_t* b,
                                                     std::int32_t x0, std::int32_t y0,
                                                     std::int32_t x1, std::int32_t y1,
                                                     std::size_t limit,
                                                     const std::function<bool()>& goOn = {});

// The runs of a box that lie in a box inside it, cut to it (still maximal there).
std::vector<TPairRun> RunsInside(const std::vector<TPairRun>& runs, std::int32_t x0,
                                 std::int32_t y0, std::int32_t x1, std::int32_t y1);

// Where the middle-snake search of a box meets: in the forward or the backward pass of step D, on
// diagonal K (box-relative), with the pass's x there (absolute).
struct TSparseMeeting {
    bool Forward;
    std::int32_t D, K, X;
};

// The middle-snake search of one box computed from its equal pairs instead of diagonal by
// diagonal. Its cost follows the number of pairs (and the number of steps), not the box's area.
//
// Contract: for a box that neither begins nor ends with a pair of equal elements, Find() gives the
// meeting that the diagonal search (TDiff::SearchBox) finds: the same step, pass, diagonal and x.
// The argument, box-relative, with the forward pass (the backward one is the forward pass of the
// box turned round, x' = N - x, y' = M - y, diagonal Delta - k):
//  1. Ties do not matter for the values: a step takes the larger of fwd[k - 1] + 1 and fwd[k + 1],
//     then slides along the snake. Only values and meeting tests decide the search.
//  2. Write the point of diagonal k at step D as i = (D + k) / 2 steps that advance x and
//     j = (D - k) / 2 that advance y, plus a bonus A of pairs slid over: x = i + A, y = j + A.
//     By induction on D, A(i, j) is the largest bonus of a source (i_s, j_s) with i_s <= i and
//     j_s <= j, where the sources are the origin (bonus 0) and every point at which a step slid
//     along a snake (bonus = the x reached minus i_s): between snakes a bonus travels unchanged
//     along every path of steps, and a step takes the larger one.
//  3. The search clips its diagonals to -M ... N - 1. The cells read just outside (fwd[N] = x1,
//     fwd[-(M + 1)] = x0, bwd[N] = x1, bwd[-(M + 1)] = x0) never hold more than the value the
//     step takes from inside the band (checked bound by bound), and any two points of the band
//     are joined by a path of steps that stays in it, so 2 holds on every diagonal searched.
//  4. A run of pairs on diagonal k is slid along at the one step where the x before sliding,
//     i + A(i, i - k), which grows with i, first reaches the run's start; it is missed when it
//     passes over the run. Sources are therefore found in order of step, each run once, from a
//     queue keyed by the step at which each run is next reached under the sources found so far
//     (a new source only makes that step earlier, never for a step already passed). The search
//     never slides at D = 0.
//  5. The meeting test fwd[k] >= bwd[k] reads, with the backward bonus B and i' its steps:
//     A + B >= N - (i + i'), where i + i' = (D + D' + Delta) / 2 does not depend on k. For a pair
//     of sources, one from each pass, the steps and diagonals where both reach k form intervals
//     that grow by one diagonal a step at each free end, so the first step and the least diagonal
//     at which the pair passes the test follow by formula. The search meets at the least (step,
//     diagonal) over all pairs: at that step, the diagonal the pass tests first.
class TSparseSearch {
public:
    // n, m: the box's sizes; runs: its equal pairs, box-relative.
    TSparseSearch(std::int32_t x0, std::int32_t y0, std::int32_t n, std::int32_t m,
                  const std::vector<TPairRun>& runs);

    // Called once per step with the furthest forward x and the nearest backward x so far
    // (absolute); returning false stops the search (Find() then gives nothing).
    using TPoll = std::function<bool(std::int32_t furthest, std::int32_t nearest)>;
    std::optional<TSparseMeeting> Find(const TPoll& poll);

private:
    struct TSource {
        std::int64_t I, J, A;
    };
    // One pass: its sources, and the runs it has not yet reached.
    class TPass {
    public:
        void Start(const std::vector<TPairRun>& runs);
        // The sources found at step d, added to Sources().
        void Step(std::int64_t d, std::vector<TSource>& found);
        const std::vector<TSource>& Sources() const { return FSources; }
        std::int64_t BestBonus() const { return FBestBonus; }
        // The largest bonus on diagonal k at step d.
        std::int64_t BonusAt(std::int64_t d, std::int64_t k) const;

    private:
        struct TPending {
            std::int64_t K, P, L, Low;
            std::int64_t Least; // least i at which some source reaches x >= P on this diagonal
            std::int64_t At;    // max(Low, Least): the i at which the run is next reached
            std::int64_t Bonus; // the bonus at At
            bool Done;
        };
        void Add(const TSource& s);
        std::int64_t BonusOnDiagonal(std::int64_t k, std::int64_t i) const;
        void Schedule(std::size_t r);

        std::vector<TSource> FSources;
        std::vector<TPending> FPending;
        using TEntry = std::pair<std::int64_t, std::size_t>; // step, run
        std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> FQueue;
        std::int64_t FBestBonus = 0;
    };

    // The first (step, diagonal) at which a pair of sources passes the meeting test.
    std::optional<std::pair<std::int64_t, std::int64_t>> FirstMeeting(const TSource& f,
                                                                      const TSource& b) const;
    void Consider(const TSource& f, const TSource& b);

    std::int32_t FX0;
    std::int64_t FN, FM, FDelta;
    bool FOdd;
    TPass FForward, FBackward;
    std::optional<std::pair<std::int64_t, std::int64_t>> FBest;
};
