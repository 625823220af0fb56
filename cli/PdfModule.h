#pragma once

#include <cstddef>

struct TCliOptions;
class TKELFileDiff;

// The boundary between the command-line tool and its PDF module, libvantrel_pdf.so, which holds
// the Qt printing code so that the tool itself starts without Qt. Both sides are built from the
// same tree, so objects pass by pointer; exceptions do not cross: a failure comes back as a result
// code with its message passed to deliver.
extern "C" {
enum TPdfModuleResult { PdfModuleDone = 0, PdfModuleInterrupted = 1, PdfModuleError = 2 };
typedef void (*TPdfModuleDeliver)(void* context, const char* text, std::size_t length);
// Asked between pages; nonzero stops the report and leaves the file as it was.
typedef int (*TPdfModuleStopRequested)();

struct TPdfModuleApi {
    // Reads the window's stored options: the comparison ones into diff, the rest into a new
    // handle for Write. Returns nullptr (and the message) on failure; a settings file that cannot
    // be read gives the defaults, with a warning passed to deliver.
    void* (*LoadSettings)(TKELFileDiff* diff, TPdfModuleDeliver deliver, void* context);
    int (*Write)(const void* stored, const TKELFileDiff* diff, const TCliOptions* options,
                 TPdfModuleStopRequested stop, TPdfModuleDeliver deliver, void* context);
    void (*Free)(void* stored);
};
typedef const TPdfModuleApi* (*TPdfModuleEntry)();
}

#define VANTREL_PDF_MODULE_FILE "libvantrel_pdf.so"
#define VANTREL_PDF_MODULE_ENTRY "vantrel_pdf_module"
