/*
 * Maps each line kind to its lowercase name, for printing result lists.
 */
#include "TLineInfo.h"

const char* LineKindName(TLineKind kind) {
    switch (kind) {
    case TLineKind::lkFiller:
        return "filler";
    case TLineKind::lkSame:
        return "same";
    case TLineKind::lkChanged:
        return "changed";
    case TLineKind::lkOnly1:
        return "only1";
    case TLineKind::lkOnly2:
        return "only2";
    }
    // An out-of-range value reads as filler.
    return "filler";
}
