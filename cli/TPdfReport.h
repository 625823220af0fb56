#pragma once

#include "TCliOptions.h"

#include "TViewChoices.h"
#include "TViewSettings.h"

#include <functional>
#include <stdexcept>

class TKELFileDiff;

// The report was stopped between two pages (Ctrl-C); the file is then left as it was.
class TPdfInterrupted : public std::runtime_error {
public:
    TPdfInterrupted() : std::runtime_error("interrupted") {}
};

// Prints a completed comparison to options.PdfFile as the window prints it: the stored view
// choices with the command line's view, mode, line numbers and font kind over them, the printer
// fonts and colours of settings, the header of the window with the files as named on the command
// line. A regular file is replaced only once every page is written; a FIFO, a device or
// /dev/stdout is written into (TReportTarget). Runs a QGuiApplication for the
// fonts while it works, on the offscreen platform unless QT_QPA_PLATFORM names another. Throws
// std::runtime_error when the file cannot be written, TPdfInterrupted when stopRequested() says so
// between two pages.
void WritePdfReport(const TKELFileDiff& diff, const TCliOptions& options,
                    const TViewChoices& storedChoices, const TViewSettings& settings,
                    const std::function<bool()>& stopRequested);

// The view choices of a report: the stored ones with the command line's over them. A binary
// comparison is printed in the fixed font unless the command line asks for the proportional one,
// as the window switches to the fixed font when it shows a binary result.
TViewChoices ReportChoices(const TViewChoices& stored, const TCliOptions& options,
                           bool binaryResult);
