// Loads the Word module on first use and forwards conversions to it.
#include "WordConversion.h"

#include "EngineError.h"
#include "ModuleLoader.h"
#include "WordModule.h"

#include <exception>
#include <mutex>
#include <string>

namespace {

constexpr const char* ModuleFile = "libvantrel_word.so";

TWordModuleConvert LoadModule() {
    return reinterpret_cast<TWordModuleConvert>(
        LoadModuleEntry(ModuleFile, VANTREL_WORD_MODULE_BUILD_DIR, VANTREL_WORD_MODULE_ENTRY));
}

TWordModuleConvert Module() {
    static std::once_flag once;
    static TWordModuleConvert convert = nullptr;
    std::call_once(once, [] { convert = LoadModule(); });
    return convert;
}

void Collect(void* context, const char* text, std::size_t length) {
    static_cast<std::string*>(context)->assign(text, length);
}

// The caller's keep-going callback behind the module's C boundary. An exception it throws cannot
// cross that boundary: it is kept, the conversion told to stop, and it is thrown again here.
struct TKeepGoingContext {
    const std::function<bool()>* KeepGoing;
    std::exception_ptr Thrown;
};

int AskKeepGoing(void* context) {
    auto* asked = static_cast<TKeepGoingContext*>(context);
    try {
        return (*asked->KeepGoing)() ? 1 : 0;
    } catch (...) {
        asked->Thrown = std::current_exception();
        return 0;
    }
}

} // namespace

std::optional<std::string> ConvertWordDocument(const std::string& name, std::int32_t wrapColumn,
                                               const std::function<bool()>& keepGoing) {
    const TWordModuleConvert convert = Module();
    if (convert == nullptr)
        throw TEngineError("Word documents cannot be read: the Word module (" +
                           std::string(ModuleFile) + ") is not installed");
    std::string text;
    TKeepGoingContext asked{&keepGoing, nullptr};
    const int result = convert(name.c_str(), wrapColumn, keepGoing ? AskKeepGoing : nullptr, &asked,
                               Collect, &text);
    if (asked.Thrown)
        std::rethrow_exception(asked.Thrown);
    switch (result) {
    case WordModuleConverted:
        return text;
    case WordModuleCancelled:
        return std::nullopt;
    case WordModuleFileError:
        throw TFileError(text);
    default:
        throw TEngineError(text);
    }
}
