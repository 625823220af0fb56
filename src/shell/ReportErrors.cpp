#include "ReportErrors.h"

#include "StandardDialogs.h"

#include <QString>

#include <exception>

bool ReportErrors(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(QString::fromLocal8Bit(error.what()));
        return false;
    }
}
