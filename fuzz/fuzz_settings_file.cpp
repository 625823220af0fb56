// Fuzzes the reader of the settings files. Besides surviving any bytes, what it reads must come
// back unchanged when written out and read again: a rewrite of a settings file (the program
// saves after every change) must never alter a value it did not touch.
#include "TIniFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TIniText first = ParseIniText(text);
    const TIniText second = ParseIniText(IniTextOf(first.Values));
    if (second.Damaged || second.Values != first.Values)
        std::abort();
    return 0;
}
