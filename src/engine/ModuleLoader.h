#pragma once

#include <string>

// Finds a module of this program (a shared library loaded with dlopen) and returns the address of
// its entry point, or nullptr when no readable module offers it. The module is looked for beside
// the program, in the installed library folder (<prefix>/<libdir>/vantreldiff), and in buildFolder,
// but there only for a program that itself runs from the build tree, so that an installed program
// never loads code from a folder it does not own. A module found stays loaded for the life of the
// process.
void* LoadModuleEntry(const std::string& file, const std::string& buildFolder, const char* entry);
