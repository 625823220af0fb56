/*
 * Reads a binary Word document's style sheet and list tables from one byte table, all up front in
 * the constructors, and throws TStreamError when a record runs past its table. TDocStyles keeps
 * one entry per style number, holding its base and its modifiers, for Find to walk. TDocLists
 * keeps list definitions by id and overrides in file order. Label merges an override into its
 * list's levels and counts them in the shared TListCounter.
 */
#include "DocLists.h"

namespace {

// An offset or length past the end of its table.
void CheckStyles(std::uint64_t offset, std::uint64_t length, std::uint64_t end) {
    // Testing offset first keeps end - offset from wrapping below zero, so a huge length cannot
    // slip past.
    if (offset > end || length > end - offset)
        throw TStreamError("its style sheet is damaged");
}

void CheckLists(std::uint64_t offset, std::uint64_t length, std::uint64_t end) {
    if (offset > end || length > end - offset)
        throw TStreamError("its list tables are damaged");
}

// Any code not listed falls back to "decimal".
std::string NumberFormat(std::uint8_t code) {
    switch (code) {
    case 1:
        return "upperRoman";
    case 2:
        return "lowerRoman";
    case 3:
        return "upperLetter";
    case 4:
        return "lowerLetter";
    case 22:
        return "decimalZero";
    case 23:
        return "bullet";
    case 255:
        return "none";
    default:
        return "decimal";
    }
}

constexpr std::uint16_t ParagraphKind = 1;

} // namespace

TDocStyles::TDocStyles(const TBytes& table, TRange sheet) {
    // Shorter sheets leave FStyles empty, so Find always gives nullopt.
    if (sheet.Length >= 4)
        Read(table, sheet);
}

std::optional<std::string_view> TDocStyles::Find(std::uint16_t style, std::uint16_t code) const {
    // The walk is capped at 16 hops so that a looping chain of bases still ends. A Base past the
    // end of FStyles also ends it, such as the default 0x0FFF in a sheet of fewer styles. The
    // nearest style that sets the code wins.
    for (int hops = 0; hops < 16 && style < FStyles.size(); ++hops) {
        const TStyle& entry = FStyles[style];
        if (const auto found = FindSprm(entry.Sprms, code))
            return found;
        style = entry.Base;
    }
    return std::nullopt;
}

void TDocStyles::Read(const TBytes& table, TRange sheet) {
    table.Check(sheet.Offset, sheet.Length);
    const std::uint64_t end = std::uint64_t{sheet.Offset} + sheet.Length;
    const std::uint16_t headerSize = table.U16(sheet.Offset);
    const std::uint64_t header = sheet.Offset + 2ULL;
    CheckStyles(header, 4, end);
    const std::uint16_t count = table.U16(header);
    const std::uint16_t baseSize = table.U16(header + 2);
    std::uint64_t offset = header + headerSize;
    for (std::uint16_t i = 0; i < count; ++i) {
        CheckStyles(offset, 2, end);
        const std::uint16_t size = table.U16(offset);
        offset += 2;
        CheckStyles(offset, size, end);
        // An empty record still takes its place, so style numbers stay indexes into FStyles.
        FStyles.push_back(
            size == 0 ? TStyle{} : ReadStyle(TBytes(table.Slice(offset, size), "style"), baseSize));
        offset += size;
    }
}

TDocStyles::TStyle TDocStyles::ReadStyle(const TBytes& style, std::uint16_t baseSize) {
    TStyle result;
    if (style.Size() < 10)
        return result;
    const std::uint16_t kindAndBase = style.U16(2);
    result.Base = static_cast<std::uint16_t>(kindAndBase >> 4);
    if ((kindAndBase & 0x0F) != ParagraphKind || baseSize > style.Size())
        return result;
    // After the fixed part: the name (length, characters, terminating zero), then the
    // paragraph properties (length, style index, modifiers).
    std::uint64_t offset = baseSize;
    if (offset + 2 > style.Size())
        return result;
    // Skips the name's length word, two bytes per character and the terminating zero: baseSize 10
    // and a 3-character name give 10 + 2 + 6 + 2 = 20.
    offset += 2 + 2ULL * style.U16(offset) + 2;
    if (offset + 2 > style.Size())
        return result;
    const std::uint16_t size = style.U16(offset);
    if (size < 2 || offset + 2 + size > style.Size())
        return result;
    // The length counts the style index word, so a length of 6 at offset 20 gives modifiers from
    // 24, 4 bytes long.
    result.Sprms = style.Slice(offset + 4, size - 2U);
    return result;
}

TDocLists::TDocLists(const TBytes& table, TRange lists, TRange overrides) {
    if (lists.Length >= 2)
        ReadLists(table, lists);
    if (overrides.Length >= 4)
        ReadOverrides(table, overrides);
}

std::string TDocLists::Label(std::uint16_t ilfo, std::uint8_t ilvl) {
    if (ilfo == 0 || ilfo > FOverrides.size() || ilvl > 8)
        return {};
    const TOverride& override = FOverrides[ilfo - 1U];
    const auto list = FLists.find(override.Lsid);
    if (list == FLists.end())
        return {};
    // The levels are copied so the override changes only this label. Starts are applied after
    // replaced levels, so a start override wins.
    TListCounter::TLevels levels = list->second;
    for (const auto& [index, level] : override.Levels)
        levels[index] = level;
    for (const auto& [index, start] : override.Starts)
        levels[index].Start = start;
    const bool own = !override.Starts.empty() || !override.Levels.empty();
    // Overrides that change nothing pass their list id as key, so they share one key in FCounter.
    // One with its own starts or levels uses a key of its own, as "#3" for ilfo 3.
    const std::string key = own ? "#" + std::to_string(ilfo) : std::to_string(override.Lsid);
    return FCounter.Count(key, levels, ilvl);
}

void TDocLists::ReadLists(const TBytes& table, TRange range) {
    table.Check(range.Offset, range.Length);
    std::uint64_t end = std::uint64_t{range.Offset} + range.Length;
    const std::uint16_t count = table.U16(range.Offset);
    std::uint64_t offset = range.Offset + 2ULL;
    std::vector<std::pair<std::uint32_t, bool>> lists; // id and whether it has one level
    for (std::uint16_t i = 0; i < count; ++i, offset += 28) {
        CheckLists(offset, 28, end);
        lists.emplace_back(table.U32(offset), (table.U8(offset + 26) & 0x01) != 0);
    }
    // The levels of all lists follow the list records, list by list, outside the stated
    // length of the list table.
    end = table.Size();
    for (const auto& [id, simple] : lists) {
        TListCounter::TLevels levels;
        // ReadLevel advances offset, so levels are read in record order. A single-level list (bit
        // 0 of byte 26) gets one level, any other list gets all of them.
        const std::size_t levelCount = simple ? 1 : levels.size();
        for (std::size_t level = 0; level < levelCount; ++level)
            levels[level] = ReadLevel(table, offset, end);
        FLists[id] = levels;
    }
}

void TDocLists::ReadOverrides(const TBytes& table, TRange range) {
    table.Check(range.Offset, range.Length);
    const std::uint64_t end = std::uint64_t{range.Offset} + range.Length;
    const std::uint32_t count = table.U32(range.Offset);
    // Records are 16 bytes, so a count the range cannot hold is refused before the loop.
    if (count > range.Length / 16)
        throw TStreamError("its list tables are damaged");
    std::uint64_t offset = range.Offset + 4ULL;
    std::vector<std::uint8_t> levelCounts;
    for (std::uint32_t i = 0; i < count; ++i, offset += 16) {
        TOverride override;
        override.Lsid = table.U32(offset);
        levelCounts.push_back(table.U8(offset + 12));
        FOverrides.push_back(std::move(override));
    }
    // Then for each override its position and its level overrides.
    for (std::uint32_t i = 0; i < count && offset < end; ++i) {
        offset += 4;
        for (std::uint8_t k = 0; k < levelCounts[i]; ++k) {
            CheckLists(offset, 8, end);
            const auto start = static_cast<std::int32_t>(table.U32(offset));
            const std::uint32_t flags = table.U32(offset + 4);
            offset += 8;
            // The low four bits name the level; 0x20 means a full level follows, and 0x10 means
            // the start value is used.
            const std::size_t level = flags & 0x0F;
            if ((flags & 0x20) != 0) {
                // The level is read even when its number is above 8, so that offset moves past it
                // to the next entry.
                TListCounter::TLevel read = ReadLevel(table, offset, end);
                if (level <= 8)
                    FOverrides[i].Levels[level] = read;
            }
            if ((flags & 0x10) != 0 && level <= 8)
                FOverrides[i].Starts[level] = start;
        }
    }
}

TListCounter::TLevel TDocLists::ReadLevel(const TBytes& table, std::uint64_t& offset,
                                          std::uint64_t end) {
    CheckLists(offset, 28, end);
    TListCounter::TLevel level;
    level.Start = static_cast<std::int32_t>(table.U32(offset));
    level.Format = NumberFormat(table.U8(offset + 4));
    level.Legal = (table.U8(offset + 5) & 0x04) != 0;
    // Bytes 24 and 25 give the sizes of two property blocks that are skipped: 12 and 20 move
    // offset by 28 + 32 = 60.
    const std::uint64_t properties = std::uint64_t{table.U8(offset + 24)} + table.U8(offset + 25);
    offset += 28 + properties;
    CheckLists(offset, 2, end);
    const std::uint16_t length = table.U16(offset);
    offset += 2;
    CheckLists(offset, 2ULL * length, end);
    // Code points 0 to 8 in the text already stand for the level numbers.
    for (std::uint16_t i = 0; i < length; ++i, offset += 2)
        level.Text.push_back(table.U16(offset));
    return level;
}
