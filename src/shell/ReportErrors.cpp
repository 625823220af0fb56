/*
 * Catches only std::exception; anything else thrown passes through.
 */
#include "ReportErrors.h"

#include "StandardDialogs.h"

#include <exception>

bool ReportErrors(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
}
