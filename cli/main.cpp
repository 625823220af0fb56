// vantreldiff-cli: compares two files with the window's comparison component and prints the result.

#include "BinaryCompare.h"
#include "EngineError.h"
#include "TCliOptions.h"
#include "TFolderReport.h"
#include "TInterruptWatch.h"
#include "TJsonWriter.h"
#include "TKELFileDiff.h"
#include "TOutputBuffer.h"
#include "TRowPrinter.h"
#include "TTerminal.h"

#ifdef VANTREL_CLI_PDF
#include "TPdfModule.h"
#endif

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int ExitSame = 0;
constexpr int ExitDiffer = 1;
constexpr int ExitTrouble = 2;

// The status of a run stopped by a signal, as a shell reports one: 128 + the signal's number.
int ExitInterrupted() {
    return 128 + TInterruptWatch::Signal();
}

// One line on standard error, whatever the message holds.
void Say(std::string message) {
    for (char& c : message)
        if (c == '\n' || c == '\r')
            c = ' ';
    std::fprintf(stderr, "vantreldiff-cli: %s\n", message.c_str());
}

int Trouble(std::string message) {
    Say(std::move(message));
    return ExitTrouble;
}

bool IsRegularFile(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Byte-identical regular files have no difference at all, so the context and differences-only
// printouts are empty; a quick byte comparison then spares loading and comparing the lines. Any
// trouble here is left to the full comparison, which reports it properly.
bool KnownIdentical(const TCliOptions& options) {
    if (options.Json || options.Mode == TCliDisplayMode::Full)
        return false;
    if (!IsRegularFile(options.File1) || !IsRegularFile(options.File2))
        return false;
    try {
        return CompareFileBytes(options.File1, options.File2) == 0;
    } catch (const TEngineError&) {
        return false;
    }
}

void Configure(TKELFileDiff& diff, const TCliOptions& options) {
    diff.SetDiffMode(options.DiffMode);
    // More context than a result list has lines changes nothing; the cap keeps row arithmetic
    // far from the 32-bit limit. A combined list holds at most the lines of both files.
    constexpr std::int32_t MaxUsefulContext = 2 * TKELFileDiff::MaxLines + 1;
    diff.SetContextLines(std::min(options.ContextLines, MaxUsefulContext));
    diff.SetBinaryDumpWidth(options.DumpWidth);
    diff.SetBinaryBase(options.Base);
    diff.SetWordDocuments(options.WordDocuments);
    diff.SetCompareOptions(options.Compare);
}

void PrintResult(const TKELFileDiff& diff, const TCliOptions& options, TOutputBuffer& out) {
    if (options.Json) {
        TJsonWriter(out).WriteResult(diff);
        return;
    }
    if (options.BothView) {
        // For the display widths of non-ASCII text; the text itself is never converted.
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
            std::setlocale(LC_CTYPE, "");
    }
    TRowStyle style;
    style.Mode = options.Mode;
    style.Both = options.BothView;
    style.LineNumbers = options.LineNumbers;
    style.Colour = TTerminal::UseColour(options.Colour, STDOUT_FILENO);
    style.Columns = TTerminal::Columns(STDOUT_FILENO);
    TRowPrinter(out, diff, style).Print();
}

#ifdef VANTREL_CLI_PDF
int StopRequested() {
    return TInterruptWatch::Requested() ? 1 : 0;
}

// The printed pages go to the PDF file; the exit status still tells whether the files differ.
int WritePdf(const TKELFileDiff& diff, const TCliOptions& options, const TPdfModule& report) {
    if (!report.Write(diff, options, StopRequested))
        return ExitInterrupted();
    return diff.DiffOnly().Empty() ? ExitSame : ExitDiffer;
}
#endif

int Compare(const TCliOptions& options) {
    TInterruptWatch interrupt;
    // A report shows the pair's header even when the files are the same, so it needs the lists.
    if (options.PdfFile.empty() && KnownIdentical(options))
        return interrupt.Requested() ? ExitInterrupted() : ExitSame;

    TKELFileDiff diff("Diff");
    diff.OnPump = [&diff] {
        if (TInterruptWatch::Requested())
            diff.Cancel();
    };
#ifdef VANTREL_CLI_PDF
    // The window's stored options, read before the comparison is set up, so that the command
    // line's comparison options (Configure) go over the stored ones.
    std::unique_ptr<TPdfModule> report;
    if (!options.PdfFile.empty()) {
        report = std::make_unique<TPdfModule>(diff);
        if (!report->Warning().empty())
            Say(report->Warning());
    }
#endif
    Configure(diff, options);
    const bool completed = diff.CompareFiles(options.File1, options.File2);
    // Ctrl-C while the files were read or the lists built cannot stop the component, but it still
    // means the user wants no output.
    if (TInterruptWatch::Requested())
        return ExitInterrupted();
    if (!completed)
        return Trouble("the comparison did not complete");
#ifdef VANTREL_CLI_PDF
    if (!options.PdfFile.empty())
        return WritePdf(diff, options, *report); // Ctrl-C is still watched between pages
#endif
    interrupt.Restore();

    TOutputBuffer out(stdout);
    PrintResult(diff, options, out);
    if (!out.Finish())
        return Trouble(std::string("write error: ") + std::strerror(out.Error()));
    return diff.DiffOnly().Empty() ? ExitSame : ExitDiffer;
}

// One differing pair inside two folders; its trouble is reported and the walk goes on.
int ComparePairInFolders(const TCliOptions& options, const std::string& name1,
                         const std::string& name2) {
    TCliOptions pair = options;
    pair.File1 = name1;
    pair.File2 = name2;
    try {
        return Compare(pair);
    } catch (const TEngineError& e) {
        return Trouble(e.what());
    }
}

int CompareFolderPair(const TCliOptions& options) {
    if (!options.PdfFile.empty())
        return Trouble("--pdf compares two files, not two folders");
    TFolderReportRequest request;
    request.Root1 = options.File1;
    request.Root2 = options.File2;
    request.Recursive = options.Recursive;
    request.Brief = options.Brief;
    request.Json = options.Json;
    request.FollowLinks = options.FollowLinks;
    TOutputBuffer out(stdout);
    const int status =
        ReportFolders(request, out, [&options](const std::string& a, const std::string& b) {
            return ComparePairInFolders(options, a, b);
        });
    if (!out.Finish())
        return Trouble(std::string("write error: ") + std::strerror(out.Error()));
    return status;
}

int Run(const std::vector<std::string>& args) {
    const TCliOptions options = TCliOptions::Parse(args);
    if (options.ShowHelp) {
        std::fputs(CliUsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? ExitSame : ExitTrouble;
    }
    if (options.ShowVersion) {
        std::fputs("vantreldiff-cli (Vantrel Diff) " VANTREL_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? ExitSame : ExitTrouble;
    }
    const TOperandPair operands = ResolveOperands(options.File1, options.File2);
    if (operands.Folders)
        return CompareFolderPair(options);
    TCliOptions files = options;
    files.File1 = operands.Name1;
    files.File2 = operands.Name2;
    return Compare(files);
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TUsageError& e) {
        return Trouble(e.what());
    } catch (const std::bad_alloc&) {
        return Trouble("out of memory");
    } catch (const std::exception& e) {
        return Trouble(e.what());
    }
}
