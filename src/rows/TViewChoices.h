#pragma once

// Which columns are shown: two side by side, or one merged column.
enum class TViewKind { vkBoth, vkCombined };

// Which lines of the comparison are shown.
enum class TDisplayMode { dmFull, dmContext, dmDiffOnly };

// The checked states of the view commands. Loaded settings may leave more than one command
// of a group checked; View() and DisplayMode() resolve that with a fixed precedence, so the view is
// always well defined. The defaults are those of a fresh profile: Both, Full, no line numbers,
// fixed font.
struct TViewChoices {
    bool BothDiff = true;
    bool CombinedDiff = false;
    bool DiffFull = true;
    bool DiffContext = false;
    bool DiffOnly = false;
    bool LineNos = false;
    bool ProportionalFont = false;
    bool FixedFont = true;
    bool InlineDiff = true; // differing characters inside changed rows are marked

    // Combined wins over Both.
    TViewKind View() const { return CombinedDiff ? TViewKind::vkCombined : TViewKind::vkBoth; }
    // Differences only wins over Context, Context over Full.
    TDisplayMode DisplayMode() const {
        if (DiffOnly)
            return TDisplayMode::dmDiffOnly;
        return DiffContext ? TDisplayMode::dmContext : TDisplayMode::dmFull;
    }
    bool UsesProportionalFont() const { return ProportionalFont; }

    // What the commands do to the checked states: one command of a group checked, the others not.
    void ChooseView(TViewKind view) {
        BothDiff = view == TViewKind::vkBoth;
        CombinedDiff = view == TViewKind::vkCombined;
    }
    void ChooseDisplayMode(TDisplayMode mode) {
        DiffFull = mode == TDisplayMode::dmFull;
        DiffContext = mode == TDisplayMode::dmContext;
        DiffOnly = mode == TDisplayMode::dmDiffOnly;
    }
    void ChooseFont(bool proportional) {
        ProportionalFont = proportional;
        FixedFont = !proportional;
    }
    void ToggleLineNos() { LineNos = !LineNos; }
    void ToggleInlineDiff() { InlineDiff = !InlineDiff; }
};
