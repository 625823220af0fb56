/*
 * Turns a folder comparison into diff -r style lines or one JSON object, and returns the exit
 * status. ReportFolders sets the comparison options and callbacks. For text, each entry goes
 * straight to a TLinePrinter. It writes lines to the output buffer, hands differing file pairs to
 * the caller's pair printer, and records whether anything differed or failed. For JSON, entries
 * are collected, a folder's state is replaced when the folder is done, and WriteJson prints the
 * whole list at the end.
 */
#include "TFolderReport.h"

#include "TInterruptWatch.h"
#include "TJsonWriter.h"
#include "TUnifiedWriter.h"

#include <sys/stat.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Exit statuses as diff uses them, plus 130 when an interrupt stops the walk.
constexpr int ExitSame = 0;
constexpr int ExitDiffer = 1;
constexpr int ExitTrouble = 2;
constexpr int ExitInterrupted = 130;

// True only when stat succeeds and names a directory; stat follows symbolic links, so a link to a
// folder counts, and a name that cannot be read counts as not a folder.
bool IsFolder(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A slash is added only when the folder does not already end in one: "a" and "b.txt" give
// "a/b.txt", as do "a/" and "b.txt".
std::string Join(const std::string& folder, std::string_view name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + std::string(name);
    return folder + "/" + std::string(name);
}

// Trailing slashes are dropped before the last part is taken, but a lone "/" is kept: "x/y/" gives
// "y", "y" gives "y" and "/" gives "/".
std::string_view BaseName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

const char* StateWord(TFolderEntryState state) {
    switch (state) {
    case TFolderEntryState::Same:
        return "same";
    case TFolderEntryState::Different:
        return "different";
    case TFolderEntryState::Only1:
        return "only1";
    case TFolderEntryState::Only2:
        return "only2";
    case TFolderEntryState::Error:
        break;
    }
    return "error";
}

// Writes the text report entry by entry as the comparison delivers them, and keeps the two flags
// that Status turns into the exit status, trouble winning over a difference.
class TLinePrinter {
public:
    TLinePrinter(const TFolderReportRequest& request, TOutputBuffer& out,
                 const TPairPrinter& printPair)
        : FRequest(request), FOut(out), FPrintPair(printPair) {}

    void Entry(const TFolderEntry& entry) {
        const std::string name1 = Join(FRequest.Root1, entry.Path);
        const std::string name2 = Join(FRequest.Root2, entry.Path);
        switch (entry.State) {
        case TFolderEntryState::Same:
            // A same folder pair prints a line only without -r, and same files never print
            // anything.
            if (!FRequest.Recursive && entry.IsFolderPair())
                Line("Common subdirectories: " + name1 + " and " + name2);
            return;
        case TFolderEntryState::Only1:
        case TFolderEntryState::Only2:
            OnlyIn(entry, name1, name2);
            return;
        case TFolderEntryState::Error:
            // ErrorSide picks which joined name the message is about; any value other than 1 means
            // the second.
            Error(entry.ErrorSide == 1 ? name1 : name2, entry.Error);
            return;
        case TFolderEntryState::Different:
            Different(entry, name1, name2);
            return;
        }
    }

    int Status() const { return FTrouble ? ExitTrouble : FDiffer ? ExitDiffer : ExitSame; }

private:
    void Line(const std::string& text) {
        FOut.Put(text);
        FOut.Put('\n');
    }

    void OnlyIn(const TFolderEntry& entry, const std::string& name1, const std::string& name2) {
        const bool first = entry.State == TFolderEntryState::Only1;
        const TFolderSide& side = first ? entry.Side1 : entry.Side2;
        // With -N a folder's files follow as entries of their own, and a file goes against
        // nothing: an empty one differs from nothing in nothing.
        if (FRequest.NewFile && side.Kind == TFileKind::Folder)
            return;
        // A one-sided empty regular file prints nothing and leaves FDiffer unset. A non-empty one
        // is shown against an empty file, with the missing flag set on the side it is absent from.
        if (FRequest.NewFile && side.Kind == TFileKind::Regular) {
            if (side.Size > 0)
                Contents({name1, name2, !first, first, {}});
            return;
        }
        FDiffer = true;
        // Without -N, an entry inside a folder found on one side only counts as a difference but
        // prints no line of its own.
        if (entry.InsideOneSided && !FRequest.NewFile)
            return;
        // The line names the folder holding the entry, then its last part: "a/b/c.txt" found only
        // under "r1" gives "Only in r1/a/b: c.txt", and a top-level "x" gives "Only in r1: x".
        const std::string_view path = entry.Path;
        const auto slash = path.rfind('/');
        const std::string& root = first ? FRequest.Root1 : FRequest.Root2;
        const std::string folder =
            slash == std::string_view::npos ? root : Join(root, path.substr(0, slash));
        Line("Only in " + folder + ": " + std::string(BaseName(path)));
    }

    void Error(const std::string& name, const std::string& message) {
        FTrouble = true;
        // Lines already collected go first, so that the two streams read in order on a terminal.
        FOut.Flush();
        std::fflush(stdout);
        std::fprintf(stderr, "vantreldiff-cli: %s: %s\n", name.c_str(), message.c_str());
    }

    void Different(const TFolderEntry& entry, const std::string& name1, const std::string& name2) {
        FDiffer = true;
        switch (entry.Reason) {
        case TDifferenceReason::LinkTarget:
            Line("Symbolic links " + name1 + " and " + name2 + " differ");
            return;
        case TDifferenceReason::Kinds:
            Line("File " + name1 + " is a " + FileKindWord(entry.Side1.Kind, entry.Side1.Size) +
                 " while file " + name2 + " is a " +
                 FileKindWord(entry.Side2.Kind, entry.Side2.Size));
            return;
        case TDifferenceReason::Contents:
            Contents({name1, name2, false, false, {}});
            return;
        // None and Below still set FDiffer above, but print nothing.
        case TDifferenceReason::None:
        case TDifferenceReason::Below:
            return;
        }
    }

    void Contents(TFolderPair pair) {
        // Brief mode prints one line and never calls the pair printer. Otherwise the printer's
        // status sets the flags: 1 marks a difference, 2 or 130 marks trouble, and 0 changes
        // nothing.
        if (FRequest.Brief) {
            FDiffer = true;
            Line("Files " + pair.Name1 + " and " + pair.Name2 + " differ");
            return;
        }
        // The header names the pair as a command line would.
        pair.Header = FRequest.PairCommand + " " + TUnifiedWriter::QuotedName(pair.Name1) + " " +
                      TUnifiedWriter::QuotedName(pair.Name2);
        // Collected lines are flushed before the printer runs, so they come before whatever it
        // writes.
        FOut.Flush();
        std::fflush(stdout);
        const int status = FPrintPair(pair);
        if (status == ExitDiffer)
            FDiffer = true;
        if (status == ExitTrouble || status == ExitInterrupted)
            FTrouble = true;
    }

    const TFolderReportRequest& FRequest;
    TOutputBuffer& FOut;
    const TPairPrinter& FPrintPair;
    bool FDiffer = false;
    bool FTrouble = false;
};

// Appends a comma and one size member, with null in place of a number when the side is missing, so
// an Only1 entry ends with a null size2.
void WriteSize(TOutputBuffer& out, const char* name, const TFolderSide& side) {
    out.Put(", \"");
    out.Put(name);
    out.Put("\": ");
    if (side.Kind == TFileKind::Missing) {
        out.Put("null");
        return;
    }
    out.PutNumber(side.Size);
}

void WriteJson(const std::vector<TFolderEntry>& entries, const TCompareOptions& compare,
               TOutputBuffer& out) {
    TJsonWriter json(out);
    out.Put("{");
    // The ignoring member appears only when some text option is set. Each entry gets its own line,
    // and an empty list still gives a valid object with an empty entries array.
    if (compare.Any()) {
        out.Put("\"ignoring\": ");
        json.WriteString(IgnoredText(compare));
        out.Put(", ");
    }
    out.Put("\"entries\": [");
    bool first = true;
    for (const TFolderEntry& entry : entries) {
        out.Put(first ? "\n" : ",\n");
        first = false;
        out.Put("{\"path\": ");
        json.WriteString(entry.Path);
        out.Put(", \"state\": \"");
        out.Put(StateWord(entry.State));
        out.Put("\"");
        WriteSize(out, "size1", entry.Side1);
        WriteSize(out, "size2", entry.Side2);
        if (entry.State == TFolderEntryState::Error) {
            out.Put(", \"error\": ");
            json.WriteString(entry.Error);
        }
        out.Put("}");
    }
    out.Put("\n]}\n");
}

} // namespace

// Only a folder paired with a non-folder is rewritten: "dir" with "x/a.txt" gives "dir/a.txt" and
// "x/a.txt", with Folders false. Two folders keep their names with Folders true, and two
// non-folders keep theirs with Folders false.
TOperandPair ResolveOperands(const std::string& name1, const std::string& name2) {
    const bool folder1 = IsFolder(name1);
    const bool folder2 = IsFolder(name2);
    if (folder1 && !folder2)
        return {Join(name1, BaseName(name2)), name2, false};
    if (folder2 && !folder1)
        return {name1, Join(name2, BaseName(name1)), false};
    return {name1, name2, folder1 && folder2};
}

int ReportFolders(const TFolderReportRequest& request, TOutputBuffer& out,
                  const TPairPrinter& printPair) {
    TInterruptWatch interrupt;
    TFolderCompareOptions options;
    options.Recursive = request.Recursive;
    options.FollowLinks = request.FollowLinks;
    // diff -r names a folder found on one side only; a JSON list shows what is inside it too, and
    // -N compares the files inside it with nothing.
    options.DescendOneSided = request.Json || request.NewFile;
    options.Text = request.Compare;

    TLinePrinter lines(request, out, printPair);
    std::vector<TFolderEntry> entries;
    TFolderCompareCallbacks callbacks;
    if (request.Json) {
        // OnEntry ignores its index and appends, while OnFolderDone uses its index as a position
        // in entries, so the two agree only while entries arrive in index order.
        callbacks.OnEntry = [&entries](std::size_t, const TFolderEntry& entry) {
            entries.push_back(entry);
        };
        callbacks.OnFolderDone = [&entries](std::size_t index, TFolderEntryState state) {
            entries[index].State = state;
        };
    } else {
        callbacks.OnEntry = [&lines](std::size_t, const TFolderEntry& entry) {
            lines.Entry(entry);
        };
    }
    // Reports false once an interrupt is requested; when CompareFolders then returns false, the
    // run ends with 130 and nothing more, JSON included, is written.
    callbacks.OnProgress = [](std::size_t) { return !TInterruptWatch::Requested(); };
    if (!CompareFolders(request.Root1, request.Root2, options, callbacks))
        return ExitInterrupted;
    if (!request.Json)
        return lines.Status();

    WriteJson(entries, request.Compare, out);
    // The first error entry makes the status 2 at once; otherwise any entry not same, one-sided
    // ones included, makes it 1.
    int status = ExitSame;
    for (const TFolderEntry& entry : entries) {
        if (entry.State == TFolderEntryState::Error)
            return ExitTrouble;
        if (entry.State != TFolderEntryState::Same)
            status = ExitDiffer;
    }
    return status;
}
