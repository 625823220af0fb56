#pragma once

#include "PdfModule.h"

#include <string>

// The tool's side of the PDF module: loads libvantrel_pdf.so when a report is asked for, and keeps
// the stored options it read until the report is written. Throws std::runtime_error when the module
// is missing or reports a failure.
class TPdfModule {
public:
    // Loads the module and reads the window's stored options, the comparison ones into diff; call
    // it before the command line's comparison options are applied, so that they go over these.
    explicit TPdfModule(TKELFileDiff& diff);
    ~TPdfModule();
    TPdfModule(const TPdfModule&) = delete;
    TPdfModule& operator=(const TPdfModule&) = delete;

    // Prints the completed comparison to options.PdfFile. Returns false when stop() asked for the
    // report to end between two pages; the file is then left as it was.
    bool Write(const TKELFileDiff& diff, const TCliOptions& options,
               TPdfModuleStopRequested stop) const;

    // What went wrong reading the stored options, when the defaults are used instead; or empty.
    const std::string& Warning() const { return FWarning; }

private:
    const TPdfModuleApi* FApi = nullptr;
    void* FStored = nullptr;
    std::string FWarning;
};
