#pragma once

// The program: the application object, the main window, the message loop. Returns the exit code
// when the main window has closed.
int RunProgram(int argc, char** argv);
