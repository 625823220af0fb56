/*
 * Keeps the picker in a function-local static, made as TQtPickerDialogs on first use;
 * SetPickerDialogs swaps in a replacement and returns the previous one.
 */
#include "TPickerDialogs.h"

#include "TQtPickerDialogs.h"

namespace {

std::unique_ptr<TPickerDialogs>& CurrentPicker() {
    static std::unique_ptr<TPickerDialogs> picker = std::make_unique<TQtPickerDialogs>();
    return picker;
}

} // namespace

TPickerDialogs& PickerDialogs() {
    return *CurrentPicker();
}

std::unique_ptr<TPickerDialogs> SetPickerDialogs(std::unique_ptr<TPickerDialogs> picker) {
    if (!picker)
        picker = std::make_unique<TQtPickerDialogs>();
    std::swap(picker, CurrentPicker());
    return picker;
}
