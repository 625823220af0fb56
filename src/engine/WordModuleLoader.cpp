// Loads the Word module on first use and forwards conversions to it.
#include "WordConversion.h"

#include "EngineError.h"
#include "ModuleLoader.h"
#include "WordModule.h"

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

} // namespace

std::string ConvertWordDocument(const std::string& name, std::int32_t wrapColumn) {
    const TWordModuleConvert convert = Module();
    if (convert == nullptr)
        throw TEngineError("Word documents cannot be read: the Word module (" +
                           std::string(ModuleFile) + ") is not installed");
    std::string text;
    switch (convert(name.c_str(), wrapColumn, Collect, &text)) {
    case WordModuleConverted:
        return text;
    case WordModuleFileError:
        throw TFileError(text);
    default:
        throw TEngineError(text);
    }
}
