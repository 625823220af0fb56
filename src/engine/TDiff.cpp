#include "TDiff.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <span>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// The diagonal vectors keep even and odd diagonals in two halves, so that the neighbours k - 1 and
// k + 1 that a step reads lie side by side and eight diagonals can be stepped at once.
class TDiagonalIndex {
public:
    explicit TDiagonalIndex(std::int32_t maxD)
        : FBase(static_cast<std::size_t>(maxD) / 2 + 2),
          FHalf(static_cast<std::size_t>(maxD) / 2 + FBase + 16) {}
    std::size_t Entries() const { return 2 * FHalf; }
    std::size_t operator()(std::int32_t k) const {
        // k >> 1 rounds towards minus infinity, so each half is indexed by consecutive diagonals.
        return ((k & 1) != 0 ? FHalf : 0) + FBase + static_cast<std::size_t>(k >> 1);
    }

private:
    std::size_t FBase;
    std::size_t FHalf;
};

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

// Frees the diagonal vectors on every way out of Compare.
class TCompareScope {
public:
    TCompareScope(std::unique_ptr<std::int32_t[]>& forward,
                  std::unique_ptr<std::int32_t[]>& backward)
        : FForward(forward), FBackward(backward) {}
    ~TCompareScope() {
        FForward.reset();
        FBackward.reset();
    }
    TCompareScope(const TCompareScope&) = delete;
    TCompareScope& operator=(const TCompareScope&) = delete;

private:
    std::unique_ptr<std::int32_t[]>& FForward;
    std::unique_ptr<std::int32_t[]>& FBackward;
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

    TCompareScope scope(FForwardStore, FBackwardStore);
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

namespace {

// Diagonals k, k + 2, ... of one pass, stepped together where that is certain to give what
// stepping them one by one gives: no snake advances and no meeting is found. The diagonals a pass
// writes and the ones it reads have opposite parity, so the lanes of a block are independent and
// those before the first special one may be kept.
struct TBlock {
    const std::int32_t* A;
    const std::int32_t* B;
    std::int32_t* Own;         // this pass's vector
    const std::int32_t* Other; // the other pass's vector
    TDiagonalIndex Index;
    std::int32_t X0, Y0, X1, Y1;
    std::int32_t MeetLow, MeetHigh; // a meeting is tested for MeetLow <= k <= MeetHigh
    bool TestMeeting;
};

#if defined(__x86_64__) && defined(__GNUC__)
#define VANTREL_HAVE_BLOCK_STEPS 1

// The largest lane forward, the smallest backward.
template <bool Forward> __attribute__((target("avx2"))) std::int32_t Furthest(__m256i reach) {
    __m128i r = _mm256_castsi256_si128(reach);
    const __m128i high = _mm256_extracti128_si256(reach, 1);
    r = Forward ? _mm_max_epi32(r, high) : _mm_min_epi32(r, high);
    const __m128i pairs = _mm_shuffle_epi32(r, 0x4E); // swap the 64-bit halves
    r = Forward ? _mm_max_epi32(r, pairs) : _mm_min_epi32(r, pairs);
    const __m128i neighbours = _mm_shuffle_epi32(r, 0xB1); // swap neighbouring lanes
    r = Forward ? _mm_max_epi32(r, neighbours) : _mm_min_epi32(r, neighbours);
    return _mm_cvtsi128_si32(r);
}

// Steps blocks of eight diagonals k, k + 2, ..., k + 14 from k on, as long as a whole block lies at
// or below last. Returns the first diagonal not stepped: the first one of a block where a snake
// advances or the searches meet (the lanes before it are stored), or the start of the tail.
// Forward steps take the larger x and track the furthest reach; backward steps mirror them.
template <bool Forward>
__attribute__((target("avx2"))) std::int32_t StepBlocks8(const TBlock& b, std::int32_t k,
                                                         std::int32_t last, std::int32_t& reached) {
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i lanes = _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14);
    const __m256i laneNumbers = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i shift = _mm256_set1_epi32(b.Y0 - b.X0);
    // Forward: a snake may advance while x < X1 and y < Y1; backward: while x > X0 and y > Y0.
    const __m256i xLimit = _mm256_set1_epi32(Forward ? b.X1 : b.X0);
    const __m256i yLimit = _mm256_set1_epi32(Forward ? b.Y1 : b.Y0);
    const __m256i meetLow = _mm256_set1_epi32(b.MeetLow - 1);
    const __m256i meetHigh = _mm256_set1_epi32(b.MeetHigh + 1);
    const __m256i zero = _mm256_setzero_si256();
    __m256i reach = _mm256_set1_epi32(reached);
    for (; k + 14 <= last; k += 16) {
        const std::size_t below = b.Index(k - 1);
        const __m256i prev = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b.Own + below));
        const __m256i next =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b.Own + below + 1));
        const __m256i x = Forward ? _mm256_max_epi32(_mm256_add_epi32(prev, one), next)
                                  : _mm256_min_epi32(prev, _mm256_sub_epi32(next, one));
        const __m256i ks = _mm256_add_epi32(_mm256_set1_epi32(k), lanes);
        const __m256i y = _mm256_sub_epi32(_mm256_add_epi32(x, shift), ks);
        const __m256i inside =
            Forward
                ? _mm256_and_si256(_mm256_cmpgt_epi32(xLimit, x), _mm256_cmpgt_epi32(yLimit, y))
                : _mm256_and_si256(_mm256_cmpgt_epi32(x, xLimit), _mm256_cmpgt_epi32(y, yLimit));
        __m256i special = zero;
        if (!_mm256_testz_si256(inside, inside)) {
            // The pair a snake would take next: (x, y) forward, (x - 1, y - 1) backward.
            const __m256i xs = Forward ? x : _mm256_sub_epi32(x, one);
            const __m256i ys = Forward ? y : _mm256_sub_epi32(y, one);
            const __m256i ax = _mm256_mask_i32gather_epi32(zero, b.A, xs, inside, 4);
            const __m256i by = _mm256_mask_i32gather_epi32(zero, b.B, ys, inside, 4);
            special = _mm256_and_si256(inside, _mm256_cmpeq_epi32(ax, by));
        }
        if (b.TestMeeting) {
            const __m256i other =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b.Other + b.Index(k)));
            const __m256i band =
                _mm256_and_si256(_mm256_cmpgt_epi32(ks, meetLow), _mm256_cmpgt_epi32(meetHigh, ks));
            // The searches meet where the forward x is at least the backward x.
            const __m256i met = Forward ? _mm256_cmpgt_epi32(_mm256_add_epi32(x, one), other)
                                        : _mm256_cmpgt_epi32(_mm256_add_epi32(other, one), x);
            special = _mm256_or_si256(special, _mm256_and_si256(band, met));
        }
        const __m256i further = Forward ? _mm256_max_epi32(reach, x) : _mm256_min_epi32(reach, x);
        std::int32_t* const own = b.Own + b.Index(k);
        if (_mm256_testz_si256(special, special)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(own), x);
            reach = further;
            continue;
        }
        // Keep the lanes before the first special one.
        const int first =
            __builtin_ctz(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(special))));
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(first), laneNumbers);
        _mm256_maskstore_epi32(own, keep, x);
        reach = _mm256_blendv_epi8(reach, further, keep);
        k += 2 * first;
        break;
    }
    reached = Furthest<Forward>(reach);
    return k;
}

// GCC 12's AVX-512 header fills unused operands with self-initialised "undefined" vectors, which
// its own uninitialised-use warnings then flag, and without optimisation its gather macro passes
// the lane mask on as a signed short.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wsign-conversion"

// The largest lane forward, the smallest backward, of sixteen.
template <bool Forward> __attribute__((target("avx512f"))) std::int32_t Furthest16(__m512i reach) {
    const __m256i low = _mm512_castsi512_si256(reach);
    const __m256i high = _mm512_extracti64x4_epi64(reach, 1);
    return Furthest<Forward>(Forward ? _mm256_max_epi32(low, high) : _mm256_min_epi32(low, high));
}

// The same with sixteen diagonals k, k + 2, ..., k + 30 a block, where AVX-512 is there. Masks let
// the last block stop at last, so no tail is left to single steps.
template <bool Forward>
__attribute__((target("avx512f"))) std::int32_t
StepBlocks16(const TBlock& b, std::int32_t k, std::int32_t last, std::int32_t& reached) {
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i lanes =
        _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    const __m512i shift = _mm512_set1_epi32(b.Y0 - b.X0);
    const __m512i xLimit = _mm512_set1_epi32(Forward ? b.X1 : b.X0);
    const __m512i yLimit = _mm512_set1_epi32(Forward ? b.Y1 : b.Y0);
    const __m512i meetLow = _mm512_set1_epi32(b.MeetLow - 1);
    const __m512i meetHigh = _mm512_set1_epi32(b.MeetHigh + 1);
    const __m512i zero = _mm512_setzero_si512();
    if (k > last)
        return k;
    __m512i reach = _mm512_set1_epi32(reached);
    for (; k <= last; k += 32) {
        const auto valid =
            static_cast<__mmask16>(k + 30 <= last ? 0xFFFFu : (1u << ((last - k) / 2 + 1)) - 1);
        const std::size_t below = b.Index(k - 1);
        const __m512i prev = _mm512_maskz_loadu_epi32(valid, b.Own + below);
        const __m512i next = _mm512_maskz_loadu_epi32(valid, b.Own + below + 1);
        const __m512i x = Forward ? _mm512_max_epi32(_mm512_add_epi32(prev, one), next)
                                  : _mm512_min_epi32(prev, _mm512_sub_epi32(next, one));
        const __m512i ks = _mm512_add_epi32(_mm512_set1_epi32(k), lanes);
        const __m512i y = _mm512_sub_epi32(_mm512_add_epi32(x, shift), ks);
        const __mmask16 inside =
            valid &
            (Forward ? _mm512_cmpgt_epi32_mask(xLimit, x) & _mm512_cmpgt_epi32_mask(yLimit, y)
                     : _mm512_cmpgt_epi32_mask(x, xLimit) & _mm512_cmpgt_epi32_mask(y, yLimit));
        __mmask16 special = 0;
        if (inside != 0) {
            const __m512i xs = Forward ? x : _mm512_sub_epi32(x, one);
            const __m512i ys = Forward ? y : _mm512_sub_epi32(y, one);
            const __m512i ax = _mm512_mask_i32gather_epi32(zero, inside, xs, b.A, 4);
            const __m512i by = _mm512_mask_i32gather_epi32(zero, inside, ys, b.B, 4);
            special = _mm512_mask_cmpeq_epi32_mask(inside, ax, by);
        }
        if (b.TestMeeting) {
            const __m512i other = _mm512_maskz_loadu_epi32(valid, b.Other + b.Index(k));
            const __mmask16 band = valid & _mm512_cmpgt_epi32_mask(ks, meetLow) &
                                   _mm512_cmpgt_epi32_mask(meetHigh, ks);
            const __m512i xPlusOne = _mm512_add_epi32(x, one);
            const __m512i otherPlusOne = _mm512_add_epi32(other, one);
            special |= Forward ? _mm512_mask_cmpgt_epi32_mask(band, xPlusOne, other)
                               : _mm512_mask_cmpgt_epi32_mask(band, otherPlusOne, x);
        }
        std::int32_t* const own = b.Own + b.Index(k);
        if (special == 0) {
            _mm512_mask_storeu_epi32(own, valid, x);
            reach = Forward ? _mm512_mask_max_epi32(reach, valid, reach, x)
                            : _mm512_mask_min_epi32(reach, valid, reach, x);
            continue;
        }
        // Keep the lanes before the first special one.
        const unsigned first = static_cast<unsigned>(__builtin_ctz(special));
        const auto keep = static_cast<__mmask16>((1u << first) - 1);
        _mm512_mask_storeu_epi32(own, keep, x);
        reach = Forward ? _mm512_mask_max_epi32(reach, keep, reach, x)
                        : _mm512_mask_min_epi32(reach, keep, reach, x);
        reached = Furthest16<Forward>(reach);
        return k + 2 * static_cast<std::int32_t>(first);
    }
    reached = Furthest16<Forward>(reach);
    // The first diagonal past last of the blocks' parity.
    return last + 1 + ((last + 1 - k) & 1);
}

#pragma GCC diagnostic pop

// Eight and sixteen wide blocks where the processor has them, 0 for one diagonal at a time.
std::int32_t WidestBlock() {
    static const std::int32_t width = __builtin_cpu_supports("avx512f") ? 16
                                      : __builtin_cpu_supports("avx2")  ? 8
                                                                        : 0;
    return width;
}

// Steps blocks from k on and returns the first diagonal not stepped. special tells whether the
// blocks stopped at a diagonal that must be stepped singly (a snake or a meeting); otherwise every
// diagonal from the returned one to last is still to be stepped singly.
template <bool Forward>
std::int32_t StepBlocks(std::int32_t width, const TBlock& b, std::int32_t k, std::int32_t last,
                        std::int32_t& reached, bool& special) {
    if (width == 16) {
        k = StepBlocks16<Forward>(b, k, last, reached);
        special = k <= last;
        return k;
    }
    k = StepBlocks8<Forward>(b, k, last, reached);
    special = k + 14 <= last;
    return k;
}
#else
std::int32_t WidestBlock() {
    return 0;
}
#endif

// The widest block the processor has that is no wider than asked.
std::int32_t UsableBlockWidth(std::int32_t asked) {
    const std::int32_t widest = std::min(asked, WidestBlock());
    return widest >= 16 ? 16 : widest >= 8 ? 8 : 0;
}

} // namespace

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
    const TBlock block{a,      b,      own,    other,   at,       box.X0,
                       box.Y0, box.X1, box.Y1, meetLow, meetHigh, meetings};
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
    bool asked = !FOptions.DisjointShortcut && !FOptions.SparseSearch;
    const std::int64_t boxSize = static_cast<std::int64_t>(n) + m;
    const auto asks = [&](std::int32_t d) {
        return !asked && (FOptions.AskPairsAtOnce ||
                          (d >= 16 && static_cast<std::int64_t>(d) * d > 64 * boxSize));
    };
    bool tiling = FOptions.TileSteps > 1;

    for (std::int32_t d = 1; d <= FMaxD; ++d) {
        if (!Poll())
            return false;
        if (asks(d)) {
            asked = true;
            const std::size_t limit = FOptions.SparseSearch ? SparseLimit(box) : 0;
            const auto pairs = CollectPairRuns(FCodes1, FCodes2, x0, y0, x1, y1, limit);
            if (pairs && pairs->empty() && FOptions.DisjointShortcut) {
                ++FDisjointBoxes;
                RecordDisjointBox(x0, y0, x1, y1);
                return true;
            }
            if (pairs && FOptions.SparseSearch)
                return SparseBox(box, *pairs);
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
