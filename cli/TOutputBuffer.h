#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

// Collects output in a large buffer and hands it to a stdio stream in big pieces, so that printing
// a million short lines costs a few hundred writes instead of a million. Write errors are
// remembered and reported by Finish().
class TOutputBuffer {
public:
    explicit TOutputBuffer(std::FILE* stream, std::size_t capacity = 1 << 20);
    ~TOutputBuffer();
    TOutputBuffer(const TOutputBuffer&) = delete;
    TOutputBuffer& operator=(const TOutputBuffer&) = delete;

    void Put(std::string_view text) {
        if (text.size() > FCapacity - FUsed) {
            PutLarge(text);
            return;
        }
        text.copy(FData.get() + FUsed, text.size());
        FUsed += text.size();
    }
    void Put(char c) {
        if (FUsed == FCapacity)
            Flush();
        FData[FUsed++] = c;
    }
    void PutRepeated(char c, std::size_t count);
    // Decimal, right-aligned in width columns (no padding when width is 0).
    void PutNumber(std::int64_t value, std::size_t width = 0);

    void Flush();
    // Flushes the buffer and the stream; false when any write failed.
    bool Finish();
    // The errno of the first failed write, 0 when none failed.
    int Error() const { return FError; }

private:
    void PutLarge(std::string_view text);
    void Fail();

    std::FILE* FStream;
    std::size_t FCapacity;
    std::unique_ptr<char[]> FData;
    std::size_t FUsed = 0;
    bool FFailed = false;
    int FError = 0;
};
