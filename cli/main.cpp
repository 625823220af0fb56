// vantreldiff-cli: compares two files with the window's comparison component and prints the result.

#include "BinaryCompare.h"
#include "EngineError.h"
#include "TCliOptions.h"
#include "TFileBytes.h"
#include "TFolderReport.h"
#include "TInterruptWatch.h"
#include "TJsonWriter.h"
#include "TKELFileDiff.h"
#include "TOutputBuffer.h"
#include "TProgressLine.h"
#include "TRowPrinter.h"
#include "TShrinkWatch.h"
#include "TStreamReader.h"
#include "TTerminal.h"
#include "TUnifiedWriter.h"

#ifdef VANTREL_CLI_PDF
#include "TPdfModule.h"
#endif

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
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

// The pair as the comparison reads it: standard input ("-") and other streams are read to their end
// into temporary files first, since a pipe can be read only once and a /proc file's size says
// nothing. The options then name the copies, with the names as given kept as labels.
struct TInputs {
    TCliOptions Options;
    std::optional<TTempFile> Copy1, Copy2;
    bool Interrupted = false;
    std::size_t LabelsGiven = 0; // the labels of the command line, not the kept names
    const TFolderPair* InFolders = nullptr;
};

TInputs ReadInputs(const TCliOptions& options, const TFolderPair* inFolders) {
    TInputs in{options, std::nullopt, std::nullopt, false, options.Labels.size(), inFolders};
    // A pair from two folders goes by its names in the folders, even a side missing there.
    const std::string& shown1 = inFolders ? inFolders->Name1 : options.File1;
    const std::string& shown2 = inFolders ? inFolders->Name2 : options.File2;
    if (in.Options.Labels.empty())
        in.Options.Labels = {shown1, shown2};
    else if (in.Options.Labels.size() == 1)
        in.Options.Labels.push_back(shown2);
    const auto proceed = [] { return !TInterruptWatch::Requested(); };
    for (auto [name, copy] :
         {std::pair{&in.Options.File1, &in.Copy1}, std::pair{&in.Options.File2, &in.Copy2}}) {
        if (*name == "-")
            *name = "/dev/stdin";
        if (!TStreamReader::IsStream(*name))
            continue;
        *copy = TStreamReader::Copy(*name, proceed);
        if (!*copy) {
            in.Interrupted = true;
            return in;
        }
        *name = (*copy)->Path();
    }
    return in;
}

// -q and the binary case of -u ask only whether the files differ; a binary pair is then answered
// by its bytes, as diff does, without comparing its dumps.
bool TreatedAsBinary(const TKELFileDiff& diff, const TCliOptions& options) {
    if (options.DiffMode != TDiffMode::dmAuto)
        return options.DiffMode == TDiffMode::dmBinary;
    return diff.IsBinaryPair(options.File1, options.File2, options.ShownName1(),
                             options.ShownName2());
}

void Configure(TKELFileDiff& diff, const TCliOptions& options) {
    diff.SetDiffMode(options.DiffMode);
    // More context than a result list has lines changes nothing; the cap keeps row arithmetic
    // far from the 32-bit limit. A combined list holds at most the lines of both files.
    constexpr std::int32_t MaxUsefulContext = 2 * TKELFileDiff::MaxLines + 1;
    diff.SetContextLines(std::min(options.ContextLines, MaxUsefulContext));
    diff.SetBinaryDumpWidth(options.DumpWidth);
    diff.SetBinaryBase(options.Base);
    // A patch must rebuild the files themselves, not the text of a Word document.
    diff.SetWordDocuments(options.WordDocuments && !options.Unified);
    diff.SetCompareOptions(options.Compare);
}

// A file's name on its "---" or "+++" line: a label, or the name with the file's time, as diff
// writes them. A file missing from its folder is dated at the epoch, as diff -N dates it.
std::string HeaderOf(const std::string& name, const std::string& shown, bool labelled,
                     bool missing) {
    // patch reads a name up to a tab or, without one, up to the first space; a label with a space
    // gets a tab after it, as git writes such names.
    if (labelled)
        return shown.find(' ') == std::string::npos ? shown : shown + "\t";
    const std::string quoted = TUnifiedWriter::QuotedName(shown);
    if (missing)
        return quoted + "\t" + TUnifiedWriter::TimeText(0, 0);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return quoted;
    return quoted + "\t" + TUnifiedWriter::TimeText(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

// The unified format; true when it shows a difference.
bool PrintUnified(const TKELFileDiff& diff, const TInputs& in, TOutputBuffer& out) {
    const TCliOptions& options = in.Options;
    const TFolderPair* pair = in.InFolders;
    const TFileBytes bytes1 = TFileBytes::Load(options.File1);
    const TFileBytes bytes2 = TFileBytes::Load(options.File2);
    const TUnifiedSide side1{
        HeaderOf(options.File1, options.ShownName1(), in.LabelsGiven >= 1, pair && pair->Missing1),
        {bytes1.Data(), bytes1.Size()}};
    const TUnifiedSide side2{
        HeaderOf(options.File2, options.ShownName2(), in.LabelsGiven >= 2, pair && pair->Missing2),
        {bytes2.Data(), bytes2.Size()}};
    TUnifiedWriter writer(out, options.UnifiedContext);
    if (pair)
        writer.SetPreamble(pair->Header);
    return writer.Write(diff, side1, side2);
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

int Finished(TOutputBuffer& out, bool differ) {
    if (out.Finish())
        return differ ? ExitDiffer : ExitSame;
    return Trouble(std::string("write error: ") + std::strerror(out.Error()));
}

// As Finished, for output printed from the inputs: an input cut short meanwhile makes what was
// printed wrong, and a line written straight from a lost page fails with EFAULT, which is the
// input's fault, not the output's.
int FinishedFromInputs(TOutputBuffer& out, bool differ, const TShrinkWatch& shrink) {
    const bool written = out.Finish();
    if (TShrinkWatch::InputShrank() || (!written && out.Error() == EFAULT))
        return Trouble(shrink.Message());
    return Finished(out, differ);
}

// -q, or -u on a binary pair: one line when the files differ, in diff's words.
int PrintWhetherDiffer(TOutputBuffer& out, const TCliOptions& options, bool differ) {
    const char* what = options.Brief ? "Files " : "Binary files ";
    if (differ)
        out.Put(what + options.ShownName1() + " and " + options.ShownName2() + " differ\n");
    return Finished(out, differ);
}

// The comparison, with its percentage on a terminal's standard error while it runs; the line is
// gone again before anything else is written.
bool CompareWithProgress(TKELFileDiff& diff, const TCliOptions& options) {
    TProgressLine progress(STDERR_FILENO, TProgressLine::Wanted(options.Progress, STDERR_FILENO),
                           TProgressLine::Delay());
    // The handlers below refer to this frame: they go with it, on every way out.
    struct TRestore {
        TKELFileDiff& Diff;
        TKELFileDiff::TPumpEvent Pump;
        ~TRestore() {
            Diff.OnPump = std::move(Pump);
            Diff.OnProgress = nullptr;
        }
    } restore{diff, diff.OnPump};
    diff.OnPump = [&restore, &progress] {
        progress.Tick();
        if (restore.Pump)
            restore.Pump();
    };
    diff.OnProgress = [&progress](TKELFileDiff&, std::int32_t percent) { progress.Show(percent); };
    return diff.CompareFiles(options.File1, options.File2);
}

// Compares two files; inFolders names the pair when it comes from two folders.
int Compare(const TCliOptions& given, const TFolderPair* inFolders = nullptr) {
    TInterruptWatch interrupt;
    const TInputs in = ReadInputs(given, inFolders);
    if (in.Interrupted)
        return ExitInterrupted();
    const TCliOptions& options = in.Options;
    // A report shows the pair's header even when the files are the same, so it needs the lists.
    if (options.PdfFile.empty() && !options.Unified && KnownIdentical(options))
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
    if ((options.Brief || options.Unified) && TreatedAsBinary(diff, options)) {
        TOutputBuffer out(stdout);
        return PrintWhetherDiffer(out, options,
                                  CompareFileBytes(options.File1, options.File2) != 0);
    }
    // From the reading of the inputs to the last line printed from them.
    const TShrinkWatch shrink(options.File1, options.File2);
    const bool completed = CompareWithProgress(diff, options);
    // Ctrl-C while the files were read or the lists built cannot stop the component, but it still
    // means the user wants no output.
    if (TInterruptWatch::Requested())
        return ExitInterrupted();
    if (!completed)
        return Trouble("the comparison did not complete");
    // Text ends at a Ctrl-Z, so "same" stays the answer; the user learns what was left out. The
    // unified format writes those bytes as a change of their own.
    if (!options.Unified && diff.BytesAfterEndMarkLeftOut())
        Say(TKELFileDiff::EndMarkNotice(diff.DiffOnly().Empty()));
#ifdef VANTREL_CLI_PDF
    if (!options.PdfFile.empty())
        return WritePdf(diff, options, *report); // Ctrl-C is still watched between pages
#endif
    interrupt.Restore();

    TOutputBuffer out(stdout);
    const bool differ = !diff.DiffOnly().Empty();
    if (options.Unified) {
        const bool changed = PrintUnified(diff, in, out);
        return FinishedFromInputs(out, changed, shrink);
    }
    if (options.Brief)
        return PrintWhetherDiffer(out, options, differ);
    if (inFolders && differ)
        out.Put(inFolders->Header + "\n");
    PrintResult(diff, options, out);
    return FinishedFromInputs(out, differ, shrink);
}

// One pair inside two folders; its trouble is reported and the walk goes on. A side missing from
// its folder reads as empty.
int ComparePairInFolders(const TCliOptions& options, const TFolderPair& pair) {
    TCliOptions files = options;
    files.File1 = pair.Missing1 ? "/dev/null" : pair.Name1;
    files.File2 = pair.Missing2 ? "/dev/null" : pair.Name2;
    try {
        return Compare(files, &pair);
    } catch (const TEngineError& e) {
        return Trouble(e.what());
    }
}

// The diff command that writes what -r -u writes, named on each pair's header line as diff -ruN
// names itself there: its switches in one bundle, -U only for a context other than diff's 3.
std::string DiffCommand(const TCliOptions& options) {
    constexpr std::int32_t DiffContext = 3;
    std::string letters = options.UnifiedContext == DiffContext ? "ruN" : "rN";
    const TCompareOptions& ignore = options.Compare;
    const std::pair<bool, char> flags[] = {{ignore.IgnoreAllSpace, 'w'},
                                           {ignore.IgnoreSpaceChange, 'b'},
                                           {ignore.IgnoreTrailingSpace, 'Z'},
                                           {ignore.IgnoreCase, 'i'},
                                           {ignore.IgnoreBlankLines, 'B'}};
    for (const auto& [on, letter] : flags)
        if (on)
            letters += letter;
    std::string command = "diff -" + letters;
    if (options.UnifiedContext != DiffContext)
        command += " -U" + std::to_string(options.UnifiedContext);
    return command;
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
    // A patch must create and delete files, so -u compares a file found on one side with nothing.
    request.NewFile = options.NewFile || options.Unified;
    if (options.Unified)
        request.PairCommand = DiffCommand(options);
    request.Compare = options.Compare;
    TOutputBuffer out(stdout);
    const int status = ReportFolders(request, out, [&options](const TFolderPair& pair) {
        return ComparePairInFolders(options, pair);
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
