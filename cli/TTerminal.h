#pragma once

#include "TCliOptions.h"

// What the tool needs to know about the terminal it writes to.
class TTerminal {
public:
    // Columns for the side-by-side view: $COLUMNS when it holds a positive number, else the width
    // of the terminal on fd, else 80.
    static int Columns(int fd);
    // Whether rows are coloured: always, never, or (auto) only when fd is a terminal that can show
    // colours and the user has not asked for none through NO_COLOR.
    static bool UseColour(TColourChoice choice, int fd);
};
