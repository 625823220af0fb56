#pragma once

#include <QString>
#include <QStringList>

// The window program's own command-line answers, given before any window exists: --help and
// --version print to standard output, and a switch the program does not know is refused with a
// one-line usage error instead of being ignored.
class TWindowCommandLine {
public:
    enum class TAction { Run, Help, Version };

    // Looks for --help (-h) and --version in the raw arguments (program path first), before the
    // application object exists, so that they work without a display.
    static TAction EarlyAction(int argc, char** argv);
    // The first parameter that begins with "-" and is none of the program's switches, or empty
    // text. Expects the arguments with Qt's own options already taken out.
    static QString UnknownSwitch(const QStringList& arguments);

    static QString HelpText();
    static QString VersionText();
    static QString UsageError(const QString& unknownSwitch);
};
