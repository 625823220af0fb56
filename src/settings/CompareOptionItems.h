#pragma once

#include "TCompareOptions.h"

#include <array>

// The ignore options as the window offers them, in the order of the options dialog's Comparison
// group and of the Compare menu: the field each one sets, the name of its check box
// ("check_" + Name) and command ("act_" + Name), and its captions there.
struct TCompareOptionItem {
    bool TCompareOptions::*Field;
    const char* Name;
    const char* CheckCaption;
    const char* MenuCaption;
};

const std::array<TCompareOptionItem, 5>& CompareOptionItems();
