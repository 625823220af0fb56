#pragma once

#include "TOutputBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TKELFileDiff;

// One side of a unified diff: the name on its "---" or "+++" line, with the time when it has one,
// and the file's bytes as they are, line ends included.
struct TUnifiedSide {
    std::string Header; // "name\ttime", or a label alone
    std::string_view Bytes;
};

// Writes a comparison in the standard unified format, which patch and git apply take. The hunks
// come from the comparison's side lists, so they show the same edit runs as every other view; the
// lines themselves are the files' own bytes, line ends included, so that applying the output to
// file 1 gives file 2 byte for byte. Lines the comparison counts as equal but whose bytes differ (a
// CR LF against an LF, text after a Ctrl-Z) become a change of their own, unless ignore options
// made them equal: then, as with diff -w and the like, they are context from file 1.
class TUnifiedWriter {
public:
    TUnifiedWriter(TOutputBuffer& out, std::int32_t context) : FOut(out), FContext(context) {}

    // A line written before the file names, only when anything is written: the header line of a
    // pair from two folders.
    void SetPreamble(std::string line) { FPreamble = std::move(line); }

    // Writes nothing when the files' bytes are the same; returns whether anything was written.
    bool Write(const TKELFileDiff& diff, const TUnifiedSide& side1, const TUnifiedSide& side2);

    // The modification time as diff writes it: "2026-12-13 22:30:01.123456789 +0000".
    static std::string TimeText(std::int64_t seconds, std::int64_t nanoseconds);

    // A file name as diff writes it on a "---" or "+++" line: as it is when it holds only printable
    // ASCII other than a space, a quote or a backslash (DEL included, as diff leaves it); otherwise
    // in double quotes with C escapes, which patch and git apply read back, so that a tab or a line
    // feed cannot end the name early.
    static std::string QuotedName(std::string_view name);

private:
    enum class TOp : std::uint8_t { Equal, Delete, Insert };
    // One line of the script; Equal steps pair a line of file 1 with one of file 2.
    struct TStep {
        TOp Op;
        std::int32_t Line1;   // 0-based line of file 1 (Equal, Delete)
        std::int32_t Line2;   // 0-based line of file 2 (Equal, Insert)
        bool Ignored = false; // a change -B lets pass: printed inside a hunk, never starts one
    };

    std::vector<TStep> Steps(const TKELFileDiff& diff) const;
    void WriteHunk(const std::vector<TStep>& steps, std::size_t from, std::size_t to);
    void WriteLine(char prefix, std::string_view line);

    TOutputBuffer& FOut;
    std::int32_t FContext;
    std::string FPreamble;
    std::vector<std::string_view> FLines1, FLines2;
};
