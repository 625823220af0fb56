#include "TWindowCommandLine.h"

#include "TVersionInfo.h"

#include <cstring>

TWindowCommandLine::TAction TWindowCommandLine::EarlyAction(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return TAction::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return TAction::Version;
    }
    return TAction::Run;
}

QString TWindowCommandLine::UnknownSwitch(const QStringList& arguments) {
    // The comparison switches and the message switches; any case, with or without "=value".
    static const QStringList known = {
        QStringLiteral("b"),         QStringLiteral("t"),       QStringLiteral("noinformation"),
        QStringLiteral("nowarning"), QStringLiteral("noerror"), QStringLiteral("noconfirm")};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& parameter = arguments.at(i);
        if (!parameter.startsWith(QLatin1Char('-')))
            continue;
        const QString name = parameter.mid(1).section(QLatin1Char('='), 0, 0);
        if (!known.contains(name, Qt::CaseInsensitive))
            return parameter;
    }
    return {};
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
        "  -h, --help       show this help and exit\n"
        "      --version    show the version and exit\n"
        "\n"
        "Pipes, devices and files under /proc or /sys are read to their end;\n"
        "/dev/null is an empty file. For a terminal, see vantreldiff-cli.\n"
        "\n"
        "Use as git's difftool:\n"
        "  git config difftool.vantreldiff.cmd 'vantreldiff \"$LOCAL\" \"$REMOTE\"'\n"
        "\n"
        "Exit status: 0 when the window was closed, 2 for an unknown switch.\n");
}

QString TWindowCommandLine::VersionText() {
    return QStringLiteral("vantreldiff (Vantrel Diff) ") + GetFileVersion() + QLatin1Char('\n');
}

QString TWindowCommandLine::UsageError(const QString& unknownSwitch) {
    return QStringLiteral("vantreldiff: unknown switch '") + unknownSwitch +
           QStringLiteral("' (try --help)\n");
}
