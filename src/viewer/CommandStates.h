#pragma once

#include <array>

// What decides which of the main window's comparison commands can be used.
struct TCommandInputs {
    bool HasResult = false;    // the comparison component holds a completed result
    bool PictureShown = false; // a picture comparison is shown
    bool BinaryResult = false; // the latest comparison was a binary one
    bool HasFindText = false;  // a search text exists
};

struct TCommandStates {
    bool Print = false;
    bool NextDiff = false;
    bool PrevDiff = false;
    bool Find = false;
    bool FindNext = false;
    bool ProportionalFont = false;
    bool FixedFont = false;
    bool BothDiff = false;
    bool CombinedDiff = false;
    bool DiffFull = false;
    bool DiffContext = false;
    bool DiffOnly = false;
    bool LineNos = false;
    bool InlineDiff = false;

    friend bool operator==(const TCommandStates&, const TCommandStates&) = default;
};

// The enabled states of the commands for what is shown now.
TCommandStates UpdateCommandStates(const TCommandInputs& inputs);

// The view commands as the menu and tool bar present them, in menu order. Commands of one group
// form one choice (pressing one releases the others); a new group starts after a separator.
enum class TViewCommandId {
    BothDiff,
    CombinedDiff,
    DiffFull,
    DiffContext,
    DiffOnly,
    LineNos,
    InlineDiff,
    ProportionalFont,
    FixedFont
};

struct TViewCommandInfo {
    TViewCommandId Id;
    const char* Name; // object name of the action
    const char* Caption;
    const char* Hint;
    const char* Shortcut; // portable key text, empty for none
    int Group;            // 0 view, 1 display mode, 2 on-or-off marks, 3 font
    bool Exclusive;       // one choice within its group
    bool CheckedAtDesign;
};

const std::array<TViewCommandInfo, 9>& ViewCommands();
