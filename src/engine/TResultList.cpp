/*
 * Stores an aligned result list as stretches of rows that advance uniformly, so each row's record
 * and text are computed on demand rather than kept. A row is found by binary search on each
 * stretch's FirstRow, and its offset into that stretch gives its line numbers and text position.
 * Building goes through AppendSegment, which merges a stretch into the last one when it continues
 * it. AppendRows and AppendRowAs copy text positions from another list and read them against this
 * list's own files, which EmptyLike keeps the same.
 */
#include "TResultList.h"

#include <algorithm>

TResultList::TResultList(TKELStringList file1, TKELStringList file2, TDumpFormat dump)
    : FFile1(std::move(file1)), FFile2(std::move(file2)), FDump(dump) {}

void TResultList::Clear() {
    FSegments.clear();
    FGapRows.clear();
    FCount = 0;
}

TResultList TResultList::EmptyLike() const {
    return TResultList(FFile1, FFile2, FDump);
}

// Requires 0 <= i < Count(). The search finds the first stretch starting after i, and the one
// before it holds i: with FirstRows 0, 5 and 12, i = 7 stops at index 2 and gives 1.
std::size_t TResultList::SegmentOf(std::int32_t i) const {
    const auto it =
        std::upper_bound(FSegments.begin(), FSegments.end(), i,
                         [](std::int32_t row, const TSegment& s) { return row < s.FirstRow; });
    return static_cast<std::size_t>(it - FSegments.begin()) - 1;
}

TLineInfo TResultList::InfoAt(const TSegment& s, std::int32_t offset) {
    // Line numbers advance by Step per row. In dump mode with width 16, LineNo 33 at offset 2
    // gives 65. A 0 (no line) stays 0.
    const std::int32_t advance = offset * s.Step;
    return {s.Kind, s.Block, s.LineNo != 0 ? s.LineNo + advance : 0,
            s.LineNo2 != 0 ? s.LineNo2 + advance : 0};
}

TLineInfo TResultList::Info(std::int32_t i) const {
    const TSegment& s = FSegments[SegmentOf(i)];
    return InfoAt(s, i - s.FirstRow);
}

std::string_view TResultList::Text(std::int32_t i, std::string& scratch) const {
    const TSegment& s = FSegments[SegmentOf(i)];
    const std::int32_t offset = i - s.FirstRow;
    const TKELStringList* file = s.Source == TTextSource::File1   ? &FFile1
                                 : s.Source == TTextSource::File2 ? &FFile2
                                                                  : nullptr;
    // In text mode a row is the file line itself, viewed without copying. A sourceless filler row
    // is empty.
    if (!FDump.Dump) {
        if (file == nullptr)
            return {};
        return (*file)[s.TextIndex + offset];
    }
    const std::int32_t advance = offset * s.Step;
    if (file == nullptr) {
        // A sourceless dump row is a line of empty cells, so it lines up with its partner.
        FormatDumpLine(scratch, nullptr, 0, FDump.Width, FDump.Base);
        return scratch;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->Bytes().data());
    // The last row of a stretch may be short. With DumpBytes 40 and width 16, offset 2 has advance
    // 32 and shows 8 bytes.
    const std::int32_t count = std::min(FDump.Width, s.DumpBytes - advance);
    FormatDumpLine(scratch, bytes + s.TextIndex + advance, count, FDump.Width, FDump.Base);
    return scratch;
}

std::string TResultList::Text(std::int32_t i) const {
    std::string scratch;
    // Copied, because the view may point into the local scratch that dies here.
    return std::string(Text(i, scratch));
}

void TResultList::AppendSegment(const TSegment& s) {
    // Empty stretches are dropped so that no two stretches share a FirstRow, which SegmentOf's
    // search needs.
    if (s.Count <= 0)
        return;
    if (!FSegments.empty()) {
        TSegment& last = FSegments.back();
        const std::int32_t span = last.Count * last.Step;
        const auto continues = [span](std::int32_t a, std::int32_t b) {
            // A 0 line number continues only another 0. Otherwise the new one must lie exactly
            // span past the last one's.
            return a == 0 ? b == 0 : a + span == b;
        };
        // Sourceless stretches have no text to match. In dump mode the remaining bytes must also
        // agree: last DumpBytes 100 with Count 2 and width 16 needs 68 next.
        const bool sameText = last.Source == TTextSource::None ||
                              (last.TextIndex + span == s.TextIndex &&
                               (!FDump.Dump || last.DumpBytes - span == s.DumpBytes));
        if (last.Kind == s.Kind && last.Block == s.Block && last.Source == s.Source &&
            last.Step == s.Step && continues(last.LineNo, s.LineNo) &&
            continues(last.LineNo2, s.LineNo2) && sameText) {
            last.Count += s.Count;
            FCount += s.Count;
            return;
        }
    }
    TSegment added = s;
    // FirstRow is set here from the running count, which is why the caller's value is ignored.
    added.FirstRow = FCount;
    FSegments.push_back(added);
    FCount += s.Count;
}

void TResultList::Append(TLineInfo first, TTextSource source, std::int32_t textIndex,
                         std::int32_t count, std::int32_t dumpBytes) {
    TSegment s;
    s.Count = count;
    s.Kind = first.Kind;
    s.Source = source;
    s.Block = first.Block;
    s.LineNo = first.LineNo;
    s.LineNo2 = first.LineNo2;
    s.TextIndex = source == TTextSource::None ? 0 : textIndex;
    s.Step = FDump.Dump ? FDump.Width : 1;
    s.DumpBytes = dumpBytes;
    AppendSegment(s);
}

TSegment TResultList::SliceOf(const TSegment& s, std::int32_t offset, std::int32_t count) {
    TSegment part = s;
    const std::int32_t advance = offset * s.Step;
    part.Count = count;
    part.LineNo = s.LineNo != 0 ? s.LineNo + advance : 0;
    part.LineNo2 = s.LineNo2 != 0 ? s.LineNo2 + advance : 0;
    // A sourceless stretch keeps its zero text position and byte count.
    if (s.Source != TTextSource::None) {
        part.TextIndex = s.TextIndex + advance;
        part.DumpBytes = s.DumpBytes - advance;
    }
    return part;
}

void TResultList::AppendRows(const TResultList& from, std::int32_t first, std::int32_t count) {
    std::int32_t row = first;
    const std::int32_t end = first + count;
    while (row < end) {
        const TSegment& s = from.FSegments[from.SegmentOf(row)];
        const std::int32_t offset = row - s.FirstRow;
        // Takes the rest of the current stretch or what is still requested, whichever is smaller.
        // AppendSegment may rejoin the pieces.
        const std::int32_t n = std::min(s.Count - offset, end - row);
        AppendSegment(SliceOf(s, offset, n));
        row += n;
    }
}

void TResultList::AppendRowAs(const TResultList& from, std::int32_t row, TLineInfo info) {
    const TSegment& s = from.FSegments[from.SegmentOf(row)];
    // Keeps the row's text position but replaces its whole record.
    TSegment part = SliceOf(s, row - s.FirstRow, 1);
    part.Kind = info.Kind;
    part.Block = info.Block;
    part.LineNo = info.LineNo;
    part.LineNo2 = info.LineNo2;
    AppendSegment(part);
}

void FormatDumpLine(std::string& out, const unsigned char* bytes, std::int32_t count,
                    std::int32_t width, TBinaryBase base) {
    static constexpr char digits[] = "0123456789abcdef";
    const bool hex = base == TBinaryBase::bbHex;
    out.clear();
    // Each hex cell takes three characters plus one in the character column; a decimal cell takes
    // four plus one.
    out.reserve(static_cast<std::size_t>(width) * (hex ? 4 : 5));
    for (std::int32_t c = 0; c < width; ++c) {
        if (c >= count) {
            // Missing bytes are padded so the character column stays aligned.
            out.append(hex ? "   " : "    ");
            continue;
        }
        const unsigned value = bytes[c];
        if (hex) {
            out.push_back(digits[value >> 4]);
            out.push_back(digits[value & 15]);
        } else {
            out.push_back(static_cast<char>('0' + value / 100));
            out.push_back(static_cast<char>('0' + value / 10 % 10));
            out.push_back(static_cast<char>('0' + value % 10));
        }
        out.push_back(' ');
    }
    for (std::int32_t c = 0; c < width; ++c) {
        if (c >= count) {
            out.push_back(' ');
            continue;
        }
        const unsigned char value = bytes[c];
        // Only printable ASCII is shown; every other byte appears as '.'.
        out.push_back(value >= 32 && value <= 126 ? static_cast<char>(value) : '.');
    }
}
