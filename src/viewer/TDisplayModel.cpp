/*
 * Each call looks the lists up anew for the current view and display mode.
 */
#include "TDisplayModel.h"

#include "TRowLists.h"

const TResultList& TDisplayModel::LeftList() const {
    return *TRowLists::Of(FDiff, View(), DisplayMode()).Left;
}

const TResultList& TDisplayModel::RightList() const {
    return *TRowLists::Of(FDiff, View(), DisplayMode()).Right;
}
