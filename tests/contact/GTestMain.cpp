// Entry point of the support-contact tests: a QApplication on the offscreen platform, with its own
// configuration and temporary folders for the whole run so nothing reaches the real profile.
#include "ContactTestHelpers.h"
#include "TKELEmail.h"
#include "TScreenShotFile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir config;
    const TScopedEnvironment configHome("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    EndComposerHandOffs();
    RemoveKeptFiles();
    return result;
}
