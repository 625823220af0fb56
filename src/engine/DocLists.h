#pragma once

#include "DocFile.h"
#include "TListCounter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The style sheet and the list tables of a binary Word document: what a paragraph's style says
// about it, and the labels of its list items, counted as the text is read.

// The paragraph styles' own modifiers and the styles they are based on.
class TDocStyles {
public:
    TDocStyles(const TBytes& table, TRange sheet);

    // The last modifier with the given code in the style or the styles it is based on.
    std::optional<std::string_view> Find(std::uint16_t style, std::uint16_t code) const;

private:
    struct TStyle {
        std::uint16_t Base = 0x0FFF; // none
        std::string_view Sprms;
    };

    void Read(const TBytes& table, TRange sheet);
    static TStyle ReadStyle(const TBytes& style, std::uint16_t baseSize);

    std::vector<TStyle> FStyles;
};

// The list definitions, the overrides that paragraphs refer to, and their labels.
class TDocLists {
public:
    TDocLists(const TBytes& table, TRange lists, TRange overrides);

    // The label of a paragraph that refers to override ilfo (from 1) at level ilvl, counted.
    std::string Label(std::uint16_t ilfo, std::uint8_t ilvl);

private:
    struct TOverride {
        std::uint32_t Lsid = 0;
        std::map<std::size_t, int> Starts;
        std::map<std::size_t, TListCounter::TLevel> Levels;
    };

    void ReadLists(const TBytes& table, TRange range);
    void ReadOverrides(const TBytes& table, TRange range);
    static TListCounter::TLevel ReadLevel(const TBytes& table, std::uint64_t& offset,
                                          std::uint64_t end);

    std::map<std::uint32_t, TListCounter::TLevels> FLists;
    std::vector<TOverride> FOverrides;
    TListCounter FCounter;
};
