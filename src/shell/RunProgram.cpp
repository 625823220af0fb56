#include "RunProgram.h"

#include "OpenFilesWiring.h"
#include "THelpSystem.h"
#include "TVersionInfo.h"
#include "TWindowCommandLine.h"
#include "Tform_diffmain.h"
#include "Tform_startup.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

int Print(std::FILE* stream, const QString& text, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return std::fflush(stream) == 0 ? status : 2;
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
