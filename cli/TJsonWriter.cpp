/*
 * Serialises a comparison result as JSON. WriteResult writes the flags and then nine result lists
 * through WriteList, which writes one row per line and hands each line's text to WriteString.
 * WriteString chooses a table of bytes that need treatment, depending on whether the text is valid
 * UTF-8. It copies runs of ordinary bytes in one piece and escapes or re-encodes only the special
 * bytes. All output goes to the shared TOutputBuffer.
 */
#include "TJsonWriter.h"

#include "TKELFileDiff.h"
#include "TResultList.h"
#include "TUtf8.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Bytes that cannot stand in a JSON string as they are: quote, backslash and control characters;
// in the Latin-1 case also every byte from 0x80 up.
struct TSpecialBytes {
    bool Utf8[256] = {};
    bool Latin1[256] = {};
    // The constructor is constexpr, so both tables are filled at compile time.
    constexpr TSpecialBytes() {
        for (int c = 0; c < 256; ++c) {
            Utf8[c] = c < 0x20 || c == '"' || c == '\\';
            Latin1[c] = Utf8[c] || c >= 0x80;
        }
    }
};
constexpr TSpecialBytes SpecialBytes;

} // namespace

bool TJsonWriter::IsValidUtf8(std::string_view bytes) {
    return TUtf8::IsValid(bytes);
}

void TJsonWriter::WriteEscapedByte(unsigned char c) {
    switch (c) {
    case '"':
        FOut.Put("\\\"");
        return;
    case '\\':
        FOut.Put("\\\\");
        return;
    case '\b':
        FOut.Put("\\b");
        return;
    case '\f':
        FOut.Put("\\f");
        return;
    case '\n':
        FOut.Put("\\n");
        return;
    case '\r':
        FOut.Put("\\r");
        return;
    case '\t':
        FOut.Put("\\t");
        return;
    default:
        break;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    const char escape[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xF]};
    FOut.Put(std::string_view(escape, sizeof escape));
}

bool TJsonWriter::WriteString(std::string_view bytes) {
    FOut.Put('"');
    const bool utf8 = IsValidUtf8(bytes);
    const bool* special = utf8 ? SpecialBytes.Utf8 : SpecialBytes.Latin1;
    std::size_t plain = 0; // start of the stretch that can be copied as it is
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (!special[c])
            continue;
        // Each special byte first writes out the plain run before it, so a string with no special
        // byte costs a single Put after the loop.
        FOut.Put(bytes.substr(plain, i - plain));
        plain = i + 1;
        // A Latin-1 byte is re-encoded as two UTF-8 bytes: 0xE9 becomes 0xC0|3 = 0xC3 and
        // 0x80|0x29 = 0xA9.
        if (c >= 0x80) {
            FOut.Put(static_cast<char>(0xC0 | (c >> 6)));
            FOut.Put(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            WriteEscapedByte(c);
        }
    }
    FOut.Put(bytes.substr(plain));
    FOut.Put('"');
    return utf8;
}

void TJsonWriter::WriteList(std::string_view name, const TResultList& list, bool last) {
    FOut.Put('"');
    FOut.Put(name);
    FOut.Put("\":[");
    // Declared outside the loop, so one string serves every Text call.
    std::string scratch;
    const std::int32_t count = list.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const TLineInfo info = list.Info(i);
        // Each row starts on its own line, and only rows after the first are preceded by a comma.
        FOut.Put(i == 0 ? "\n[" : ",\n[");
        const bool utf8 = WriteString(list.Text(i, scratch));
        FOut.Put(",\"");
        FOut.Put(LineKindName(info.Kind));
        FOut.Put("\",");
        FOut.PutNumber(info.Block);
        FOut.Put(',');
        FOut.PutNumber(info.LineNo);
        FOut.Put(',');
        FOut.PutNumber(info.LineNo2);
        // The sixth element appears only on rows whose text was written as Latin-1.
        FOut.Put(utf8 ? "]" : ",\"latin1\"]");
    }
    // An empty list stays on one line as "[]".
    FOut.Put(count == 0 ? "]" : "\n]");
    FOut.Put(last ? "\n" : ",\n");
}

void TJsonWriter::WriteResult(const TKELFileDiff& diff) {
    FOut.Put("{\"format\":");
    FOut.PutNumber(Format);
    FOut.Put(",\"binary\":");
    FOut.Put(diff.BinaryResult() ? "true" : "false");
    FOut.Put(",\"wordConverted\":");
    FOut.Put(diff.WordDocumentsConverted() ? "true" : "false");
    FOut.Put(",\"lists\":{\n");
    WriteList("Diff", diff.Diff(), false);
    WriteList("DiffContext", diff.DiffContext(), false);
    WriteList("DiffOnly", diff.DiffOnly(), false);
    WriteList("Diff1", diff.Diff1(), false);
    WriteList("Diff2", diff.Diff2(), false);
    WriteList("Diff1Context", diff.Diff1Context(), false);
    WriteList("Diff2Context", diff.Diff2Context(), false);
    WriteList("Diff1Only", diff.Diff1Only(), false);
    // Only the last list is written without a trailing comma, which keeps the object valid JSON.
    WriteList("Diff2Only", diff.Diff2Only(), true);
    FOut.Put("}}\n");
}
