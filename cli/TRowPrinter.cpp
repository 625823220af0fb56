/*
 * Turns a comparison's row lists into terminal text. Print takes the combined or side-by-side
 * lists from TRowLists and hands them to PrintCombined or PrintBoth. These walk the rows, put a
 * gap marker at each gap row, and write line numbers, the marker and the decoded text. With
 * colour, codes wrap each coloured row and the inline cache supplies the spans shown in reverse
 * video. The scratch strings are reused for every row, so the view LineNumberText returns lasts
 * only until its next call.
 */
#include "TRowPrinter.h"

#include "LineDecoding.h"
#include "RowInlineCache.h"
#include "RowText.h"
#include "TInlineMarker.h"
#include "TKELFileDiff.h"
#include "TResultList.h"
#include "TRowLists.h"
#include "TUtf8.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int TabWidth = 8;
constexpr int MiddleWidth = 3; // " | " between the two sides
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

// Counts the digits of a non-negative value. 1234 in base 10 goes 1234, 123, 12, 1, giving 4; 255
// in base 16 gives 2; 0 gives 1.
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
    // wcwidth answers by the current LC_CTYPE locale and gives -1 for a non-printable code point.
    const int width = wcwidth(static_cast<wchar_t>(c));
    return width < 0 ? 1 : width;
}

} // namespace

// In the text case the largest number is the line count. In the binary case it is one less than
// the count, in hex or decimal. For 4096 rows that is 4 text digits or 3 hex digits (0xFFF).
TRowPrinter::TRowPrinter(TOutputBuffer& out, const TKELFileDiff& diff, TRowStyle style)
    : FOut(out), FDiff(diff), FStyle(style) {
    if (FStyle.Colour)
        FInline = MakeRowInlineCache();
    // Wide enough for the largest number any row can carry.
    const std::int64_t lines = std::max(diff.File1().Count(), diff.File2().Count());
    if (!diff.BinaryResult())
        FNumberWidth = DigitCount(lines, 10);
    else
        FNumberWidth = DigitCount(std::max<std::int64_t>(lines - 1, 0),
                                  diff.BinaryBase() == TBinaryBase::bbHex ? 16 : 10);
}

void TRowPrinter::Print() {
    const TViewKind view = FStyle.Both ? TViewKind::vkBoth : TViewKind::vkCombined;
    const TRowLists lists = TRowLists::Of(FDiff, view, RowDisplayMode(FStyle.Mode));
    if (FStyle.Both)
        PrintBoth(*lists.Left, *lists.Right);
    else
        PrintCombined(*lists.Left);
}

// Right aligned in the number width.
std::string_view TRowPrinter::LineNumberText(std::int32_t n) {
    // Pads on the left only. A text longer than the width is kept whole, so width 4 and "37" give
    // "  37", and "12345" stays as it is.
    const std::string text = RowNumberText(n, FDiff.BinaryResult(), FDiff.BinaryBase());
    FNumber.assign(FNumberWidth > text.size() ? FNumberWidth - text.size() : 0, ' ');
    FNumber += text;
    return FNumber;
}

void TRowPrinter::StartColour(TLineKind kind) {
    if (FStyle.Colour)
        FOut.Put(ColourCode(kind));
}

void TRowPrinter::EndColour(TLineKind kind) {
    // Resets only after a kind that had a code, so rows of kind lkSame carry no escape sequence at
    // all.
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

void TRowPrinter::PrintCombined(const TResultList& list) {
    // A single iterator steps through the gaps, which works only while GapRows is ascending with
    // at most one entry per row.
    const std::vector<std::int32_t>& gaps = list.GapRows();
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
        FOut.Put(RowMarker(info));
        const std::string_view text = DecodedLine(list.Text(row, FScratch1), FDecoded);
        if (!text.empty()) {
            FOut.Put(' ');
            // In the combined view only changed rows get inline marks; other rows are written as
            // decoded.
            const TInlineSpans* marks = FInline && info.Kind == TLineKind::lkChanged
                                            ? FInline->CombinedMarks(list, row)
                                            : nullptr;
            if (marks == nullptr) {
                FOut.Put(text);
            } else {
                FRow.clear();
                AppendMarked(FRow, text, marks);
                FOut.Put(FRow);
            }
        }
        if (FStyle.Colour && !ColourCode(info.Kind).empty())
            FOut.Put("\x1b[K"); // the row's colour runs to the terminal's edge, as in the window
        EndColour(info.Kind);
        FOut.Put('\n');
    }
}

// Writes a line as it shows on a terminal in at most columns columns: decoded as on screen, tabs
// expanded to every eighth column, control characters as ^X; what does not fit is cut. The
// characters in marks are shown in reverse video.
void TRowPrinter::AppendCell(std::string_view line, int columns, bool pad,
                             const TInlineSpans* marks) {
    const std::string_view raw = DecodedLine(line, FDecoded);
    std::string& cell = FRow;
    TInlineMarker marker(marks);
    std::int32_t character = 0; // code points of the decoded line, as LineCharacters counts them
    int used = 0;
    // Two counters run together: i walks bytes of the decoded text, and character counts code
    // points so the marker's spans line up with them.
    for (std::size_t i = 0; i < raw.size() && used < columns; ++character) {
        marker.At(character, cell);
        // Printable ASCII, nearly all text, goes over in one piece (up to where marking changes).
        const auto run = static_cast<std::size_t>(marker.RunFrom(character));
        const std::size_t limit =
            std::min({raw.size(), i + static_cast<std::size_t>(columns - used),
                      i + std::max(run, std::size_t{1})});
        std::size_t plain = i;
        while (plain < limit && raw[plain] >= 0x20 && raw[plain] < 0x7F)
            ++plain;
        if (plain > i) {
            cell.append(raw.substr(i, plain - i));
            used += static_cast<int>(plain - i);
            // Minus one because the loop's own ++character counts the last byte of the run. For
            // "abc" from 0, character becomes 2, then 3.
            character += static_cast<std::int32_t>(plain - i) - 1;
            i = plain;
            continue;
        }
        const auto byte = static_cast<unsigned char>(raw[i]);
        if (byte == '\t') {
            // Pads to the next multiple of eight, clipped to the cell. At used 5 that is 3 spaces;
            // at used 78 of 80 it is 2.
            const int spaces = std::min(TabWidth - used % TabWidth, columns - used);
            cell.append(static_cast<std::size_t>(spaces), ' ');
            used += spaces;
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            // A caret pair needs two columns; with only one left the cell stops there and padding
            // fills the rest.
            if (used + 2 > columns)
                break;
            cell += '^';
            // XOR with 0x40 maps 0x01 to 'A', 0x1B to '[' and 0x7F to '?'.
            cell += static_cast<char>(byte ^ 0x40);
            used += 2;
            ++i;
            continue;
        }
        // Decoded text is UTF-8 throughout.
        const std::size_t n = std::max<std::size_t>(TUtf8::SequenceLength(raw, i), 1);
        const int width = n == 1 ? 1 : CodePointWidth(TUtf8::Decode(raw, i, n));
        if (used + width > columns)
            break;
        cell.append(raw.substr(i, n));
        used += width;
        i += n;
    }
    // Runs before the padding, so the padding follows the marker's last code.
    marker.Finish(cell);
    if (pad && used < columns)
        cell.append(static_cast<std::size_t>(columns - used), ' ');
}

void TRowPrinter::PrintBoth(const TResultList& left, const TResultList& right) {
    const int gutter = FStyle.LineNumbers ? static_cast<int>(FNumberWidth) + 1 : 0;
    // With 80 columns and a number width of 4, the gutter is 5 and each side gets (80 - 3) / 2 - 5
    // = 33 columns; it never drops below 1.
    const int columns = std::max((FStyle.Columns - MiddleWidth) / 2 - gutter, 1);
    const std::vector<std::int32_t>& gaps = left.GapRows();
    auto nextGap = gaps.begin();
    // Both lists are expected to pair row by row; gaps are taken from the left list only.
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
        const auto marks = [&](bool rightSide) {
            return FInline ? FInline->SideMarks(left, right, row, rightSide) : nullptr;
        };
        AppendCell(left.Text(row, FScratch1), columns, true, marks(false));
        AppendEndColour(leftColour);

        FRow += ' ';
        FRow += l.Kind == TLineKind::lkChanged ? '|' : RowMarker(l);
        FRow += ' ';

        AppendColour(rightColour);
        if (FStyle.LineNumbers) {
            FRow += LineNumberText(r.LineNo);
            FRow += ' ';
        }
        // The left cell is always padded so the middle column lines up. The right one is padded
        // only when its colour must reach the cell's end.
        const bool colouredRight = FStyle.Colour && rightColour != TLineKind::lkSame;
        AppendCell(right.Text(row, FScratch2), columns, colouredRight, marks(true));
        AppendEndColour(rightColour);
        // Padding matters only where it carries a colour.
        if (!FStyle.Colour)
            FRow.erase(FRow.find_last_not_of(' ') + 1);
        FOut.Put(FRow);
        FOut.Put('\n');
    }
}
