/*
 * Checks the table that decides which commands are enabled, and the layout of the view menu.
 * UpdateCommandStates turns four inputs into enabled flags: whether there is a result, whether a
 * picture is shown, whether the result is binary, and whether there is find text. Each case
 * compares those flags with a row built by States. ViewCommands is checked for its order, radio
 * groups, shortcuts, captions and check state.
 */
#include "CommandStates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Groups the flags the way the cases vary them. navigation covers Print, both diff steps and Find;
// view covers every view command and FixedFont; ProportionalFont has its own switch.
TCommandStates States(bool navigation, bool findNext, bool proportional, bool view) {
    TCommandStates s;
    s.Print = s.NextDiff = s.PrevDiff = s.Find = navigation;
    s.FindNext = findNext;
    s.ProportionalFont = proportional;
    s.FixedFont = s.BothDiff = s.CombinedDiff = s.DiffFull = s.DiffContext = s.DiffOnly =
        s.LineNos = s.InlineDiff = view;
    return s;
}

// The rows show three rules. A shown picture disables every command. A binary result disables only
// the proportional font. Find Next needs both a result and search text, so "search text but no
// result" leaves it off.
TEST(UpdateCommandStates, Table) {
    const struct {
        const char* Name;
        TCommandInputs Inputs; // result, picture, binary, find text
        TCommandStates Expected;
    } cases[] = {
        {"before any pair", {false, false, false, false}, States(false, false, true, true)},
        {"search text but no result",
         {false, false, false, true},
         States(false, false, true, true)},
        {"text result", {true, false, false, false}, States(true, false, true, true)},
        {"text result and search text", {true, false, false, true}, States(true, true, true, true)},
        {"binary result", {true, false, true, true}, States(true, true, false, true)},
        {"picture shown", {true, true, false, true}, States(false, false, false, false)},
        {"picture without result", {false, true, false, false}, States(false, false, false, false)},
    };
    for (const auto& c : cases) {
        // Puts the case name into any failure message, so the failing row can be told apart.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(UpdateCommandStates(c.Inputs), c.Expected);
    }
}

TEST(ViewCommands, MenuOrderGroupsAndShortcuts) {
    const auto& commands = ViewCommands();
    const char* order[] = {"act_both_diff",    "act_combined_diff",     "act_diff_full",
                           "act_diff_context", "act_diff_only",         "act_line_nos",
                           "act_inline_diff",  "act_proportional_font", "act_fixed_font"};
    // Radio groups by position: both and combined share group 0, the three display modes group 1,
    // line numbers and in-line differences group 2, and the two fonts group 3.
    const int groups[] = {0, 0, 1, 1, 1, 2, 2, 3, 3};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_STREQ(commands[i].Name, order[i]);
        EXPECT_EQ(commands[i].Group, groups[i]);
    }
    EXPECT_STREQ(commands[0].Shortcut, "Ctrl+B");
    EXPECT_STREQ(commands[1].Shortcut, "Ctrl+C");
    EXPECT_STREQ(commands[4].Caption, "Differences Only");
    // Line numbers and in-line differences are independent toggles rather than exclusive choices;
    // in-line differences starts checked.
    EXPECT_FALSE(commands[5].Exclusive);
    EXPECT_STREQ(commands[6].Caption, "In-line Differences");
    EXPECT_FALSE(commands[6].Exclusive);
    EXPECT_TRUE(commands[6].CheckedAtDesign);
}

} // namespace
