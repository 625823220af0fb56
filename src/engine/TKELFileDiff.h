#pragma once

#include "DiffTypes.h"
#include "TCompareOptions.h"
#include "TDiff.h"
#include "TKELStringList.h"
#include "TResultList.h"
#include "TTempFile.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Compares two files and keeps nine aligned result lists: the side lists Diff1/Diff2 that pair line
// for line, the combined list Diff, and a context and a differences-only variant of each. Binary
// pairs are compared one byte per line and turned into dump lines; Word documents are compared as
// their wrapped text.
//
// Errors are thrown as TEngineError with the message "TKELFileDiff(<name>): <text>". Cancellation
// is a result: CompareFiles() returns false and the lists are empty.
class TKELFileDiff {
public:
    static constexpr std::int32_t MaxLines = TDiff::MaxElements;

    using TProgressEvent = std::function<void(TKELFileDiff& sender, std::int32_t percent)>;
    using TPumpEvent = std::function<void()>;

    explicit TKELFileDiff(std::string name = "Diff");
    ~TKELFileDiff();
    TKELFileDiff(const TKELFileDiff&) = delete;
    TKELFileDiff& operator=(const TKELFileDiff&) = delete;

    // Names that are streams (pipes, devices, /proc and /sys files) are read to their end first,
    // and Word documents converted, while the event loop runs; Cancel() stops that work too.
    bool CompareFiles(const std::string& name1, const std::string& name2);
    // A stream's bytes in a temporary file, read while the event loop runs; nothing when Cancel()
    // stopped it. For callers that must look at a stream before comparing it.
    std::optional<TTempFile> ReadStream(const std::string& name);
    void Clear();
    void ClearResults();
    void Cancel();

    bool IsBinaryPair(const std::string& name1, const std::string& name2,
                      const std::string& shownName1 = {}, const std::string& shownName2 = {}) const;
    static bool IsWordDocument(const std::string& name);
    // Whether name can be compared as a file: Problem is empty when it can, else what keeps it
    // from being read, in the system's words. Missing: the file is not there at all (ENOENT), as
    // opposed to a folder, a loop of links or a folder the user may not enter.
    struct TInputCheck {
        bool Missing = false;
        std::string Problem;
    };
    static TInputCheck CheckInput(const std::string& name);

    const std::string& Name() const { return FName; }
    bool HasResult() const { return FHasResult; }
    bool BinaryResult() const { return FBinaryResult; }
    bool WordDocumentsConverted() const { return FWordDocumentsConverted; }
    // The latest text comparison stopped at a Ctrl-Z in either file with bytes behind it, which
    // were not compared.
    bool BytesAfterEndMarkLeftOut() const {
        return FFile1.HasBytesAfterEndMark() || FFile2.HasBytesAfterEndMark();
    }
    // What the user is told then, one line: the files the same (as far as compared) or not.
    static std::string EndMarkNotice(bool same);
    // The short note the header (on screen and printed) shows beside the latest result: what it
    // ignored ("ignoring case") and that bytes after a Ctrl-Z were left out, joined by "; ";
    // empty for neither.
    std::string ResultNote() const;

    const TKELStringList& File1() const { return FFile1; }
    const TKELStringList& File2() const { return FFile2; }
    void SetFile1(const TKELStringList& lines) { FFile1 = lines; }
    void SetFile2(const TKELStringList& lines) { FFile2 = lines; }

    const TResultList& Diff() const { return FDiff; }
    const TResultList& DiffContext() const { return FDiffContext; }
    const TResultList& DiffOnly() const { return FDiffOnly; }
    const TResultList& Diff1() const { return FDiff1; }
    const TResultList& Diff2() const { return FDiff2; }
    const TResultList& Diff1Context() const { return FDiff1Context; }
    const TResultList& Diff2Context() const { return FDiff2Context; }
    const TResultList& Diff1Only() const { return FDiff1Only; }
    const TResultList& Diff2Only() const { return FDiff2Only; }

    TLineInfo DiffInfo(std::int32_t i) const { return FDiff.Info(i); }
    TLineInfo DiffContextInfo(std::int32_t i) const { return FDiffContext.Info(i); }
    TLineInfo DiffOnlyInfo(std::int32_t i) const { return FDiffOnly.Info(i); }
    TLineInfo Diff1Info(std::int32_t i) const { return FDiff1.Info(i); }
    TLineInfo Diff2Info(std::int32_t i) const { return FDiff2.Info(i); }
    TLineInfo Diff1ContextInfo(std::int32_t i) const { return FDiff1Context.Info(i); }
    TLineInfo Diff2ContextInfo(std::int32_t i) const { return FDiff2Context.Info(i); }
    TLineInfo Diff1OnlyInfo(std::int32_t i) const { return FDiff1Only.Info(i); }
    TLineInfo Diff2OnlyInfo(std::int32_t i) const { return FDiff2Only.Info(i); }

    // Every dump line is formatted to the full width, so a width typed or stored without bound
    // is kept within 1 to MaxBinaryDumpWidth bytes a line.
    static constexpr std::int32_t MaxBinaryDumpWidth = 4096;
    std::int32_t BinaryDumpWidth() const { return FBinaryDumpWidth; }
    void SetBinaryDumpWidth(std::int32_t width) {
        FBinaryDumpWidth = std::clamp(width, std::int32_t{1}, MaxBinaryDumpWidth);
    }
    TBinaryBase BinaryBase() const { return FBinaryBase; }
    void SetBinaryBase(TBinaryBase base) { FBinaryBase = base; }
    TDiffMode DiffMode() const { return FDiffMode; }
    void SetDiffMode(TDiffMode mode) { FDiffMode = mode; }
    bool WordDocuments() const { return FWordDocuments; }
    void SetWordDocuments(bool on) { FWordDocuments = on; }
    std::int32_t WordDocumentsWrapCol() const { return FWordDocumentsWrapCol; }
    void SetWordDocumentsWrapCol(std::int32_t column) { FWordDocumentsWrapCol = column; }
    std::int32_t ContextLines() const { return FContextLines; }
    void SetContextLines(std::int32_t lines) { FContextLines = lines; }
    // What text comparisons ignore; binary dumps are always compared byte for byte.
    const TCompareOptions& CompareOptions() const { return FCompareOptions; }
    void SetCompareOptions(const TCompareOptions& options) { FCompareOptions = options; }
    // The options the latest comparison was made with: none for a binary one.
    const TCompareOptions& ResultOptions() const { return FResultOptions; }

    TProgressEvent OnProgress;
    // Called often while a comparison runs (once per search step, once per run while the lists are
    // built): the window handles its events here, the command-line tool looks for an interrupt.
    // Either may call Cancel().
    TPumpEvent OnPump;

    // Building blocks of CompareFiles, public for the tests.
    static void BuildSideLists(const std::vector<TEditRun>& runs, TResultList& diff1,
                               TResultList& diff2, const TPumpEvent& pump = {});
    static TResultList OnlyList(const TResultList& side);
    static TResultList Combination(const TResultList& l1, const TResultList& l2);
    static TResultList ContextOf(const TResultList& list, std::int32_t contextLines);
    static TResultList DumpLines(const TResultList& side, std::int32_t width, TBinaryBase base);
    // Shows as same every change (a stretch of rows that are not same, as one place of the files
    // reads in GNU diff) whose lines are all blank (TLineCoder::IsBlank), and numbers the blocks
    // left from 1 again. The rows keep their text and line numbers: a blank line only in one file
    // faces an empty row with line number 0 on the other side.
    static void IgnoreBlankChanges(TResultList& diff1, TResultList& diff2,
                                   const TCompareOptions& options);

private:
    class TInputScope;

    [[noreturn]] void Fail(const std::string& text) const;
    // The converted text of a Word document in a temporary file; nothing when cancelled.
    std::optional<std::string> ConvertDocument(const std::string& name);
    // CompareFiles without its guard against running out of memory.
    bool CompareInputs(const std::string& name1, const std::string& name2);
    // The lines of a file and their codes; shown names the file in errors (name may be a copy).
    // Nothing when proceed stopped the loading.
    std::optional<TKELStringList> LoadLines(const std::string& name, const std::string& shown,
                                            bool byteLines, std::vector<std::int32_t>& codes,
                                            const TKELStringList::TProceed& proceed) const;
    std::optional<TKELStringList> LoadLinesOf(const std::string& name, const std::string& shown,
                                              bool byteLines, std::vector<std::int32_t>& codes,
                                              const TKELStringList::TProceed& proceed) const;
    // Both files' lines into FFile1 and FFile2, with the pump running; false when cancelled.
    bool LoadInputLines(const std::string& file1, const std::string& name1,
                        const std::string& file2, const std::string& name2,
                        std::vector<std::int32_t>& codes1, std::vector<std::int32_t>& codes2);
    void BuildResults(const std::vector<TEditRun>& runs);

    std::string FName;
    TKELStringList FFile1, FFile2;
    TResultList FDiff, FDiffContext, FDiffOnly, FDiff1, FDiff2, FDiff1Context, FDiff2Context,
        FDiff1Only, FDiff2Only;
    std::int32_t FBinaryDumpWidth = TCompareDefaults::BinaryDumpWidth;
    TBinaryBase FBinaryBase = TCompareDefaults::BinaryBase;
    TDiffMode FDiffMode = TDiffMode::dmAuto;
    bool FWordDocuments = false;
    std::int32_t FWordDocumentsWrapCol = TCompareDefaults::WordDocumentsWrapCol;
    bool FWordDocumentsConverted = false;
    std::int32_t FContextLines = TCompareDefaults::ContextLines;
    TCompareOptions FCompareOptions;
    TCompareOptions FResultOptions;
    bool FHasResult = false;
    bool FBinaryResult = false;
    TDiff* FEngine = nullptr;   // the running comparison's engine, only while CompareFiles runs
    bool FReadingInput = false; // a stream is read, a document converted or the lines loaded
    bool FInputCancelled = false;
};
