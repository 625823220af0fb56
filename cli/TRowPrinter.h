#pragma once

#include "TCliOptions.h"
#include "TInlineCache.h"
#include "TLineInfo.h"
#include "TOutputBuffer.h"
#include "TViewChoices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TKELFileDiff;
class TResultList;

// The display mode of the rows' lists (TRowLists) for a mode of the command line.
inline TDisplayMode RowDisplayMode(TCliDisplayMode mode) {
    switch (mode) {
    case TCliDisplayMode::Full:
        return TDisplayMode::dmFull;
    case TCliDisplayMode::Context:
        return TDisplayMode::dmContext;
    case TCliDisplayMode::Only:
        break;
    }
    return TDisplayMode::dmDiffOnly;
}

// How rows are laid out.
struct TRowStyle {
    TCliDisplayMode Mode = TCliDisplayMode::Context;
    bool Both = false;
    bool LineNumbers = false;
    bool Colour = false;
    int Columns = 80; // width of the side-by-side view
};

// Prints the rows of a comparison as the window shows them. Combined view: one row per line, the
// marker column ("<" for a line of file 1 only, ">" for one of file 2, blank for a line of both),
// then the text. Both view: the two side lists next to each other, each cut to half the width,
// with "<", ">" or "|" between them. Where a context or differences-only list leaves lines out, a
// row "--" (a full-width rule in the Both view) marks the place. Rows are coloured by kind with the
// window's default colours when asked, and then the characters that differ between the paired
// lines of a changed block are shown in reverse video. The text is decoded as the window shows it
// (LineDecoding.h).
class TRowPrinter {
public:
    TRowPrinter(TOutputBuffer& out, const TKELFileDiff& diff, TRowStyle style);

    void Print();

private:
    void PrintCombined(const TResultList& list);
    void PrintBoth(const TResultList& left, const TResultList& right);
    std::string_view LineNumberText(std::int32_t n);
    void AppendCell(std::string_view line, int columns, bool pad, const TInlineSpans* marks);
    void StartColour(TLineKind kind);
    void EndColour(TLineKind kind);
    void AppendColour(TLineKind kind);
    void AppendEndColour(TLineKind kind);

    TOutputBuffer& FOut;
    const TKELFileDiff& FDiff;
    TRowStyle FStyle;
    std::unique_ptr<TInlineCache> FInline; // only with colours
    std::size_t FNumberWidth = 1;
    std::string FScratch1, FScratch2, FDecoded, FRow, FNumber;
};
