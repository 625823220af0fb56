#pragma once

#include <QString>
#include <QStringList>

// The window program's own command-line answers, given before any window exists: --help and
// --version print to standard output, and a switch the program does not know is refused with a
// one-line usage error instead of being ignored.
class TWindowCommandLine {
public:
    enum class TAction { Run, Help, Version };

    // The parameters sorted out: file names in order, the labels of --label/-L in order (the
    // first names file 1, the second file 2, as in GNU diff), the switches without their dash,
    // and a usage error (empty when the line is sound).
    struct TParsed {
        QStringList Names;
        QStringList Labels;
        QStringList Switches;
        QString Error;
    };

    // Looks for --help (-h) and --version in the raw arguments (program path first), before the
    // application object exists, so that they work without a display.
    static TAction EarlyAction(int argc, char** argv);
    // Expects the arguments with the program path first and Qt's own options already taken out.
    // A label's value is never taken for a name or a switch; after "--" every parameter is a name.
    static TParsed Parse(const QStringList& arguments);

    static QString HelpText();
    static QString VersionText();
    // "vantreldiff: <error> (try --help)", one line.
    static QString UsageError(const QString& error);
};
