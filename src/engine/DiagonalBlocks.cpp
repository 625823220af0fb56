#include "DiagonalBlocks.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#ifdef VANTREL_HAVE_BLOCK_STEPS

namespace {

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
        if (b.PairBound != nullptr) {
            const __m256i bound =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b.PairBound + b.Index(k)));
            const __m256i mayStart = Forward ? _mm256_cmpgt_epi32(_mm256_add_epi32(x, one), bound)
                                             : _mm256_cmpgt_epi32(_mm256_add_epi32(bound, one), x);
            special = _mm256_and_si256(inside, mayStart);
        } else if (!_mm256_testz_si256(inside, inside)) {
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
// the last block stop at last, so no tail is left to single steps. What the loop reads of the block
// is held in locals: its stores could otherwise alias the block's fields and force reloads.
template <bool Forward>
__attribute__((target("avx512f"))) std::int32_t
StepBlocks16(const TBlock& b, std::int32_t k, std::int32_t last, std::int32_t& reached) {
    if (k > last)
        return k;
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i step = _mm512_set1_epi32(32);
    const __m512i shift = _mm512_set1_epi32(b.Y0 - b.X0);
    const __m512i xLimit = _mm512_set1_epi32(Forward ? b.X1 : b.X0);
    const __m512i yLimit = _mm512_set1_epi32(Forward ? b.Y1 : b.Y0);
    const __m512i meetLow = _mm512_set1_epi32(b.MeetLow - 1);
    const __m512i meetHigh = _mm512_set1_epi32(b.MeetHigh + 1);
    const __m512i zero = _mm512_setzero_si512();
    const std::int32_t* const a = b.A;
    const std::int32_t* const bb = b.B;
    const bool testMeeting = b.TestMeeting;
    // Consecutive blocks of one parity lie side by side: 16 entries on from one to the next.
    std::int32_t* own = b.Own + b.Index(k);
    const std::int32_t* below = b.Own + b.Index(k - 1);
    const std::int32_t* other = b.Other + b.Index(k);
    const std::int32_t* bound = b.PairBound == nullptr ? nullptr : b.PairBound + b.Index(k);
    __m512i ks =
        _mm512_add_epi32(_mm512_set1_epi32(k), _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18,
                                                                 20, 22, 24, 26, 28, 30));
    __m512i reach = _mm512_set1_epi32(reached);
    for (; k <= last;
         k += 32, own += 16, below += 16, other += 16, ks = _mm512_add_epi32(ks, step)) {
        const auto valid =
            static_cast<__mmask16>(k + 30 <= last ? 0xFFFFu : (1u << ((last - k) / 2 + 1)) - 1);
        const __m512i prev = _mm512_maskz_loadu_epi32(valid, below);
        const __m512i next = _mm512_maskz_loadu_epi32(valid, below + 1);
        const __m512i x = Forward ? _mm512_max_epi32(_mm512_add_epi32(prev, one), next)
                                  : _mm512_min_epi32(prev, _mm512_sub_epi32(next, one));
        __mmask16 special = 0;
        if (bound != nullptr) {
            // Past the box's edge the bound may flag a lane that cannot slide; the single step
            // finds that out.
            const __m512i pairs = _mm512_maskz_loadu_epi32(valid, bound);
            special = Forward ? _mm512_mask_cmpge_epi32_mask(valid, x, pairs)
                              : _mm512_mask_cmple_epi32_mask(valid, x, pairs);
            bound += 16;
        } else {
            const __m512i y = _mm512_sub_epi32(_mm512_add_epi32(x, shift), ks);
            const __mmask16 inside =
                valid &
                (Forward ? _mm512_cmpgt_epi32_mask(xLimit, x) & _mm512_cmpgt_epi32_mask(yLimit, y)
                         : _mm512_cmpgt_epi32_mask(x, xLimit) & _mm512_cmpgt_epi32_mask(y, yLimit));
            if (inside != 0) {
                const __m512i xs = Forward ? x : _mm512_sub_epi32(x, one);
                const __m512i ys = Forward ? y : _mm512_sub_epi32(y, one);
                const __m512i ax = _mm512_mask_i32gather_epi32(zero, inside, xs, a, 4);
                const __m512i by = _mm512_mask_i32gather_epi32(zero, inside, ys, bb, 4);
                special = _mm512_mask_cmpeq_epi32_mask(inside, ax, by);
            }
        }
        if (testMeeting) {
            const __m512i theirs = _mm512_maskz_loadu_epi32(valid, other);
            const __mmask16 band = valid & _mm512_cmpgt_epi32_mask(ks, meetLow) &
                                   _mm512_cmpgt_epi32_mask(meetHigh, ks);
            const __m512i xPlusOne = _mm512_add_epi32(x, one);
            const __m512i theirsPlusOne = _mm512_add_epi32(theirs, one);
            special |= Forward ? _mm512_mask_cmpgt_epi32_mask(band, xPlusOne, theirs)
                               : _mm512_mask_cmpgt_epi32_mask(band, theirsPlusOne, x);
        }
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

} // namespace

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

template std::int32_t StepBlocks<true>(std::int32_t, const TBlock&, std::int32_t, std::int32_t,
                                       std::int32_t&, bool&);
template std::int32_t StepBlocks<false>(std::int32_t, const TBlock&, std::int32_t, std::int32_t,
                                        std::int32_t&, bool&);
#else
namespace {
std::int32_t WidestBlock() {
    return 0;
}
} // namespace
#endif

std::int32_t UsableBlockWidth(std::int32_t asked) {
    const std::int32_t widest = std::min(asked, WidestBlock());
    return widest >= 16 ? 16 : widest >= 8 ? 8 : 0;
}
