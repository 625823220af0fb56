#include "TProgramStart.h"

#include "CommandLine.h"
#include "TVersionInfo.h"

TProgramStart::TRequest TProgramStart::ReadCommandLine(TDiffMode currentMode) {
    TRequest request;
    request.Name1 = NonSwitchParam(1);
    request.Name2 = NonSwitchParam(2);
    request.Mode = currentMode;
    if (HasSwitch(QStringLiteral("b")))
        request.Mode = TDiffMode::dmBinary;
    else if (HasSwitch(QStringLiteral("t")))
        request.Mode = TDiffMode::dmText;
    return request;
}

QString TProgramStart::BetaWarning() {
    return QStringLiteral("This is a BETA test version of ") + ProductWord() +
           QStringLiteral(" v ") + GetFileVersion() +
           QStringLiteral(".  You must BACKUP your files before testing this software.  ") +
           QStringLiteral("Please report all bugs to ") + CompanyWord() + QLatin1Char('.');
}
