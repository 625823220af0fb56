#include "RunProgram.h"

#include "OpenFilesWiring.h"
#include "THelpSystem.h"
#include "TVersionInfo.h"
#include "Tform_diffmain.h"
#include "Tform_startup.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int RunProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(ProductWord());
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
