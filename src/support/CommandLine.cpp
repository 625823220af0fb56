/*
 * Answers command-line questions from one argument list: an optional replacement list, held in a
 * function-local static, hides QCoreApplication::arguments() from the moment it is set until it is
 * reset. The switch and non-switch lookups both skip entry 0, the program path.
 */
#include "CommandLine.h"

#include <QCoreApplication>

#include <optional>

namespace {

std::optional<QStringList>& ArgumentOverride() {
    static std::optional<QStringList> arguments;
    return arguments;
}

bool IsSwitch(const QString& parameter) {
    return parameter.startsWith(QLatin1Char('-'));
}

} // namespace

QStringList CommandLineArguments() {
    if (ArgumentOverride())
        return *ArgumentOverride();
    // Before a QCoreApplication exists the list is empty, so HasSwitch gives false and
    // NonSwitchParam empty text.
    if (QCoreApplication::instance() == nullptr)
        return {};
    return QCoreApplication::arguments();
}

void SetCommandLineArguments(const QStringList& arguments) {
    ArgumentOverride() = arguments;
}

void ResetCommandLineArguments() {
    ArgumentOverride().reset();
}

bool HasSwitch(const QString& name) {
    const QString wanted = QLatin1Char('-') + name;
    const QStringList arguments = CommandLineArguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& parameter = arguments.at(i);
        if (parameter.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
        // The size test keeps at() in range and makes the name end right before "=": with name
        // "b", "-b=1" matches but "-bx" does not.
        if (parameter.size() > wanted.size() && parameter.at(wanted.size()) == QLatin1Char('=') &&
            parameter.startsWith(wanted, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString NonSwitchParam(int n) {
    const QStringList arguments = CommandLineArguments();
    if (n < 0 || arguments.isEmpty())
        return {};
    // Entry 0 is returned as it is, even if it begins with "-".
    if (n == 0)
        return arguments.first();
    int count = 0;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // With arguments prog, -x, a.txt, -y, b.txt, n 2 skips both switches and returns b.txt.
        if (IsSwitch(arguments.at(i)))
            continue;
        if (++count == n)
            return arguments.at(i);
    }
    return {};
}
