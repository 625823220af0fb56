#pragma once

#include "TKELFileDiff.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

// Two files written to a temporary folder and compared by a real TKELFileDiff, so the viewer is
// tested on the lists the program would show.
class TComparedPair {
public:
    TComparedPair() = default;

    // Compares text files made of these lines (each ended by a line feed).
    void Compare(const std::vector<std::string>& lines1, const std::vector<std::string>& lines2,
                 int contextLines = 5);
    // Compares these bytes as binary files.
    void CompareBinary(const std::string& bytes1, const std::string& bytes2, int dumpWidth = 16);

    TKELFileDiff& Diff() { return FDiff; }

    // Lines "line 1" to "line n".
    static std::vector<std::string> NumberedLines(int n);

private:
    std::string Write(const std::string& name, const std::string& bytes) const;

    QTemporaryDir FFolder;
    TKELFileDiff FDiff;
};
