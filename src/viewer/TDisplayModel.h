#pragma once

#include "TViewChoices.h"

#include "TKELFileDiff.h"

#include <cstdint>
#include <string>
#include <string_view>

// The rows of the comparison as the current view and display mode show them (TRowLists). Every
// operation reads the view choices at the moment of the call, so the model follows the commands
// without being told.
//
// Callers pass rows from 0 to RowCount() - 1 only.
class TDisplayModel {
public:
    TDisplayModel(const TKELFileDiff& diff, const TViewChoices& choices)
        : FDiff(diff), FChoices(choices) {}

    bool HasResult() const { return FDiff.HasResult(); }
    bool BinaryResult() const { return FDiff.BinaryResult(); }
    std::int32_t BinaryDumpWidth() const { return FDiff.BinaryDumpWidth(); }
    TBinaryBase BinaryBase() const { return FDiff.BinaryBase(); }
    const TViewChoices& Choices() const { return FChoices; }
    TViewKind View() const { return FChoices.View(); }
    TDisplayMode DisplayMode() const { return FChoices.DisplayMode(); }

    const TResultList& LeftList() const;
    const TResultList& RightList() const;

    int RowCount() const { return LeftList().Count(); }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    TLineInfo LeftRowInfo(int row) const { return LeftList().Info(row); }
    TLineInfo RightRowInfo(int row) const { return RightList().Info(row); }
    // The raw bytes of the line, tabs as they are; the view may point into scratch.
    std::string_view LeftRowText(int row, std::string& scratch) const {
        return LeftList().Text(row, scratch);
    }
    std::string_view RightRowText(int row, std::string& scratch) const {
        return RightList().Text(row, scratch);
    }
    std::string LeftRowText(int row) const { return LeftList().Text(row); }
    std::string RightRowText(int row) const { return RightList().Text(row); }

private:
    const TKELFileDiff& FDiff;
    const TViewChoices& FChoices;
};
