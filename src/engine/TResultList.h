#pragma once

#include "DiffTypes.h"
#include "TKELStringList.h"
#include "TLineInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where the text of a result line comes from.
enum class TTextSource : std::uint8_t { None = 0, File1 = 1, File2 = 2 };

// A stretch of consecutive result lines that differ only by position: the same kind and block, and
// line numbers (and text positions) that advance by Step per line. A field that is 0 on the first
// line stays 0. Text lines take their text from a file's line; dump lines from DumpBytes bytes of a
// file starting at TextIndex, Step of them per line.
struct TSegment {
    std::int32_t FirstRow = 0;
    std::int32_t Count = 0;
    TLineKind Kind = TLineKind::lkFiller;
    TTextSource Source = TTextSource::None;
    std::int32_t Block = 0;
    std::int32_t LineNo = 0;
    std::int32_t LineNo2 = 0;
    std::int32_t TextIndex = 0; // 0-based line (text) or byte (dump) of the first line's text
    std::int32_t Step = 1;      // 1 for text lines, the dump width for dump lines
    std::int32_t DumpBytes = 0; // dump lines: bytes from the first line to the end of its stretch
};

// One aligned result list of a comparison. It is stored as stretches, so its memory grows with the
// number of differences, not of lines; each line's record and text are produced on access.
// How a list's lines are texted: as the file's lines, or as dump lines of Width bytes.
struct TDumpFormat {
    bool Dump = false;
    std::int32_t Width = 16;
    TBinaryBase Base = TBinaryBase::bbHex;
};

class TResultList {
public:
    TResultList() = default;
    TResultList(TKELStringList file1, TKELStringList file2, TDumpFormat dump = TDumpFormat());

    std::int32_t Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    TLineInfo Info(std::int32_t i) const;
    // The line's text: a view into the file's buffer, or into scratch for dump lines.
    std::string_view Text(std::int32_t i, std::string& scratch) const;
    std::string Text(std::int32_t i) const;
    void Clear();

    const std::vector<TSegment>& Segments() const { return FSegments; }
    const TDumpFormat& DumpFormat() const { return FDump; }
    const TKELStringList& File1() const { return FFile1; }
    const TKELStringList& File2() const { return FFile2; }

    // Building. Appends count lines starting with the given record and text position, merging with
    // the last stretch where the lines continue it.
    void Append(TLineInfo first, TTextSource source, std::int32_t textIndex, std::int32_t count,
                std::int32_t dumpBytes = 0);
    // Appends lines [first, first + count) of another list, records unchanged.
    void AppendRows(const TResultList& from, std::int32_t first, std::int32_t count);
    // Appends one line of another list with a new record but the same text.
    void AppendRowAs(const TResultList& from, std::int32_t row, TLineInfo info);
    // A new empty list over the same files and dump format.
    TResultList EmptyLike() const;

    // Appends a stretch (its FirstRow is ignored), merging it with the last one where it continues
    // it.
    void AppendSegment(const TSegment& s);

    // The rows that follow lines this list leaves out of the list it was taken from (a context or
    // differences-only list; row 0 never counts), in order. Empty for a full list.
    const std::vector<std::int32_t>& GapRows() const { return FGapRows; }
    // The next row appended follows left-out lines.
    void MarkGap() { FGapRows.push_back(FCount); }
    void SetGapRows(std::vector<std::int32_t> rows) { FGapRows = std::move(rows); }

    // Index of the stretch holding line i.
    std::size_t SegmentOf(std::int32_t i) const;
    // The record of the line offset lines into a stretch, and the part of a stretch from there on.
    static TLineInfo InfoAt(const TSegment& s, std::int32_t offset);
    static TSegment SliceOf(const TSegment& s, std::int32_t offset, std::int32_t count);

private:
    TKELStringList FFile1, FFile2;
    TDumpFormat FDump;
    std::vector<TSegment> FSegments;
    std::vector<std::int32_t> FGapRows;
    std::int32_t FCount = 0;
};

// The text of one dump line: count cells of bytes (count may be 0 for an empty partner), padded
// with empty cells to width, then the character column.
void FormatDumpLine(std::string& out, const unsigned char* bytes, std::int32_t count,
                    std::int32_t width, TBinaryBase base);
