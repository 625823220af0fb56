#pragma once

#include "TOutputBuffer.h"

#include <string_view>

class TKELFileDiff;
class TResultList;

// Writes a comparison as one JSON object:
//   {"format": 1, "binary": bool, "wordConverted": bool, "lists": {"Diff": [...], ...}}
// with every list an array of [text, kind, block, lineNo, lineNo2], and a sixth element "latin1"
// on the rows whose text is not UTF-8 (so that a reader can tell "caf\xe9" from "café"). Scripts
// rely on this format; change it only by adding members, and raise "format" when a reader would
// misread the change.
class TJsonWriter {
public:
    explicit TJsonWriter(TOutputBuffer& out) : FOut(out) {}

    void WriteResult(const TKELFileDiff& diff);

    // A line's bytes as a JSON string: as UTF-8 when they are valid UTF-8, otherwise each byte as
    // the character of the same code (Latin-1), so that no byte is lost or replaced.
    // Returns false when the bytes were written as Latin-1.
    bool WriteString(std::string_view bytes);
    static bool IsValidUtf8(std::string_view bytes);

private:
    void WriteList(std::string_view name, const TResultList& list, bool last);
    void WriteEscapedByte(unsigned char c);

    static constexpr int Format = 1;

    TOutputBuffer& FOut;
};
