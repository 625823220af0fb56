#pragma once

#include "TViewChoices.h"

class TKELFileDiff;
class TResultList;

// The two lists whose rows a view and display mode show, paired row by row:
//
//   Both     Full / Context / Differences only: Diff1 | Diff2, Diff1Context | Diff2Context,
//            Diff1Only | Diff2Only
//   Combined Full / Context / Differences only: Diff, DiffContext, DiffOnly, on both sides
struct TRowLists {
    const TResultList* Left = nullptr;
    const TResultList* Right = nullptr;

    static TRowLists Of(const TKELFileDiff& diff, TViewKind view, TDisplayMode mode);
};
