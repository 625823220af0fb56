/*
 * Writes two inputs into a temporary folder and runs the real TKELFileDiff on them. Each compare
 * sets the mode and context lines before CompareFiles. A failed write or a comparison that does
 * not complete throws, so a test stops instead of checking lists left from an earlier compare.
 */
#include "ComparedPair.h"

#include <fstream>
#include <stdexcept>

// Reusing a name overwrites that file, so repeated compares in one test reuse one.txt and two.txt.
std::string TComparedPair::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = FFolder.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // The stream state is checked after writing, so this catches a file that could not be opened
    // as well as a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

void TComparedPair::Compare(const std::vector<std::string>& lines1,
                            const std::vector<std::string>& lines2, int contextLines) {
    // Every line gets a line feed, the last one included, so {"a", "b"} becomes "a\nb\n".
    const auto join = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    };
    FDiff.SetDiffMode(TDiffMode::dmText);
    FDiff.SetContextLines(contextLines);
    if (!FDiff.CompareFiles(Write("one.txt", join(lines1)), Write("two.txt", join(lines2))))
        throw std::runtime_error("comparison did not complete");
}

void TComparedPair::CompareBinary(const std::string& bytes1, const std::string& bytes2,
                                  int dumpWidth) {
    FDiff.SetDiffMode(TDiffMode::dmBinary);
    FDiff.SetBinaryDumpWidth(dumpWidth);
    // Binary compares always use one context line, whatever was set before.
    FDiff.SetContextLines(1);
    if (!FDiff.CompareFiles(Write("one.bin", bytes1), Write("two.bin", bytes2)))
        throw std::runtime_error("comparison did not complete");
}

std::vector<std::string> TComparedPair::NumberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}
