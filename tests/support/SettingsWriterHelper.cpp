// Helper process for the concurrent-writers test: writes count values named <prefix>0, <prefix>1,
// ... into one section, each through its own settings file as the program does for one task. Usage:
// vantrel_settings_writer <key path> <section> <prefix> <count>
#include "TKELRegIniFile.h"
#include "TRegIniError.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: vantrel_settings_writer KEY SECTION PREFIX COUNT\n", stderr);
        return 2;
    }
    const int count = arguments.at(4).toInt();
    try {
        for (int i = 0; i < count; ++i) {
            TKELRegIniFile ini(arguments.at(1));
            ini.WriteInteger(arguments.at(2), arguments.at(3) + QString::number(i), i);
        }
    } catch (const TRegIniError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
