/*
 * Binds the tool to a PDF module loaded at run time. The module's entry function is looked up once
 * per process and returns a function table. The constructor reads the stored settings through that
 * table, Write passes them with the comparison to the module, and the destructor frees them. Texts
 * from the module come back through the Collect callback, which copies them into a std::string.
 */
#include "TPdfModule.h"

#include "ModuleLoader.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace {

const TPdfModuleApi* Api() {
    static std::once_flag once;
    static const TPdfModuleApi* api = nullptr;
    // The load happens once even when several TPdfModule objects are made, and a failed load
    // leaves nullptr for every later call as well.
    std::call_once(once, [] {
        const auto entry = reinterpret_cast<TPdfModuleEntry>(LoadModuleEntry(
            VANTREL_PDF_MODULE_FILE, VANTREL_PDF_MODULE_BUILD_DIR, VANTREL_PDF_MODULE_ENTRY));
        if (entry != nullptr)
            api = entry();
    });
    return api;
}

void Collect(void* context, const char* text, std::size_t length) {
    static_cast<std::string*>(context)->assign(text, length);
}

} // namespace

TPdfModule::TPdfModule(TKELFileDiff& diff) : FApi(Api()) {
    if (FApi == nullptr)
        throw std::runtime_error(
            "PDF reports cannot be written: the PDF module (" VANTREL_PDF_MODULE_FILE
            ") is not installed");
    // On failure the module's message has been collected into FWarning before the exception
    // carries it.
    FStored = FApi->LoadSettings(&diff, Collect, &FWarning);
    if (FStored == nullptr)
        throw std::runtime_error(FWarning);
}

TPdfModule::~TPdfModule() {
    FApi->Free(FStored);
}

bool TPdfModule::Write(const TKELFileDiff& diff, const TCliOptions& options,
                       TPdfModuleStopRequested stop) const {
    std::string message;
    switch (FApi->Write(FStored, &diff, &options, stop, Collect, &message)) {
    case PdfModuleDone:
        return true;
    case PdfModuleInterrupted:
        return false;
    // Any status other than done or interrupted counts as a failure and throws the collected
    // message.
    default:
        throw std::runtime_error(message);
    }
}
