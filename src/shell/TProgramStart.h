#pragma once

#include "DiffTypes.h"

#include <QString>

// The start-up decisions of the program, apart from the window that carries them out.
class TProgramStart {
public:
    // What the command line asks for: up to two file names and the comparison mode.
    struct TRequest {
        QString Name1;
        QString Name2;
        TDiffMode Mode = TDiffMode::dmAuto;
    };

    // The help file: "help/vantreldiff.chm" in the program's folder when that file exists,
    // otherwise "vantreldiff.chm" there.
    static QString HelpFileName(const QString& programFolder);

    // Names and switches of the current command line; "-b" wins over "-t", and without either the
    // mode stays as it was.
    static TRequest ReadCommandLine(TDiffMode currentMode);

    // The settings key of the product, where the last-run version is kept.
    static QString ProductKey();
    // Records this version as the last one run and tells which help page greets the user:
    // 1 on the first start for this user, 6 on the first start of a new version, 0 otherwise.
    static int RecordLastRun();

    static QString BetaWarning();
};
