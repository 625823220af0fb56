// How TKELFileDiff turns edit runs into its nine result lists. The lists are built stretch by
// stretch; each rule below gives the same lines and records as applying it line by line.
#include "TKELFileDiff.h"

#include "TLineCoder.h"

#include <algorithm>

namespace {

using Kind = TLineKind;

// Appends lines [from, to) of a file as same lines.
void AppendSame(TResultList& list, TTextSource source, std::int32_t from, std::int32_t to) {
    if (to > from)
        list.Append({Kind::lkSame, 0, from + 1, 0}, source, from, to - from);
}

void AppendKind(TResultList& list, TTextSource source, Kind kind, std::int32_t block,
                std::int32_t from, std::int32_t count) {
    list.Append({kind, block, from + 1, 0}, source, from, count);
}

void PadTo(TResultList& shorter, const TResultList& longer, Kind kind, std::int32_t block) {
    const std::int32_t missing = longer.Count() - shorter.Count();
    if (missing > 0)
        shorter.Append({kind, block, 0, 0}, TTextSource::None, 0, missing);
}

// Reads a list front to back, a stretch at a time.
class TStretchReader {
public:
    explicit TStretchReader(const TResultList& list) : FList(list) {}

    bool AtEnd(std::int32_t row) const { return row >= FList.Count(); }
    TLineInfo Info(std::int32_t row) {
        return TResultList::InfoAt(Seek(row), row - Seek(row).FirstRow);
    }
    // Lines from row to the end of its stretch.
    std::int32_t Left(std::int32_t row) {
        const TSegment& s = Seek(row);
        return s.FirstRow + s.Count - row;
    }
    TSegment Slice(std::int32_t row, std::int32_t count) {
        const TSegment& s = Seek(row);
        return TResultList::SliceOf(s, row - s.FirstRow, count);
    }

private:
    const TSegment& Seek(std::int32_t row) {
        const auto& segments = FList.Segments();
        while (row >= segments[FAt].FirstRow + segments[FAt].Count)
            ++FAt;
        if (row < segments[FAt].FirstRow)
            FAt = FList.SegmentOf(row);
        return segments[FAt];
    }

    const TResultList& FList;
    std::size_t FAt = 0;
};

TSegment Relabel(TSegment s, Kind kind, std::int32_t block, std::int32_t lineNo,
                 std::int32_t lineNo2) {
    s.Kind = kind;
    s.Block = block;
    s.LineNo = lineNo;
    s.LineNo2 = lineNo2;
    return s;
}

// Whether every line that rows [first, last] of a list show from a file is blank.
bool BlankRows(const TResultList& list, std::int32_t first, std::int32_t last,
               const TCompareOptions& options) {
    const auto& segments = list.Segments();
    for (std::size_t k = list.SegmentOf(first); k < segments.size() && segments[k].FirstRow <= last;
         ++k) {
        const TSegment& s = segments[k];
        if (s.Source == TTextSource::None)
            continue;
        const TKELStringList& file = s.Source == TTextSource::File1 ? list.File1() : list.File2();
        const std::int32_t from = std::max(first, s.FirstRow);
        const std::int32_t to = std::min(last, s.FirstRow + s.Count - 1);
        for (std::int32_t row = from; row <= to; ++row)
            if (!TLineCoder::IsBlank(file[s.TextIndex + row - s.FirstRow], options))
                return false;
    }
    return true;
}

// One place where the files differ: rows First to Last of both side lists, blocks FirstBlock to
// LastBlock.
struct TChange {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    std::int32_t FirstBlock = 0;
    std::int32_t LastBlock = 0;
    bool Blank = false;
    std::int32_t BlocksBefore = 0; // blocks of blank changes before this one
};

} // namespace

void TKELFileDiff::BuildSideLists(const std::vector<TEditRun>& runs, TResultList& diff1,
                                  TResultList& diff2, const TPumpEvent& pump) {
    const auto f1 = TTextSource::File1;
    const auto f2 = TTextSource::File2;
    std::int32_t i = 0;
    std::int32_t j = 0;
    std::int32_t b = 0;
    for (const TEditRun& run : runs) {
        ++b;
        switch (run.Kind) {
        case TEditKind::ekInsert: {
            const std::int32_t x = i + run.Start2 - j;
            AppendSame(diff1, f1, i, x);
            i = std::max(i, x);
            AppendSame(diff2, f2, j, run.Start2);
            AppendKind(diff2, f2, Kind::lkOnly2, b, run.Start2, run.Count);
            j = run.Start2 + run.Count;
            PadTo(diff1, diff2, Kind::lkOnly2, b);
            break;
        }
        case TEditKind::ekDelete: {
            const std::int32_t y = j + run.Start1 - i;
            AppendSame(diff2, f2, j, y);
            j = std::max(j, y);
            AppendSame(diff1, f1, i, run.Start1);
            AppendKind(diff1, f1, Kind::lkOnly1, b, run.Start1, run.Count);
            i = run.Start1 + run.Count;
            PadTo(diff2, diff1, Kind::lkOnly1, b);
            break;
        }
        case TEditKind::ekReplace:
            AppendSame(diff1, f1, i, run.Start1);
            AppendKind(diff1, f1, Kind::lkChanged, b, run.Start1, run.Count);
            i = run.Start1 + run.Count;
            AppendSame(diff2, f2, j, run.Start2);
            AppendKind(diff2, f2, Kind::lkChanged, b, run.Start2, run.Count);
            j = run.Start2 + run.Count;
            break;
        }
        if (pump)
            pump();
    }
    AppendSame(diff1, f1, i, diff1.File1().Count());
    AppendSame(diff2, f2, j, diff2.File2().Count());
    if (pump)
        pump();
}

TResultList TKELFileDiff::OnlyList(const TResultList& side) {
    TResultList only = side.EmptyLike();
    for (const TSegment& s : side.Segments()) {
        if (s.Kind == Kind::lkSame)
            continue;
        only.AppendSegment(Relabel(s, s.Kind, s.Block, s.LineNo, s.LineNo));
    }
    return only;
}

// Walks the two side lists row by row in the classic way (same lines once; a deletion's file-1
// lines; an insertion's file-2 lines; a replacement's file-1 lines, then its file-2 lines), taking
// whole stretches at a time where every line of the stretch would take the same path.
TResultList TKELFileDiff::Combination(const TResultList& l1, const TResultList& l2) {
    TResultList out = l1.EmptyLike();
    TStretchReader r1(l1), r2(l2);
    std::int32_t i = 0;
    std::int32_t j = 0;
    const auto is = [](TStretchReader& r, std::int32_t row, Kind kind, std::int32_t block) {
        if (r.AtEnd(row))
            return false;
        const TLineInfo info = r.Info(row);
        return info.Kind == kind && info.Block == block;
    };
    while (!r1.AtEnd(i)) {
        const std::int32_t start = i;
        while (!r1.AtEnd(i) && r1.Info(i).Kind == Kind::lkSame) {
            std::int32_t n = r1.Left(i);
            if (!r2.AtEnd(j))
                n = std::min(n, r2.Left(j));
            const TSegment s = r1.Slice(i, n);
            if (s.Source == TTextSource::None && !r2.AtEnd(j)) {
                // A blank line of file 2 alone, shown as same (IgnoreBlankChanges): its own text.
                const TSegment s2 = r2.Slice(j, n);
                out.AppendSegment(Relabel(s2, Kind::lkSame, 0, 0, s2.LineNo));
            } else {
                const std::int32_t lineNo2 = r2.AtEnd(j) ? 0 : r2.Info(j).LineNo;
                out.AppendSegment(Relabel(s, Kind::lkSame, s.Block, s.LineNo, lineNo2));
            }
            i += n;
            j += n;
        }
        if (r1.AtEnd(i))
            break;
        std::int32_t b = r1.Info(i).Block;
        while (is(r1, i, Kind::lkOnly1, b)) {
            const std::int32_t n = r1.Left(i);
            const TSegment s = r1.Slice(i, n);
            out.AppendSegment(Relabel(s, Kind::lkOnly1, b, s.LineNo, 0));
            i += n;
            j += n;
        }
        if (r1.AtEnd(i))
            break;
        if (!r2.AtEnd(j)) {
            b = r2.Info(j).Block;
            while (is(r2, j, Kind::lkOnly2, b)) {
                const std::int32_t n = r2.Left(j);
                const TSegment s = r2.Slice(j, n);
                out.AppendSegment(Relabel(s, Kind::lkOnly2, b, 0, s.LineNo));
                i += n;
                j += n;
            }
        }
        if (r1.AtEnd(i))
            break;
        b = r1.Info(i).Block;
        while (is(r1, i, Kind::lkChanged, b)) {
            const std::int32_t n = r1.Left(i);
            const TSegment s = r1.Slice(i, n);
            out.AppendSegment(Relabel(s, Kind::lkChanged, b, s.LineNo, 0));
            i += n;
        }
        if (!r2.AtEnd(j)) {
            b = r2.Info(j).Block;
            while (is(r2, j, Kind::lkChanged, b)) {
                const std::int32_t n = r2.Left(j);
                const TSegment s = r2.Slice(j, n);
                out.AppendSegment(Relabel(s, Kind::lkChanged, b, 0, s.LineNo));
                j += n;
            }
        }
        i = j = std::max(i, j);
        if (i == start) { // lists that do not pair up; never from our own side lists
            ++i;
            ++j;
        }
    }
    return out;
}

TResultList TKELFileDiff::ContextOf(const TResultList& list, std::int32_t contextLines) {
    TResultList out = list.EmptyLike();
    const std::int32_t context = std::max(contextLines, 0);
    std::int32_t last = -1;
    const auto& segments = list.Segments();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (segments[k].Kind == Kind::lkSame)
            continue;
        // A stretch of lines that are not same, and the context round it.
        const std::int32_t first = segments[k].FirstRow;
        while (k + 1 < segments.size() && segments[k + 1].Kind != Kind::lkSame)
            ++k;
        const std::int32_t lastRow = segments[k].FirstRow + segments[k].Count - 1;
        // In 64 bits: a context of up to INT32_MAX lines must not wrap round.
        const std::int64_t wide = context;
        const auto from = static_cast<std::int32_t>(
            std::max<std::int64_t>({first - wide, std::int64_t{last} + 1, 0}));
        const auto to = static_cast<std::int32_t>(
            std::min<std::int64_t>(lastRow + wide, std::int64_t{list.Count()} - 1));
        if (to >= from) {
            if (from > last + 1 && !out.Empty())
                out.MarkGap();
            out.AppendRows(list, from, to - from + 1);
            last = to;
        }
    }
    return out;
}

// Groups the byte lines of a side list into dump lines of width bytes. A dump line never spans two
// blocks; each block's lines are either all real bytes or all empty partners, so a block becomes
// one stretch of dump lines.
TResultList TKELFileDiff::DumpLines(const TResultList& side, std::int32_t width, TBinaryBase base) {
    TResultList out(side.File1(), side.File2(), {true, width, base});
    const auto& segments = side.Segments();
    for (std::size_t k = 0; k < segments.size();) {
        const TSegment& head = segments[k];
        std::int32_t bytes = head.Count;
        while (k + 1 < segments.size() && segments[k + 1].Block == head.Block) {
            ++k;
            bytes += segments[k].Count;
        }
        ++k;
        TSegment dump = head;
        dump.Count = (bytes + width - 1) / width;
        dump.Step = width;
        dump.LineNo2 = 0;
        dump.DumpBytes = head.Source == TTextSource::None ? 0 : bytes;
        out.AppendSegment(dump);
    }
    return out;
}

void TKELFileDiff::IgnoreBlankChanges(TResultList& diff1, TResultList& diff2,
                                      const TCompareOptions& options) {
    // Rows pair up, so the changes of file 1's side are those of file 2's side.
    std::vector<TChange> changes;
    std::int32_t blankBlocks = 0;
    const auto& segments = diff1.Segments();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (segments[k].Kind == Kind::lkSame)
            continue;
        TChange change;
        change.First = segments[k].FirstRow;
        change.FirstBlock = segments[k].Block;
        while (k + 1 < segments.size() && segments[k + 1].Kind != Kind::lkSame)
            ++k;
        change.Last = segments[k].FirstRow + segments[k].Count - 1;
        change.LastBlock = segments[k].Block;
        change.Blank = BlankRows(diff1, change.First, change.Last, options) &&
                       BlankRows(diff2, change.First, change.Last, options);
        change.BlocksBefore = blankBlocks;
        if (change.Blank)
            blankBlocks += change.LastBlock - change.FirstBlock + 1;
        changes.push_back(change);
    }
    if (blankBlocks == 0)
        return;
    const auto relabelled = [&changes](const TResultList& list) {
        TResultList out = list.EmptyLike();
        std::size_t c = 0;
        for (TSegment s : list.Segments()) {
            if (s.Kind != Kind::lkSame) {
                while (changes[c].Last < s.FirstRow)
                    ++c;
                if (changes[c].Blank) {
                    s.Kind = Kind::lkSame;
                    s.Block = 0;
                } else {
                    s.Block -= changes[c].BlocksBefore;
                }
            }
            out.AppendSegment(s);
        }
        return out;
    };
    diff1 = relabelled(diff1);
    diff2 = relabelled(diff2);
}
