/*
 * Gathers output in a fixed-size array and hands it to fwrite when the array is full, on Flush, on
 * Finish and at destruction. Text longer than the free space goes through PutLarge, which empties
 * the buffer first and writes text bigger than the whole buffer directly. After the first failed
 * write, later data is dropped and the error is kept for Finish and Error.
 */
#include "TOutputBuffer.h"

#include <cerrno>
#include <charconv>

TOutputBuffer::TOutputBuffer(std::FILE* stream, std::size_t capacity)
    : FStream(stream), FCapacity(capacity < 64 ? 64 : capacity),
      FData(std::make_unique_for_overwrite<char[]>(FCapacity)) {}

TOutputBuffer::~TOutputBuffer() {
    Flush();
}

void TOutputBuffer::PutLarge(std::string_view text) {
    Flush();
    // After the flush the whole capacity is free, so text that fits is buffered; larger text goes
    // straight to the stream, and the byte order is kept.
    if (text.size() <= FCapacity) {
        Put(text);
        return;
    }
    if (!FFailed && std::fwrite(text.data(), 1, text.size(), FStream) != text.size())
        Fail();
}

void TOutputBuffer::PutRepeated(char c, std::size_t count) {
    while (count > 0) {
        if (FUsed == FCapacity)
            Flush();
        // n is the smaller of the remaining count and the free room; for example, with capacity
        // 64, 60 bytes used and count 10, 4 bytes are written, then the buffer is flushed, then 6
        // more are written.
        const std::size_t n = count < FCapacity - FUsed ? count : FCapacity - FUsed;
        for (std::size_t i = 0; i < n; ++i)
            FData[FUsed + i] = c;
        FUsed += n;
        count -= n;
    }
}

void TOutputBuffer::PutNumber(std::int64_t value, std::size_t width) {
    char digits[24];
    // 24 chars hold any int64, which needs at most 20 with its sign, so to_chars cannot run out of
    // room.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<std::size_t>(result.ptr - digits);
    if (width > length)
        PutRepeated(' ', width - length);
    Put(std::string_view(digits, length));
}

void TOutputBuffer::Flush() {
    if (FUsed == 0)
        return;
    // After a failure the rest is dropped: the caller learns of it from Finish().
    if (!FFailed && std::fwrite(FData.get(), 1, FUsed, FStream) != FUsed)
        Fail();
    FUsed = 0;
}

bool TOutputBuffer::Finish() {
    Flush();
    if (!FFailed && (std::fflush(FStream) != 0 || std::ferror(FStream) != 0))
        Fail();
    return !FFailed;
}

void TOutputBuffer::Fail() {
    FFailed = true;
    // fwrite may fail without setting errno; EIO then keeps Error non-zero after any failure.
    FError = errno != 0 ? errno : EIO;
}
