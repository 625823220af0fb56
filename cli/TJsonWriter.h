#pragma once

#include "TOutputBuffer.h"

#include <string_view>

class TKELFileDiff;
class TResultList;

// Writes a comparison as one JSON object:
//   {"binary": bool, "wordConverted": bool, "lists": {"Diff": [...], ... "Diff2Only": [...]}}
// with every list an array of [text, kind, block, lineNo, lineNo2]. Scripts rely on this format;
// change it only by adding members.
class TJsonWriter {
public:
    explicit TJsonWriter(TOutputBuffer& out) : FOut(out) {}

    void WriteResult(const TKELFileDiff& diff);

    // A line's bytes as a JSON string: as UTF-8 when they are valid UTF-8, otherwise each byte as
    // the character of the same code (Latin-1), so that no byte is lost or replaced.
    void WriteString(std::string_view bytes);
    static bool IsValidUtf8(std::string_view bytes);

private:
    void WriteList(std::string_view name, const TResultList& list, bool last);
    void WriteEscapedByte(unsigned char c);

    TOutputBuffer& FOut;
};
