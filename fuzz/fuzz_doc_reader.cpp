// Feeds arbitrary bytes to the binary Word reader: it must either read them or throw its error.
#include "EngineError.h"
#include "TMSWordDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMSWordDocument document;
    // A lower bound on the text keeps every run short while still reaching the bound's error
    // path; the keep-going question is asked as in a comparison.
    document.SetMaxTextSize(std::size_t{16} << 20);
    document.SetKeepGoing([] { return true; });
    document.SetFileName("fuzz.doc");
    try {
        document.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const TEngineError&) {
    }
    return 0;
}
