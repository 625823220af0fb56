#include "TDisplayModel.h"

const TResultList& TDisplayModel::LeftList() const {
    if (View() == TViewKind::vkCombined) {
        switch (DisplayMode()) {
        case TDisplayMode::dmFull:
            return FDiff.Diff();
        case TDisplayMode::dmContext:
            return FDiff.DiffContext();
        case TDisplayMode::dmDiffOnly:
            return FDiff.DiffOnly();
        }
    }
    switch (DisplayMode()) {
    case TDisplayMode::dmFull:
        return FDiff.Diff1();
    case TDisplayMode::dmContext:
        return FDiff.Diff1Context();
    case TDisplayMode::dmDiffOnly:
        return FDiff.Diff1Only();
    }
    return FDiff.Diff1();
}

const TResultList& TDisplayModel::RightList() const {
    if (View() == TViewKind::vkCombined)
        return LeftList();
    switch (DisplayMode()) {
    case TDisplayMode::dmFull:
        return FDiff.Diff2();
    case TDisplayMode::dmContext:
        return FDiff.Diff2Context();
    case TDisplayMode::dmDiffOnly:
        return FDiff.Diff2Only();
    }
    return FDiff.Diff2();
}
