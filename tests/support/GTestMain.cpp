// Entry point of the support library's GoogleTest suite: a QApplication on the offscreen platform
// (palette, override cursor) and a private configuration folder for the whole run.
#include "TTempConfigFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TTempConfigFolder config; // fixtures make their own; this guards everything else
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
