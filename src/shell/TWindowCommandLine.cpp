/*
 * Answers the window program's command line in two passes. EarlyAction scans the raw arguments for
 * help and version before any display is needed. Parse then sorts the arguments into names, labels
 * and switches, and keeps only the first usage error it meets. The text builders produce the help,
 * the version line and the one-line error that the caller prints.
 */
#include "TWindowCommandLine.h"

#include "TVersionInfo.h"

#include <cstring>
#include <optional>

TWindowCommandLine::TAction TWindowCommandLine::EarlyAction(int argc, char** argv) {
    // The arguments are checked in order, and the first help or version parameter found decides
    // the action.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return TAction::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return TAction::Version;
    }
    return TAction::Run;
}

namespace {

// The comparison switches and the message switches; any case, with or without "=value".
bool KnownSwitch(const QString& name) {
    static const QStringList known = {
        QStringLiteral("b"),         QStringLiteral("t"),       QStringLiteral("noinformation"),
        QStringLiteral("nowarning"), QStringLiteral("noerror"), QStringLiteral("noconfirm")};
    // The comparison is case-insensitive, so "-NoError" is accepted as well.
    return known.contains(name, Qt::CaseInsensitive);
}

// The value of --label=NAME or -LNAME given in the same parameter; nullopt for anything else.
std::optional<QString> AttachedLabel(const QString& parameter) {
    // "--label=" with nothing after it gives an empty label rather than nullopt. "-L" alone is too
    // short to match here and is handled by LabelWithValueNext.
    const QString longForm = QStringLiteral("--label=");
    if (parameter.startsWith(longForm))
        return parameter.mid(longForm.size());
    if (parameter.size() > 2 && parameter.startsWith(QStringLiteral("-L")))
        return parameter.mid(2);
    return std::nullopt;
}

bool LabelWithValueNext(const QString& parameter) {
    return parameter == QStringLiteral("--label") || parameter == QStringLiteral("-L");
}

} // namespace

TWindowCommandLine::TParsed TWindowCommandLine::Parse(const QStringList& arguments) {
    TParsed parsed;
    // A third label still sets the error but is appended anyway. Because the error is only set
    // while it is empty, the first problem found is the one reported.
    const auto addLabel = [&parsed](const QString& label) {
        // As GNU diff: a label for each of the two files, no more.
        if (parsed.Labels.size() == 2 && parsed.Error.isEmpty())
            parsed.Error = QStringLiteral("too many file label options");
        parsed.Labels << label;
    };
    bool namesOnly = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& parameter = arguments.at(i);
        // A parameter without a leading dash is a name, and so is every parameter after "--".
        if (namesOnly || !parameter.startsWith(QLatin1Char('-'))) {
            parsed.Names << parameter;
            continue;
        }
        if (parameter == QStringLiteral("--")) {
            namesOnly = true;
            continue;
        }
        if (const std::optional<QString> label = AttachedLabel(parameter)) {
            addLabel(*label);
            continue;
        }
        if (LabelWithValueNext(parameter)) {
            // "-L" or "--label" as the last parameter has no value to take; the error is recorded
            // and parsing stops.
            if (i + 1 == arguments.size()) {
                if (parsed.Error.isEmpty())
                    parsed.Error = QStringLiteral("option '") + parameter +
                                   QStringLiteral("' requires an argument");
                break;
            }
            addLabel(arguments.at(++i));
            continue;
        }
        // Only one dash is removed, and anything from "=" on is dropped. So "-noerror=1" gives
        // "noerror", while "--version" gives "-version", which is not a known switch.
        const QString name = parameter.mid(1).section(QLatin1Char('='), 0, 0);
        if (!KnownSwitch(name) && parsed.Error.isEmpty())
            parsed.Error = QStringLiteral("unknown switch '") + parameter + QLatin1Char('\'');
        // Every switch is kept in lower case, unknown ones included, next to the error.
        parsed.Switches << name.toLower();
    }
    return parsed;
}

QString TWindowCommandLine::HelpText() {
    return QStringLiteral(
        "Usage: vantreldiff [SWITCH]... [FILE1 [FILE2]]\n"
        "Show how two files differ, side by side or in one column, in a window.\n"
        "With two files the pair opens at once, with one the open-files dialog\n"
        "shows it, with none the start-up wizard appears.\n"
        "\n"
        "Switches:\n"
        "  -b               compare as binary dumps\n"
        "  -t               compare as text (-b wins when both are given)\n"
        "  -noinformation   show no information messages during this run\n"
        "  -nowarning       show no warnings during this run\n"
        "  -noerror         show no error messages during this run\n"
        "  -noconfirm       ask no questions during this run (the default answer)\n"
        "  -L, --label NAME show NAME instead of the file's name in the header and\n"
        "                   on the printed page; given twice, the second names\n"
        "                   FILE2 (clicking the name still opens the real file)\n"
        "  -h, --help       show this help and exit\n"
        "      --version    show the version and exit\n"
        "\n"
        "Pipes, devices and files under /proc or /sys are read to their end;\n"
        "/dev/null is an empty file. For a terminal, see vantreldiff-cli.\n"
        "\n"
        "Use as git's difftool:\n"
        "  git config difftool.vantreldiff.cmd \\\n"
        "    'vantreldiff -L \"a/$MERGED\" -L \"b/$MERGED\" -- \"$LOCAL\" \"$REMOTE\"'\n"
        "\n"
        "Exit status: 0 when the window was closed, 2 for a usage error.\n");
}

QString TWindowCommandLine::VersionText() {
    return QStringLiteral("vantreldiff (Vantrel Diff) ") + GetFileVersion() + QLatin1Char('\n');
}

// The caller supplies the error text without a trailing newline; this adds the prefix, the hint
// and the newline.
QString TWindowCommandLine::UsageError(const QString& error) {
    return QStringLiteral("vantreldiff: ") + error + QStringLiteral(" (try --help)\n");
}
