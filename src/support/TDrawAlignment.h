/*
 * Defines the flags DrawAlignedText reads, and a constexpr bit set that holds any combination of
 * them.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// Where DrawAlignedText puts its text inside the rectangle.
enum class TDrawAlignment {
    adaNone,
    adaLeft,
    adaCenter,
    adaRight,
    adaNumeric,
    adaTop,
    adaMiddle,
    adaBottom,
    adaWrap,
    adaLineBreaks,
};

// A set of TDrawAlignment flags: TDrawAlignmentSet{TDrawAlignment::adaRight,
// TDrawAlignment::adaTop}.
class TDrawAlignmentSet {
public:
    constexpr TDrawAlignmentSet() = default;
    constexpr TDrawAlignmentSet(std::initializer_list<TDrawAlignment> flags) {
        for (TDrawAlignment flag : flags)
            FBits |= Bit(flag);
    }

    constexpr bool Has(TDrawAlignment flag) const { return (FBits & Bit(flag)) != 0; }

private:
    // Each flag's ordinal is its bit. adaNone is 1 << 0 and adaLineBreaks is 1 << 9 (512), so all
    // ten flags fit in FBits, and adaNone is a flag of its own rather than the empty set.
    static constexpr std::uint32_t Bit(TDrawAlignment flag) {
        return std::uint32_t{1} << static_cast<unsigned>(flag);
    }

    std::uint32_t FBits = 0;
};
