#pragma once

#include <cstddef>
#include <cstdint>

// Stepping many diagonals of one search pass at once (the vector steps of TDiff).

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
    // Where the box's equal pairs are indexed (TPairCursors), this pass's bounds: no snake can
    // start on diagonal k forward while x < PairBound[k], backward while x > PairBound[k]. Null:
    // the elements at the point are compared.
    const std::int32_t* PairBound;
};

#if defined(__x86_64__) && defined(__GNUC__)
#define VANTREL_HAVE_BLOCK_STEPS 1

// Steps blocks of width diagonals (8 or 16) from k on and returns the first diagonal not stepped.
// special tells whether the blocks stopped at a diagonal that must be stepped singly (a snake or a
// meeting); otherwise every diagonal from the returned one to last is still to be stepped singly.
template <bool Forward>
std::int32_t StepBlocks(std::int32_t width, const TBlock& b, std::int32_t k, std::int32_t last,
                        std::int32_t& reached, bool& special);
#endif

// The widest block the processor has that is no wider than asked: 16, 8, or 0 for none.
std::int32_t UsableBlockWidth(std::int32_t asked);
