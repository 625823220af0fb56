/*
 * Turns four facts about what is shown into the enabled state of each comparison command, and
 * holds the table from which the view commands' actions are built. UpdateCommandStates depends
 * only on its inputs; ViewCommands builds one table on its first call and hands the same one to
 * every caller, in TViewCommandId order.
 */
#include "CommandStates.h"

TCommandStates UpdateCommandStates(const TCommandInputs& in) {
    TCommandStates states;
    // Printing, moving between differences and searching need a text or binary comparison on
    // screen: a picture comparison disables them even when a result exists.
    const bool comparisonShown = in.HasResult && !in.PictureShown;
    states.Print = comparisonShown;
    states.NextDiff = comparisonShown;
    states.PrevDiff = comparisonShown;
    states.Find = comparisonShown;
    states.FindNext = states.Find && in.HasFindText;
    // Dumps are always shown in the fixed font.
    states.ProportionalFont = !in.PictureShown && !in.BinaryResult;
    // These choices depend only on no picture being shown, so they stay usable with no result: all
    // inputs false gives them and ProportionalFont true but Print false.
    const bool viewChoice = !in.PictureShown;
    states.FixedFont = viewChoice;
    states.BothDiff = viewChoice;
    states.CombinedDiff = viewChoice;
    states.DiffFull = viewChoice;
    states.DiffContext = viewChoice;
    states.DiffOnly = viewChoice;
    states.LineNos = viewChoice;
    states.InlineDiff = viewChoice;
    return states;
}

// Entries are in menu order, and a change of Group starts a new group. In groups 0, 1 and 3
// exactly one entry is CheckedAtDesign.
const std::array<TViewCommandInfo, 9>& ViewCommands() {
    using Id = TViewCommandId;
    static const std::array<TViewCommandInfo, 9> commands = {{
        {Id::BothDiff, "act_both_diff", "Both", "View both diffs", "Ctrl+B", 0, true, true},
        {Id::CombinedDiff, "act_combined_diff", "Combined", "View combined diff", "Ctrl+C", 0, true,
         false},
        {Id::DiffFull, "act_diff_full", "Full Diff", "Full diff", "", 1, true, true},
        {Id::DiffContext, "act_diff_context", "Context Diff", "Context diff", "", 1, true, false},
        {Id::DiffOnly, "act_diff_only", "Differences Only", "Differences only", "", 1, true, false},
        {Id::LineNos, "act_line_nos", "Line Numbers", "Line numbers", "", 2, false, false},
        {Id::InlineDiff, "act_inline_diff", "In-line Differences",
         "Mark the characters that differ inside changed lines", "", 2, false, true},
        {Id::ProportionalFont, "act_proportional_font", "Proportional Font", "Proportional font",
         "", 3, true, true},
        {Id::FixedFont, "act_fixed_font", "Fixed Font", "Fixed font", "", 3, true, false},
    }};
    return commands;
}
