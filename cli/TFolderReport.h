#pragma once

#include "TFolderCompare.h"
#include "TOutputBuffer.h"

#include <functional>
#include <string>

// What the command line asks of a comparison of two folders.
struct TFolderReportRequest {
    std::string Root1;
    std::string Root2;
    bool Recursive = false;
    bool Brief = false;       // diff -q: one line per difference
    bool Json = false;        // one JSON object listing every entry
    bool FollowLinks = false; // compare what links lead to instead of their texts
};

// Prints one differing pair of files in the chosen view and returns that comparison's exit status.
using TPairPrinter = std::function<int(const std::string& name1, const std::string& name2)>;

// Compares two folders and prints what diff -r prints for them: "Only in D: name", "Files X and
// Y differ" (or, without Brief, a header line and the pair in the chosen view), "File X is a ...
// while file Y is a ...", "Symbolic links X and Y differ", "Common subdirectories: X and Y" when
// not recursive, and an error line on stderr for what cannot be read. Returns the exit status: 0
// all the same, 1 something differs, 2 trouble, 130 interrupted.
int ReportFolders(const TFolderReportRequest& request, TOutputBuffer& out,
                  const TPairPrinter& printPair);

// The two operands of a folder comparison: the folder's own path and the other's. With a folder
// and a file, diff's rule applies: the file is compared with the file of its name in the folder.
struct TOperandPair {
    std::string Name1;
    std::string Name2;
    bool Folders = false;
};
TOperandPair ResolveOperands(const std::string& name1, const std::string& name2);
