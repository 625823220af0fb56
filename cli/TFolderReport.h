#pragma once

#include "TCompareOptions.h"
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
    bool NewFile = false;     // diff -N: a file found on one side only is compared with nothing
    // What the header line before a pair names ahead of the pair's two names (without Brief): the
    // command that shows the pair alone, or for a patch the diff command that writes the same.
    std::string PairCommand = "vantreldiff-cli";
    // Text files equal under these count as the same.
    TCompareOptions Compare;
};

// A pair of files inside the two folders whose bytes differ. With NewFile, a side missing from
// its folder reads as empty.
struct TFolderPair {
    std::string Name1;
    std::string Name2;
    bool Missing1 = false;
    bool Missing2 = false;
    std::string Header; // the line that goes before the pair when it shows any difference
};

// Prints one pair in the chosen view and returns that comparison's exit status.
using TPairPrinter = std::function<int(const TFolderPair& pair)>;

// Compares two folders and prints what diff -r prints for them: "Only in D: name", "Files X and
// Y differ" (or, without Brief, the pair in the chosen view after its header line), "File X is a
// ... while file Y is a ...", "Symbolic links X and Y differ", "Common subdirectories: X and Y"
// when not recursive, and an error line on stderr for what cannot be read. Returns the exit status:
// 0 all the same, 1 something differs, 2 trouble, 130 interrupted.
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
