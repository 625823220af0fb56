#include "TDiff.h"

#include "DiagonalBlocks.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <span>

namespace {

// Snakes: how far two sequences run equal from a point, forwards or backwards. Long equal stretches
// are compared eight elements at a time; the point reached is the same as stepping one by one.
std::int32_t SnakeForward(const std::int32_t* a, const std::int32_t* b, std::int32_t x,
                          std::int32_t y, std::int32_t x1, std::int32_t y1) {
    constexpr std::int32_t step = 8;
    while (x + step <= x1 && y + step <= y1 &&
           std::memcmp(a + x, b + y, step * sizeof(std::int32_t)) == 0) {
        x += step;
        y += step;
    }
    while (x < x1 && y < y1 && a[x] == b[y]) {
        ++x;
        ++y;
    }
    return x;
}

std::int32_t SnakeBackward(const std::int32_t* a, const std::int32_t* b, std::int32_t x,
                           std::int32_t y, std::int32_t x0, std::int32_t y0) {
    constexpr std::int32_t step = 8;
    while (x - step >= x0 && y - step >= y0 &&
           std::memcmp(a + x - step, b + y - step, step * sizeof(std::int32_t)) == 0) {
        x -= step;
        y -= step;
    }
    while (x > x0 && y > y0 && a[x - 1] == b[y - 1]) {
        --x;
        --y;
    }
    return x;
}

} // namespace

TDiff::TCounter TDiff::SteadyCounter() {
    return [] {
        return static_cast<std::int64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    };
}

TDiff::TDiff(TDiffOptions options, TCounter counter)
    : FOptions(options), FCounter(std::move(counter)), FHasCounter(static_cast<bool>(FCounter)) {}

TDiff::~TDiff() = default;

namespace {

// Frees the diagonal vectors and the pair index on every way out of Compare.
class TCompareScope {
public:
    TCompareScope(std::unique_ptr<std::int32_t[]>& forward,
                  std::unique_ptr<std::int32_t[]>& backward, TPairCursors& pairs)
        : FForward(forward), FBackward(backward), FPairs(pairs) {}
    ~TCompareScope() {
        FForward.reset();
        FBackward.reset();
        FPairs = TPairCursors();
    }
    TCompareScope(const TCompareScope&) = delete;
    TCompareScope& operator=(const TCompareScope&) = delete;

private:
    std::unique_ptr<std::int32_t[]>& FForward;
    std::unique_ptr<std::int32_t[]>& FBackward;
    TPairCursors& FPairs;
};

} // namespace

bool TDiff::Compare(const std::int32_t* codes1, const std::int32_t* codes2, std::int32_t length1,
                    std::int32_t length2) {
    FRuns.clear();
    FPendingInsert.reset();
    FPendingDelete.reset();
    FPendingReplace.reset();
    FCodes1 = codes1;
    FCodes2 = codes2;

    FMaxD = std::min(std::max(length1, length2), MaxElements);
    FRuns.reserve(static_cast<std::size_t>(std::max(FMaxD, 1024) / 32) * 4);
    FTotal = length1;
    FFurthest = 0;
    FNearest = length1;

    FStartCount = FHasCounter ? FCounter() : 0;
    FMeetCount = 0;
    FNextReport = FStartCount + std::int64_t{FOptions.ProgressInterval} * 1'000'000;
    FPolls = 0;

    TCompareScope scope(FForwardStore, FBackwardStore, FPairs);
    // Diagonals -(FMaxD + 1) ... FMaxD. Left uninitialised on purpose: each box sets the entries it
    // reads before it reads them, and untouched pages of a large vector then cost nothing.
    const std::size_t entries = TDiagonalIndex(FMaxD).Entries();
    FForwardStore = std::make_unique_for_overwrite<std::int32_t[]>(entries);
    FBackwardStore = std::make_unique_for_overwrite<std::int32_t[]>(entries);
    FForward = FForwardStore.get();
    FBackward = FBackwardStore.get();
    FCancelled = false;

    const std::int32_t p = SnakeForward(codes1, codes2, 0, 0, length1, length2);
    std::int32_t e1 = length1;
    std::int32_t e2 = length2;
    // The suffix stops while both ranges still hold two elements: it never takes the last one.
    while (p + 1 < e1 && p + 1 < e2 && codes1[e1 - 1] == codes2[e2 - 1]) {
        --e1;
        --e2;
    }

    const bool result = (e1 == p && e2 == p) ? true : DiffRange(p, p, e1, e2);
    FlushInsertRun();
    FlushDeleteRun();
    if (!result)
        FRuns.clear();
    return result;
}

bool TDiff::DiffRange(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                      const TRuns* runs) {
    if (x1 == x0) {
        for (std::int32_t y = y0; y < y1; ++y)
            RecordInsert(x0, y);
        return true;
    }
    if (y1 == y0) {
        for (std::int32_t x = x0; x < x1; ++x)
            RecordDelete(x);
        return true;
    }
    return SearchBox(x0, y0, x1, y1, runs);
}

// The diagonals one pass steps at d: its band around diagonal 0 forward, delta backward, clipped to
// the box.
struct TDiff::TPassRange {
    std::int32_t Low, High;
};

TDiff::TPassRange TDiff::PassRange(const TBox& box, std::int32_t d, bool forward) {
    const std::int32_t centre = forward ? 0 : box.Delta;
    std::int32_t low = centre - d;
    if (low < -box.M)
        low += ((-box.M - low + 1) / 2) * 2;
    return {low, std::min(centre + d, box.N - 1)};
}

// One pass's step d over the diagonals kFrom, kFrom + 2, ..., kTo of its range. Returns the
// diagonal where the searches meet, or kTo + 2 when they do not (always when meetings are not
// tested). The backward pass mirrors the forward one: its band lies around delta instead of 0, it
// takes the smaller x where the forward pass takes the larger, and its snakes run back.
template <bool Forward>
std::int32_t TDiff::StepPass(const TBox& box, std::int32_t d, std::int32_t kFrom, std::int32_t kTo,
                             bool testMeeting) {
    const std::int32_t* const a = FCodes1;
    const std::int32_t* const b = FCodes2;
    const TDiagonalIndex at(FMaxD);
    std::int32_t* const own = Forward ? FForward : FBackward;
    const std::int32_t* const other = Forward ? FBackward : FForward;
    const auto v = [&](std::int32_t k) -> std::int32_t& { return own[at(k)]; };
    const std::int32_t centre = Forward ? 0 : box.Delta;
    // The forward pass tests for meetings when delta is odd, the backward one when it is even,
    // each on the diagonals the other pass has reached.
    const bool meetings = testMeeting && box.OddDelta == Forward;
    const std::int32_t meetLow = Forward ? box.Delta - d + 1 : -d;
    const std::int32_t meetHigh = Forward ? box.Delta + d - 1 : d;
    std::int32_t& reached = Forward ? FFurthest : FNearest;
    const std::int32_t width = UsableBlockWidth(FOptions.BlockWidth);
    const TBlock block{a,
                       b,
                       own,
                       other,
                       at,
                       box.X0,
                       box.Y0,
                       box.X1,
                       box.Y1,
                       meetLow,
                       meetHigh,
                       meetings,
                       FPairsIndexed ? FPairs.Bounds<Forward>() : nullptr};
    [[maybe_unused]] std::int32_t singleUntil = kFrom - 2;
    for (std::int32_t k = kFrom; k <= kTo; k += 2) {
#ifdef VANTREL_HAVE_BLOCK_STEPS
        // Blocks of diagonals strictly inside the band at once, up to the first one where a snake
        // advances or the searches meet: that one, or the tail, is stepped singly.
        if (width != 0 && k > singleUntil && k > centre - d) {
            bool special = false;
            k = StepBlocks<Forward>(width, block, k, std::min(kTo, centre + d - 2), reached,
                                    special);
            singleUntil = special ? k : kTo;
            if (k > kTo)
                break;
        }
#endif
        // The step from diagonal k - 1 (an x further forward) or from k + 1 (a y further). The tie
        // rule picks the step from k + 1 when fwd[k - 1] < fwd[k + 1], else the one from k - 1;
        // either way the x reached is the larger of the two, so inside the band it is a
        // branch-free maximum. Backward, the smaller x wins.
        const auto fromBelow = [&] { return v(k - 1) + (Forward ? 1 : 0); };
        const auto fromAbove = [&] { return v(k + 1) - (Forward ? 0 : 1); };
        std::int32_t x;
        if (k == centre - d)
            x = fromAbove();
        else if (k == centre + d)
            x = fromBelow();
        else
            x = Forward ? std::max(fromBelow(), fromAbove()) : std::min(fromBelow(), fromAbove());
        const std::int32_t y = box.Y0 + (x - box.X0) - k;
        x = Forward ? SnakeForward(a, b, x, y, box.X1, box.Y1)
                    : SnakeBackward(a, b, x, y, box.X0, box.Y0);
        v(k) = x;
        if (FPairsIndexed)
            FPairs.Passed<Forward>(k, x);
        if (Forward ? x > reached : x < reached)
            reached = x;
        if (meetings && meetLow <= k && k <= meetHigh &&
            (Forward ? x >= other[at(k)] : other[at(k)] >= x))
            return k;
    }
    return kTo + 2;
}

// The middle-snake search of one box. Contract: the box neither begins nor ends with a pair of
// equal elements (except as the suffix rule of Compare allows), so both searches start at D = 1.
// runs, when given, are the equal pairs of a box around this one, searched by TSparseSearch.
bool TDiff::SearchBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                      const TRuns* runs) {
    const TDiagonalIndex at(FMaxD);
    const auto fwd = [&](std::int32_t k) -> std::int32_t& { return FForward[at(k)]; };
    const auto bwd = [&](std::int32_t k) -> std::int32_t& { return FBackward[at(k)]; };
    const std::int32_t n = x1 - x0;
    const std::int32_t m = y1 - y0;
    const TBox box{x0, y0, x1, y1, n, m, n - m, ((n - m) & 1) != 0};
    FPairsIndexed = false;

    // A box inside one searched by its pairs holds no more pairs than that one: most often few
    // enough to go on that way at once.
    constexpr std::int32_t smallBox = 64;
    if (runs != nullptr && FOptions.SparseSearch &&
        (n + m >= smallBox || FOptions.AskPairsAtOnce)) {
        const TRuns inside = RunsInside(*runs, x0, y0, x1, y1);
        if (inside.empty() && FOptions.DisjointShortcut) {
            ++FDisjointBoxes;
            RecordDisjointBox(x0, y0, x1, y1);
            return true;
        }
        if (inside.size() <= SparseLimit(box))
            return SparseBox(box, inside);
    }

    fwd(0) = x0;
    bwd(box.Delta) = x1;
    fwd(n) = x1;
    bwd(n) = x1;
    if (box.Delta > 0)
        fwd(-(m + 1)) = x0;
    // Read by the backward pass at its lowest diagonal once D > N when M > N; any value gives the
    // same runs, x0 keeps it defined.
    bwd(-(m + 1)) = x0;

    // Whether the box's ranges share an element, or share few enough pairs to search them by
    // their pairs, is asked once, when the search has already cost more than the question does:
    // about d * d steps of diagonals against one pass over the box. Asked sooner, ordinary pairs
    // (a long common stretch, a search that meets early) would pay for counting their pairs.
    // Whether to index its pairs is asked on the same terms: that count goes on to up to
    // IndexedShare pairs per element, and sorts them.
    bool asked = !FOptions.DisjointShortcut && !FOptions.SparseSearch;
    bool indexAsked = !FOptions.IndexedPairs;
    const std::int64_t boxSize = static_cast<std::int64_t>(n) + m;
    const auto costlier = [&](std::int32_t d, std::int64_t question) {
        return FOptions.AskPairsAtOnce ||
               (d >= 16 && static_cast<std::int64_t>(d) * d > 64 * question);
    };
    const auto asks = [&](std::int32_t d) {
        return (!asked && costlier(d, boxSize)) ||
               (!indexAsked && costlier(d, boxSize * (1 + FOptions.IndexedShare)));
    };
    bool tiling = FOptions.TileSteps > 1;

    for (std::int32_t d = 1; d <= FMaxD; ++d) {
        if (!Poll())
            return false;
        if (!asked && asks(d)) {
            asked = true;
            const TPairPath path = AskPairs(box);
            if (path != TPairPath::Dense)
                return path == TPairPath::Done;
        }
        if (!indexAsked && asks(d)) {
            indexAsked = true;
            if (!IndexPairs(box))
                return false;
        }

        const std::int32_t last = d + FOptions.TileSteps - 1;
        if (tiling && d >= FOptions.TileFrom && last <= FMaxD && !asks(last)) {
            if (StepTile(box, d, last)) {
                // No meeting in the tile: the steps it took are done, save their polls.
                for (d = d + 1; d <= last; ++d)
                    if (!Poll())
                        return false;
                d = last;
                continue;
            }
            // The searches meet inside the tile, which has been undone: step to the meeting one
            // step at a time.
            tiling = false;
        }

        const TPassRange forward = PassRange(box, d, true);
        std::int32_t k = StepPass<true>(box, d, forward.Low, forward.High, true);
        if (k <= forward.High)
            return SplitForward(box, fwd(k), k, nullptr);

        const TPassRange backward = PassRange(box, d, false);
        k = StepPass<false>(box, d, backward.Low, backward.High, true);
        if (k <= backward.High)
            return SplitBackward(box, bwd(k), k, nullptr);
    }
    return false;
}

std::size_t TDiff::SparseLimit(const TBox& box) const {
    return static_cast<std::size_t>((static_cast<std::int64_t>(box.N) + box.M) /
                                    std::max(FOptions.SparseShare, 1));
}

// Whether the box's ranges share no element (then it is done at once) or few enough pairs to
// search it by its pairs (done that way); boxes with more pairs go on diagonal by diagonal.
TDiff::TPairPath TDiff::AskPairs(const TBox& box) {
    const std::size_t limit = FOptions.SparseSearch ? SparseLimit(box) : 0;
    const auto runs = CollectPairRuns(FCodes1, FCodes2, box.X0, box.Y0, box.X1, box.Y1, limit,
                                      [this] { return Poll(); });
    if (!runs)
        return FCancelled ? TPairPath::Failed : TPairPath::Dense;
    if (runs->empty() && FOptions.DisjointShortcut) {
        ++FDisjointBoxes;
        RecordDisjointBox(box.X0, box.Y0, box.X1, box.Y1);
        return TPairPath::Done;
    }
    if (!FOptions.SparseSearch)
        return TPairPath::Dense;
    return SparseBox(box, *runs) ? TPairPath::Done : TPairPath::Failed;
}

// The box steps on with its pairs indexed per diagonal when it has at most IndexedShare of them
// per element, and no more than MaxIndexedPairs in all, which bounds the memory the index takes.
// False when the search was cancelled while the pairs were counted.
bool TDiff::IndexPairs(const TBox& box) {
    constexpr std::int64_t MaxIndexedPairs = std::int64_t{1} << 22;
    const auto limit = static_cast<std::size_t>(
        std::min((static_cast<std::int64_t>(box.N) + box.M) * std::max(FOptions.IndexedShare, 0),
                 MaxIndexedPairs));
    auto runs = CollectPairRuns(FCodes1, FCodes2, box.X0, box.Y0, box.X1, box.Y1, limit,
                                [this] { return Poll(); });
    if (!runs || runs->empty())
        return !FCancelled;
    ++FIndexedBoxes;
    FPairs.Reset(box.X0, box.Y0, box.N, box.M, std::move(*runs), TDiagonalIndex(FMaxD));
    FPairsIndexed = true;
    return true;
}

bool TDiff::SparseBox(const TBox& box, const TRuns& runs) {
    ++FSparseBoxes;
    TSparseSearch search(box.X0, box.Y0, box.N, box.M, runs);
    const auto meeting = search.Find([this](std::int32_t furthest, std::int32_t nearest) {
        FFurthest = std::max(FFurthest, furthest);
        FNearest = std::min(FNearest, nearest);
        return Poll();
    });
    if (!meeting)
        return false;
    return meeting->Forward ? SplitForward(box, meeting->X, meeting->K, &runs)
                            : SplitBackward(box, meeting->X, meeting->K, &runs);
}

// The forward pass met the backward one at x on diagonal k: the middle snake runs back from there.
bool TDiff::SplitForward(const TBox& box, std::int32_t x, std::int32_t k, const TRuns* runs) {
    const std::int32_t y = box.Y0 + (x - box.X0) - k;
    const std::int32_t xs = SnakeBackward(FCodes1, FCodes2, x, y, box.X0, box.Y0);
    const std::int32_t ys = y - (x - xs);
    if (!DiffRange(box.X0, box.Y0, xs, ys, runs))
        return false;
    return DiffRange(x, y, box.X1, box.Y1, runs);
}

// The backward pass met the forward one at x on diagonal k: the middle snake runs on from there.
bool TDiff::SplitBackward(const TBox& box, std::int32_t x, std::int32_t k, const TRuns* runs) {
    const std::int32_t y = box.Y0 + (x - box.X0) - k;
    if (box.N == 1 && box.M == 1) {
        RecordInsert(box.X0, box.Y0);
        RecordDelete(box.X0);
        return true;
    }
    if (!DiffRange(box.X0, box.Y0, x, y, runs))
        return false;
    const std::int32_t xe = SnakeForward(FCodes1, FCodes2, x, y, box.X1, box.Y1);
    return DiffRange(xe, y + (xe - x), box.X1, box.Y1, runs);
}

// Steps both passes from d to last without testing for meetings, in chunks of diagonals that stay
// in the cache for all the steps instead of sweeping every diagonal once per step. A chunk moves
// one diagonal down per step, so everything a step reads was written by the step before, by this
// chunk or by one before it, and nothing it overwrites is still to be read. The passes' diagonals
// only grow (forward) or shrink (backward) from step to step, so if the searches met at any step
// of the tile, some diagonal still has the forward x at least the backward x at its end. Then the
// tile is undone and false returned; otherwise the vectors hold what stepping one step at a time
// would have left.
bool TDiff::StepTile(const TBox& box, std::int32_t d, std::int32_t last) {
    const TDiagonalIndex at(FMaxD);
    // A pass's last step of a diagonal's parity covers every diagonal of it the pass wrote before.
    const auto lastRange = [&](bool forward, std::int32_t parity) {
        const std::int32_t shift = forward ? 0 : box.Delta;
        return PassRange(box, ((last + shift - parity) & 1) == 0 ? last : last - 1, forward);
    };
    // The entries of the diagonals low ... high of one parity, which lie side by side.
    const auto entries = [&](std::int32_t* store, TPassRange range, std::int32_t parity) {
        range.Low += (range.Low - parity) & 1;
        range.High -= (range.High - parity) & 1;
        if (range.Low > range.High)
            return std::span<std::int32_t>();
        return std::span<std::int32_t>(store + at(range.Low),
                                       static_cast<std::size_t>((range.High - range.Low) / 2 + 1));
    };
    std::array<std::span<std::int32_t>, 4> written;
    std::size_t total = 0;
    for (std::int32_t parity = 0; parity < 2; ++parity) {
        written[static_cast<std::size_t>(parity)] =
            entries(FForward, lastRange(true, parity), parity);
        written[static_cast<std::size_t>(parity) + 2] =
            entries(FBackward, lastRange(false, parity), parity);
    }
    for (const auto& span : written)
        total += span.size();
    FTileSave.resize(total);
    auto save = FTileSave.begin();
    for (const auto& span : written)
        save = std::copy(span.begin(), span.end(), save);
    const std::int32_t furthest = FFurthest;
    const std::int32_t nearest = FNearest;

    StepTilePass<true>(box, d, last);
    StepTilePass<false>(box, d, last);

    bool met = false;
    for (std::int32_t parity = 0; parity < 2 && !met; ++parity) {
        const TPassRange forward = lastRange(true, parity);
        const TPassRange backward = lastRange(false, parity);
        const TPassRange both{std::max(forward.Low, backward.Low),
                              std::min(forward.High, backward.High)};
        const auto f = entries(FForward, both, parity);
        const auto b = entries(FBackward, both, parity);
        for (std::size_t i = 0; i < f.size(); ++i)
            met |= f[i] >= b[i];
    }
    if (!met) {
        ++FTilesTaken;
        return true;
    }
    ++FTilesUndone;
    if (FPairsIndexed)
        FPairs.Restart(); // the passes' x move back
    auto saved = FTileSave.cbegin();
    for (const auto& span : written) {
        std::copy(saved, saved + static_cast<std::ptrdiff_t>(span.size()), span.begin());
        saved += static_cast<std::ptrdiff_t>(span.size());
    }
    FFurthest = furthest;
    FNearest = nearest;
    return false;
}

// One pass of a tile: chunk after chunk of TileWidth diagonals, each stepped from d to last with
// its diagonals moving down by one per step.
template <bool Forward>
void TDiff::StepTilePass(const TBox& box, std::int32_t d, std::int32_t last) {
    const auto range = [&](std::int32_t step) { return PassRange(box, step, Forward); };
    const std::int32_t first = range(d).Low;
    const std::int32_t steps = last - d;
    const std::int32_t end = std::max(range(last).High, range(last - 1).High) + steps;
    for (std::int32_t chunk = first; chunk <= end; chunk += TileWidth) {
        for (std::int32_t t = 0; t <= steps; ++t) {
            const std::int32_t step = d + t;
            const TPassRange band = range(step);
            std::int32_t from = std::max(chunk - t, band.Low);
            const std::int32_t to = std::min(chunk + TileWidth - 1 - t, band.High);
            from += (from - band.Low) & 1; // the step's parity
            if (from > to)
                continue;
            StepPass<Forward>(box, step, from, to, false);
        }
    }
}

// In a box whose ranges share no element no snake ever advances, so the search depends only on the
// box's sizes. It meets where the remaining box is all insertions above all deletions, and every
// recursion below splits the same way: the records are every insertion before x0, then every
// deletion, in order. Tests run the literal search beside this on the same inputs.
void TDiff::RecordDisjointBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    for (std::int32_t y = y0; y < y1; ++y)
        RecordInsert(x0, y);
    for (std::int32_t x = x0; x < x1; ++x)
        RecordDelete(x);
    FFurthest = std::max(FFurthest, x1);
    FNearest = std::min(FNearest, x0);
}

void TDiff::AppendRun(std::optional<TEditRun>& run) {
    if (run)
        FRuns.push_back(*run);
    run.reset();
}

void TDiff::FlushInsertRun() {
    AppendRun(FPendingReplace);
    AppendRun(FPendingInsert);
}

void TDiff::FlushDeleteRun() {
    AppendRun(FPendingReplace);
    AppendRun(FPendingDelete);
}

void TDiff::RecordInsert(std::int32_t x, std::int32_t y) {
    if (FPendingInsert && x == FPendingInsert->Start1 &&
        y == FPendingInsert->Start2 + FPendingInsert->Count) {
        ++FPendingInsert->Count;
        return;
    }
    if (FPendingInsert)
        FlushInsertRun();
    else if (FPendingDelete)
        FlushDeleteRun();
    FPendingInsert = TEditRun{TEditKind::ekInsert, x, y, 1};
}

void TDiff::RecordDelete(std::int32_t x) {
    if (FPendingDelete) {
        if (x == FPendingDelete->Start1 + FPendingDelete->Count) {
            ++FPendingDelete->Count;
        } else {
            FlushDeleteRun();
            FPendingDelete = TEditRun{TEditKind::ekDelete, x, 0, 1};
        }
        return;
    }
    if (FPendingInsert && x == FPendingInsert->Start1) {
        // The deleted element and the first inserted one form one replaced element.
        if (FPendingReplace && x == FPendingReplace->Start1 + FPendingReplace->Count) {
            ++FPendingReplace->Count;
        } else {
            AppendRun(FPendingReplace);
            FPendingReplace = TEditRun{TEditKind::ekReplace, x, FPendingInsert->Start2, 1};
        }
        if (FPendingInsert->Count == 1) {
            FPendingInsert.reset();
        } else {
            --FPendingInsert->Count;
            ++FPendingInsert->Start1;
            ++FPendingInsert->Start2;
        }
        return;
    }
    if (FPendingInsert)
        FlushInsertRun();
    FPendingDelete = TEditRun{TEditKind::ekDelete, x, 0, 1};
}

// Once per search step: the caller's turn to handle its events and to stop the search, and, each
// time the progress interval has passed, the percentage. The counter is read every few polls only,
// since a step may cost less than reading it.
bool TDiff::Poll() {
    if (!OnProgress)
        return !FCancelled;
    if (!OnProgress(std::nullopt))
        FCancelled = true;
    if (!FHasCounter || FCancelled || ++FPolls % PollsPerClockRead != 0)
        return !FCancelled;
    const std::int64_t now = FCounter();
    if (now < FNextReport)
        return true;
    FNextReport = now + std::int64_t{FOptions.ProgressInterval} * 1'000'000;
    if (!OnProgress(ProgressPercent(now)))
        FCancelled = true;
    return !FCancelled;
}

// The first 46 per cent measure how far the two frontiers have closed over sequence 1; from the
// report at which they have crossed the figure grows in proportion to the time elapsed.
std::int32_t TDiff::ProgressPercent(std::int64_t now) {
    if (FFurthest < FNearest)
        return (FTotal - (FNearest - FFurthest)) * 46 / FTotal;
    if (FMeetCount == 0)
        FMeetCount = now;
    const std::int64_t span = FMeetCount - FStartCount;
    return span == 0 ? 46 : static_cast<std::int32_t>((now - FStartCount) * 46 / span);
}
