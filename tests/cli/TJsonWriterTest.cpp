/*
 * Checks TJsonWriter::WriteString against a table of byte strings and the exact JSON text expected
 * for each. Every row becomes one parameterised test named after the row. Encoded captures the
 * writer's output through open_memstream.
 */
#include "TJsonWriter.h"

#include "TOutputBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// What WriteString makes of bytes, captured through a memory stream.
std::string Encoded(std::string_view bytes) {
    // open_memstream fills data and size only on flush or close, so they are read after fclose.
    // Finish runs before the TOutputBuffer goes away, and the caller frees data.
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&data, &size);
    {
        TOutputBuffer out(stream);
        TJsonWriter(out).WriteString(bytes);
        out.Finish();
    }
    std::fclose(stream);
    std::string result(data, size);
    std::free(data);
    return result;
}

struct TStringCase {
    std::string Name;
    std::string Bytes;
    std::string Json;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const TStringCase& c, std::ostream* os) {
    *os << c.Name;
}

class TJsonString : public testing::TestWithParam<TStringCase> {};

TEST_P(TJsonString, EncodesTheLineBytes) {
    EXPECT_EQ(Encoded(GetParam().Bytes), GetParam().Json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TJsonString,
    testing::Values(
        TStringCase{"Empty", "", R"("")"},
        TStringCase{"Plain", "int main() {", R"("int main() {")"},
        TStringCase{"QuoteAndBackslash", R"(say "a\b")", R"("say \"a\\b\"")"},
        TStringCase{"NamedControls", "\t\b\f\r\n", R"("\t\b\f\r\n")"},
        TStringCase{"OtherControlsAsUnicodeEscapes", std::string("\x01\x1f\0x", 4),
                    R"("\u0001\u001f\u0000x")"},
        TStringCase{"DeleteStaysAsItIs", "\x7f", "\"\x7f\""},
        TStringCase{"ValidUtf8AsItIs", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                    "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        // Not UTF-8: every byte becomes the character of the same code.
        TStringCase{"Latin1Byte", "caf\xe9", "\"caf\xc3\xa9\""},
        TStringCase{"Latin1WithEscapes", "\xff\"\t", "\"\xc3\xbf\\\"\\t\""},
        TStringCase{"TruncatedSequence", "\xe2\x82", "\"\xc3\xa2\xc2\x82\""},
        TStringCase{"OverlongSlash", "\xc0\xaf", "\"\xc3\x80\xc2\xaf\""},
        TStringCase{"Surrogate", "\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xc2\x80\""},
        TStringCase{"AboveUnicode", "\xf4\x90\x80\x80", "\"\xc3\xb4\xc2\x90\xc2\x80\xc2\x80\""},
        // Long ASCII prefixes take the fast path; the bad byte at the end must still count.
        TStringCase{"BadByteAfterLongAscii", "abcdefghijklmnop\x80",
                    "\"abcdefghijklmnop\xc2\x80\""}),
    [](const testing::TestParamInfo<TStringCase>& p) { return p.param.Name; });

} // namespace
