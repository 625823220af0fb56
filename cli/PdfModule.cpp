// The PDF module's entry point: the window's stored options and the printed report, with their
// exceptions turned into a result code and a message for the tool.
#include "PdfModule.h"

#include "TPdfReport.h"

#include "SettingsStore.h"
#include "TKELFileDiff.h"
#include "TRegIniError.h"

#include <exception>
#include <memory>
#include <string>

namespace {

struct TStoredReportSettings {
    TViewChoices Choices;
    TViewSettings Settings;
};

void Deliver(TPdfModuleDeliver deliver, void* context, const std::exception& e) {
    const std::string message = e.what();
    deliver(context, message.data(), message.size());
}

void* LoadReportSettings(TKELFileDiff* diff, TPdfModuleDeliver deliver, void* context) {
    try {
        auto stored = std::make_unique<TStoredReportSettings>();
        try {
            LoadSettings(stored->Choices, *diff, stored->Settings);
        } catch (const TRegIniError& e) {
            // The stored options only shape the report's look: a settings file that cannot be
            // read is said in one line, and the report is printed with the defaults.
            const std::string warning = std::string(e.what()) + "; the default options are used";
            deliver(context, warning.data(), warning.size());
            *stored = TStoredReportSettings{};
        }
        return stored.release(); // owned by the tool's handle, returned through FreeReportSettings
    } catch (const std::exception& e) {
        Deliver(deliver, context, e);
        return nullptr;
    }
}

int WriteReport(const void* stored, const TKELFileDiff* diff, const TCliOptions* options,
                TPdfModuleStopRequested stop, TPdfModuleDeliver deliver, void* context) {
    const auto& settings = *static_cast<const TStoredReportSettings*>(stored);
    try {
        WritePdfReport(*diff, *options, settings.Choices, settings.Settings,
                       [stop] { return stop() != 0; });
        return PdfModuleDone;
    } catch (const TPdfInterrupted&) {
        return PdfModuleInterrupted;
    } catch (const std::exception& e) {
        Deliver(deliver, context, e);
        return PdfModuleError;
    }
}

void FreeReportSettings(void* stored) {
    std::unique_ptr<TStoredReportSettings>(static_cast<TStoredReportSettings*>(stored));
}

constexpr TPdfModuleApi Api{LoadReportSettings, WriteReport, FreeReportSettings};

} // namespace

extern "C" __attribute__((visibility("default"))) const TPdfModuleApi* vantrel_pdf_module() {
    return &Api;
}
