// Wraps arbitrary text at a column taken from the first byte and checks that no character other
// than the dropped break characters is lost.
#include "WordWrap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Kept(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '-' && c != '\r' && c != '\n')
            kept += c;
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::int32_t column = data[0] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string wrapped = CollapseDoubleBreaks(WrapText(text, column));
    // Malformed UTF-8 is replaced, so compare only valid ASCII input.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return 0;
    if (Kept(wrapped) != Kept(text))
        std::abort();
    return 0;
}
