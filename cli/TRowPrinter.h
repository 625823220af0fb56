#pragma once

#include "TCliOptions.h"
#include "TLineInfo.h"
#include "TOutputBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TKELFileDiff;
class TResultList;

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
// then the raw text. Both view: the two side lists next to each other, each cut to half the width,
// with "<", ">" or "|" between them. Where a context or differences-only list leaves lines out, a
// row "--" (a full-width rule in the Both view) marks the place. Rows are coloured by kind with the
// window's default colours when asked.
class TRowPrinter {
public:
    TRowPrinter(TOutputBuffer& out, const TKELFileDiff& diff, TRowStyle style);

    void Print();

    // The Combined view's marker of a row: "<", ">" or " ".
    static char Marker(const TLineInfo& info);

private:
    void PrintCombined(const TResultList& list, const TResultList& full);
    void PrintBoth(const TResultList& left, const TResultList& right, const TResultList& full);
    std::string_view LineNumberText(std::int32_t n);
    void AppendCell(std::string_view raw, int columns, bool pad);
    void StartColour(TLineKind kind);
    void EndColour(TLineKind kind);
    void AppendColour(TLineKind kind);
    void AppendEndColour(TLineKind kind);
    std::vector<std::int32_t> GapRows(const TResultList& list, const TResultList& full) const;

    TOutputBuffer& FOut;
    const TKELFileDiff& FDiff;
    TRowStyle FStyle;
    std::size_t FNumberWidth = 1;
    std::string FScratch1, FScratch2, FRow;
    char FNumber[32] = {};
};
