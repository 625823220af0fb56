#pragma once

#include "DiffTypes.h"

#include <QString>

// The start-up decisions of the program, apart from the window that carries them out.
class TProgramStart {
public:
    // What the command line asks for: up to two file names, the labels shown for them instead of
    // their paths (empty for none) and the comparison mode.
    struct TRequest {
        QString Name1;
        QString Name2;
        QString Label1;
        QString Label2;
        TDiffMode Mode = TDiffMode::dmAuto;
    };

    // Names and switches of the current command line; "-b" wins over "-t", and without either the
    // mode stays as it was.
    static TRequest ReadCommandLine(TDiffMode currentMode);

    static QString BetaWarning();
};
