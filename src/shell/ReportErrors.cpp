#include "ReportErrors.h"

#include "StandardDialogs.h"

#include <new>

bool ReportErrors(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(ErrorText(error));
        return false;
    }
}

QString ErrorText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return QStringLiteral("There is not enough memory to finish this; close other programs or "
                              "compare smaller files, and try again.");
    return QString::fromLocal8Bit(error.what());
}
