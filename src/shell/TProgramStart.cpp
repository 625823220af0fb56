/*
 * Turns the parsed command line into the window's start-up request and builds the beta notice from
 * the product word, file version and company word.
 */
#include "TProgramStart.h"

#include "CommandLine.h"
#include "TVersionInfo.h"
#include "TWindowCommandLine.h"

TProgramStart::TRequest TProgramStart::ReadCommandLine(TDiffMode currentMode) {
    const TWindowCommandLine::TParsed parsed = TWindowCommandLine::Parse(CommandLineArguments());
    TRequest request;
    request.Name1 = parsed.Names.value(0);
    request.Name2 = parsed.Names.value(1);
    request.Label1 = parsed.Labels.value(0);
    request.Label2 = parsed.Labels.value(1);
    request.Mode = currentMode;
    // Parse stores switches in lower case, so "-B" also matches "b". Because "b" is checked first,
    // it decides the mode when both switches are given.
    if (parsed.Switches.contains(QStringLiteral("b")))
        request.Mode = TDiffMode::dmBinary;
    else if (parsed.Switches.contains(QStringLiteral("t")))
        request.Mode = TDiffMode::dmText;
    return request;
}

QString TProgramStart::BetaWarning() {
    return QStringLiteral("This is a BETA test version of ") + ProductWord() +
           QStringLiteral(" v ") + GetFileVersion() +
           QStringLiteral(".  You must BACKUP your files before testing this software.  ") +
           QStringLiteral("Please report all bugs to ") + CompanyWord() + QLatin1Char('.');
}
