#include "TRowPrinter.h"

#include "TGapFinder.h"
#include "TKELFileDiff.h"
#include "TResultList.h"
#include "TUtf8.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cwchar>

namespace {

constexpr int TabWidth = 8;
constexpr int MiddleWidth = 3;                           // " | " between the two sides
constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD for bytes that are not UTF-8
constexpr std::string_view ColourReset = "\x1b[m";

// The window's default row colours (changed yellow, file 1 red, file 2 lime, window text black) as
// terminal codes.
std::string_view ColourCode(TLineKind kind) {
    switch (kind) {
    case TLineKind::lkChanged:
        return "\x1b[30;43m";
    case TLineKind::lkOnly1:
        return "\x1b[30;41m";
    case TLineKind::lkOnly2:
        return "\x1b[30;42m";
    default:
        return {};
    }
}

const TResultList& CombinedList(const TKELFileDiff& diff, TCliDisplayMode mode) {
    switch (mode) {
    case TCliDisplayMode::Full:
        return diff.Diff();
    case TCliDisplayMode::Context:
        return diff.DiffContext();
    default:
        return diff.DiffOnly();
    }
}

std::size_t DigitCount(std::int64_t value, int base) {
    std::size_t digits = 1;
    while (value >= base) {
        value /= base;
        ++digits;
    }
    return digits;
}

// Display width of a code point on a terminal; unknown widths count as one column.
int CodePointWidth(char32_t c) {
    const int width = wcwidth(static_cast<wchar_t>(c));
    return width < 0 ? 1 : width;
}

} // namespace

TRowPrinter::TRowPrinter(TOutputBuffer& out, const TKELFileDiff& diff, TRowStyle style)
    : FOut(out), FDiff(diff), FStyle(style) {
    // Wide enough for the largest number any row can carry.
    const std::int64_t lines = std::max(diff.File1().Count(), diff.File2().Count());
    if (!diff.BinaryResult())
        FNumberWidth = DigitCount(lines, 10);
    else
        FNumberWidth = DigitCount(std::max<std::int64_t>(lines - 1, 0),
                                  diff.BinaryBase() == TBinaryBase::bbHex ? 16 : 10);
}

char TRowPrinter::Marker(const TLineInfo& info) {
    switch (info.Kind) {
    case TLineKind::lkChanged:
        return info.LineNo != 0 ? '<' : '>';
    case TLineKind::lkOnly1:
        return '<';
    case TLineKind::lkOnly2:
        return '>';
    default:
        return ' ';
    }
}

void TRowPrinter::Print() {
    if (!FStyle.Both) {
        PrintCombined(CombinedList(FDiff, FStyle.Mode), FDiff.Diff());
        return;
    }
    switch (FStyle.Mode) {
    case TCliDisplayMode::Full:
        PrintBoth(FDiff.Diff1(), FDiff.Diff2(), FDiff.Diff1());
        break;
    case TCliDisplayMode::Context:
        PrintBoth(FDiff.Diff1Context(), FDiff.Diff2Context(), FDiff.Diff1());
        break;
    case TCliDisplayMode::Only:
        PrintBoth(FDiff.Diff1Only(), FDiff.Diff2Only(), FDiff.Diff1());
        break;
    }
}

std::vector<std::int32_t> TRowPrinter::GapRows(const TResultList& list,
                                               const TResultList& full) const {
    switch (FStyle.Mode) {
    case TCliDisplayMode::Full:
        return {};
    case TCliDisplayMode::Context:
        return TGapFinder::RowsAfterGaps(full, list, FDiff.ContextLines());
    default:
        return TGapFinder::RowsAfterGaps(full, list, 0);
    }
}

// A dump row's number is its byte offset, in the dump's base; a text row's its line number. Right
// aligned in the number width; blanks for 0.
std::string_view TRowPrinter::LineNumberText(std::int32_t n) {
    char* const end = FNumber + sizeof FNumber;
    char* first = end;
    if (n != 0) {
        const bool dump = FDiff.BinaryResult();
        const int base = dump && FDiff.BinaryBase() == TBinaryBase::bbHex ? 16 : 10;
        const auto result = std::to_chars(FNumber, end, dump ? n - 1 : n, base);
        const auto length = result.ptr - FNumber;
        first = end - length;
        std::memmove(first, FNumber, static_cast<std::size_t>(length));
        std::transform(first, end, first, [](char c) {
            return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
        });
    }
    while (static_cast<std::size_t>(end - first) < FNumberWidth && first > FNumber)
        *--first = ' ';
    return {first, static_cast<std::size_t>(end - first)};
}

void TRowPrinter::StartColour(TLineKind kind) {
    if (FStyle.Colour)
        FOut.Put(ColourCode(kind));
}

void TRowPrinter::EndColour(TLineKind kind) {
    if (FStyle.Colour && !ColourCode(kind).empty())
        FOut.Put(ColourReset);
}

void TRowPrinter::AppendColour(TLineKind kind) {
    if (FStyle.Colour)
        FRow += ColourCode(kind);
}

void TRowPrinter::AppendEndColour(TLineKind kind) {
    if (FStyle.Colour && !ColourCode(kind).empty())
        FRow += ColourReset;
}

void TRowPrinter::PrintCombined(const TResultList& list, const TResultList& full) {
    const std::vector<std::int32_t> gaps = GapRows(list, full);
    auto nextGap = gaps.begin();
    const std::int32_t count = list.Count();
    for (std::int32_t row = 0; row < count; ++row) {
        if (nextGap != gaps.end() && *nextGap == row) {
            FOut.Put("--\n");
            ++nextGap;
        }
        const TLineInfo info = list.Info(row);
        StartColour(info.Kind);
        if (FStyle.LineNumbers) {
            FOut.Put(LineNumberText(info.LineNo));
            FOut.Put(' ');
            FOut.Put(LineNumberText(info.LineNo2));
            FOut.Put(' ');
        }
        FOut.Put(Marker(info));
        const std::string_view text = list.Text(row, FScratch1);
        if (!text.empty()) {
            FOut.Put(' ');
            FOut.Put(text);
        }
        if (FStyle.Colour && !ColourCode(info.Kind).empty())
            FOut.Put("\x1b[K"); // the row's colour runs to the terminal's edge, as in the window
        EndColour(info.Kind);
        FOut.Put('\n');
    }
}

// Writes raw as it shows on a terminal in at most columns columns: tabs expanded to every eighth
// column, control characters as ^X, bytes that are not UTF-8 as U+FFFD; what does not fit is cut.
void TRowPrinter::AppendCell(std::string_view raw, int columns, bool pad) {
    std::string& cell = FRow;
    int used = 0;
    for (std::size_t i = 0; i < raw.size() && used < columns;) {
        // Printable ASCII, nearly all text, goes over in one piece.
        const std::size_t limit =
            std::min(raw.size(), i + static_cast<std::size_t>(columns - used));
        std::size_t plain = i;
        while (plain < limit && raw[plain] >= 0x20 && raw[plain] < 0x7F)
            ++plain;
        if (plain > i) {
            cell.append(raw.substr(i, plain - i));
            used += static_cast<int>(plain - i);
            i = plain;
            continue;
        }
        const auto byte = static_cast<unsigned char>(raw[i]);
        if (byte == '\t') {
            const int spaces = std::min(TabWidth - used % TabWidth, columns - used);
            cell.append(static_cast<std::size_t>(spaces), ' ');
            used += spaces;
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            if (used + 2 > columns)
                break;
            cell += '^';
            cell += static_cast<char>(byte ^ 0x40);
            used += 2;
            ++i;
            continue;
        }
        const std::size_t n = TUtf8::SequenceLength(raw, i);
        if (n == 0) {
            cell += Replacement;
            ++used;
            ++i;
            continue;
        }
        const int width = n == 1 ? 1 : CodePointWidth(TUtf8::Decode(raw, i, n));
        if (used + width > columns)
            break;
        cell.append(raw.substr(i, n));
        used += width;
        i += n;
    }
    if (pad && used < columns)
        cell.append(static_cast<std::size_t>(columns - used), ' ');
}

void TRowPrinter::PrintBoth(const TResultList& left, const TResultList& right,
                            const TResultList& full) {
    const int gutter = FStyle.LineNumbers ? static_cast<int>(FNumberWidth) + 1 : 0;
    const int columns = std::max((FStyle.Columns - MiddleWidth) / 2 - gutter, 1);
    const std::vector<std::int32_t> gaps = GapRows(left, full);
    auto nextGap = gaps.begin();
    const std::int32_t count = std::min(left.Count(), right.Count());
    for (std::int32_t row = 0; row < count; ++row) {
        if (nextGap != gaps.end() && *nextGap == row) {
            FOut.PutRepeated('-', static_cast<std::size_t>(std::max(FStyle.Columns, 2)));
            FOut.Put('\n');
            ++nextGap;
        }
        const TLineInfo l = left.Info(row);
        const TLineInfo r = right.Info(row);
        // An empty partner keeps the plain background, as in the window.
        const TLineKind leftColour = l.Kind == TLineKind::lkOnly2 ? TLineKind::lkSame : l.Kind;
        const TLineKind rightColour = r.Kind == TLineKind::lkOnly1 ? TLineKind::lkSame : r.Kind;

        FRow.clear();
        AppendColour(leftColour);
        if (FStyle.LineNumbers) {
            FRow += LineNumberText(l.LineNo);
            FRow += ' ';
        }
        AppendCell(left.Text(row, FScratch1), columns, true);
        AppendEndColour(leftColour);

        FRow += ' ';
        FRow += l.Kind == TLineKind::lkChanged ? '|' : Marker(l);
        FRow += ' ';

        AppendColour(rightColour);
        if (FStyle.LineNumbers) {
            FRow += LineNumberText(r.LineNo);
            FRow += ' ';
        }
        const bool colouredRight = FStyle.Colour && rightColour != TLineKind::lkSame;
        AppendCell(right.Text(row, FScratch2), columns, colouredRight);
        AppendEndColour(rightColour);
        // Padding matters only where it carries a colour.
        if (!FStyle.Colour)
            FRow.erase(FRow.find_last_not_of(' ') + 1);
        FOut.Put(FRow);
        FOut.Put('\n');
    }
}
