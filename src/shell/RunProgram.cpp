#include "RunProgram.h"

#include "OpenFilesWiring.h"
#include "THelpSystem.h"
#include "TVersionInfo.h"
#include "TWindowCommandLine.h"
#include "Tform_diffmain.h"
#include "Tform_startup.h"

#include <QApplication>
#include <QIcon>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

int Print(std::FILE* stream, const QString& text, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return std::fflush(stream) == 0 ? status : 2;
}

// The platform named by -platform NAME (or --platform NAME, as Qt reads it) or else by
// QT_QPA_PLATFORM; empty for Qt's own choice.
std::string NamedPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return argv[i + 1];
    }
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return variable != nullptr ? variable : "";
}

bool VariableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether Qt would look for an X or Wayland display and find none named: started over ssh or
// from a script without one, Qt would end the program with an abort and a core dump instead of
// a message. Other platforms (offscreen, a frame buffer, VNC) need no display server.
bool DisplayMissing(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const std::string platform = NamedPlatform(argc, argv);
    const bool displayServer =
        platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
    if (!displayServer || VariableSet("DISPLAY") || VariableSet("WAYLAND_DISPLAY"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-display" || std::string_view(argv[i]) == "--display")
            return false;
    return true;
#else
    (void)argc;
    (void)argv;
    return false;
#endif
}

// Qt's own options, which QApplication takes out of the line before the program reads it. Without
// a display there is no QApplication, so they are taken out here: those with a value after them,
// those given as -name=value, and the flags. Either one dash or two, as Qt reads them.
QStringList WithoutQtOptions(int argc, char** argv) {
    static const QStringList withValue = {
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
        QStringLiteral("display"),         QStringLiteral("geometry"),
        QStringLiteral("style"),           QStringLiteral("stylesheet")};
    static const QStringList attached = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                         QStringLiteral("qmljsdebugger=")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount")};
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QStringLiteral("--")) {
            for (; i < argc; ++i)
                arguments.append(QString::fromLocal8Bit(argv[i]));
            break;
        }
        const QString name = argument.startsWith(QStringLiteral("--")) ? argument.mid(2)
                             : argument.startsWith(QLatin1Char('-'))   ? argument.mid(1)
                                                                       : QString();
        if (withValue.contains(name) && i + 1 < argc) {
            ++i;
            continue;
        }
        const auto startsName = [&name](const QString& prefix) { return name.startsWith(prefix); };
        if (flags.contains(name) || std::any_of(attached.begin(), attached.end(), startsName))
            continue;
        arguments.append(argument);
    }
    return arguments;
}

// Without a display the command line is still checked, so a script learns of a wrong switch
// before it learns there is no display.
int RefuseWithoutDisplay(int argc, char** argv) {
    const QString error = TWindowCommandLine::Parse(WithoutQtOptions(argc, argv)).Error;
    if (!error.isEmpty())
        return Print(stderr, TWindowCommandLine::UsageError(error), 2);
    return Print(stderr,
                 QStringLiteral("vantreldiff: there is no display to open the window on (DISPLAY "
                                "and WAYLAND_DISPLAY are not set); vantreldiff-cli compares files "
                                "in a terminal\n"),
                 2);
}

} // namespace

int RunProgram(int argc, char** argv) {
    // Asked from a terminal, perhaps without a display: answered before anything else runs.
    switch (TWindowCommandLine::EarlyAction(argc, argv)) {
    case TWindowCommandLine::TAction::Help:
        return Print(stdout, TWindowCommandLine::HelpText(), 0);
    case TWindowCommandLine::TAction::Version:
        return Print(stdout, TWindowCommandLine::VersionText(), 0);
    case TWindowCommandLine::TAction::Run:
        break;
    }
    if (DisplayMissing(argc, argv))
        return RefuseWithoutDisplay(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(ProductWord());
    // Qt has taken out its own options (-platform, -style, ...) by now.
    const QString error = TWindowCommandLine::Parse(QCoreApplication::arguments()).Error;
    if (!error.isEmpty())
        return Print(stderr, TWindowCommandLine::UsageError(error), 2);
    QApplication::setApplicationDisplayName(QStringLiteral("Vantrel Diff"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vantreldiff"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vantreldiff/vantreldiff.svg")));

    // Help before any window; it outlives the main window, which is freed before the application
    // object, saving its geometry as it goes.
    const THelpSystem help;
    auto window = std::make_unique<Tform_diffmain>();
    // Created hidden right after the window, so it reads the recent files now; freed with the
    // window.
    auto* wizard = new Tform_startup(window.get());
    ConnectOpenFiles(*window, *wizard);
    window->show();
    return QApplication::exec();
}
