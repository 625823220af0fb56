#include "TKELFileDiff.h"

#include "BinaryCompare.h"
#include "EngineError.h"
#include "FileNames.h"
#include "TStreamReader.h"
#include "TTempFile.h"
#include "WordConversion.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::int64_t FileSize(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

// A file made for the running comparison, removed on every way out of it.
class TOwnedTempFile {
public:
    TOwnedTempFile() = default;
    ~TOwnedTempFile() {
        if (!FPath.empty())
            ::unlink(FPath.c_str());
    }
    TOwnedTempFile(const TOwnedTempFile&) = delete;
    TOwnedTempFile& operator=(const TOwnedTempFile&) = delete;

    void Adopt(std::string path) { FPath = std::move(path); }
    bool Active() const { return !FPath.empty(); }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// Marks the engine of the running comparison, so that Cancel() reaches it.
class TEngineScope {
public:
    TEngineScope(TDiff*& slot, TDiff& engine) : FSlot(slot) { FSlot = &engine; }
    ~TEngineScope() { FSlot = nullptr; }
    TEngineScope(const TEngineScope&) = delete;
    TEngineScope& operator=(const TEngineScope&) = delete;

private:
    TDiff*& FSlot;
};

// 16777215 as "16,777,215".
std::string LimitText(std::int64_t count) {
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

} // namespace

TKELFileDiff::TKELFileDiff(std::string name) : FName(std::move(name)) {}

TKELFileDiff::~TKELFileDiff() = default;

void TKELFileDiff::Fail(const std::string& text) const {
    throw TEngineError("TKELFileDiff(" + FName + "): " + text);
}

void TKELFileDiff::Clear() {
    FFile1.Clear();
    FFile2.Clear();
    ClearResults();
}

void TKELFileDiff::ClearResults() {
    FHasResult = false;
    for (TResultList* list : {&FDiff, &FDiffContext, &FDiffOnly, &FDiff1, &FDiff2, &FDiff1Context,
                              &FDiff2Context, &FDiff1Only, &FDiff2Only})
        *list = TResultList();
}

void TKELFileDiff::Cancel() {
    if (FEngine != nullptr)
        FEngine->Cancel();
    if (FReadingInput)
        FInputCancelled = true;
}

// While a stream is read, a document converted or the lines of the files loaded, the pump runs and
// Cancel() is remembered, since no engine is there to take it.
class TKELFileDiff::TInputScope {
public:
    explicit TInputScope(TKELFileDiff& diff) : FDiff(diff) {
        FDiff.FReadingInput = true;
        FDiff.FInputCancelled = false;
    }
    ~TInputScope() { FDiff.FReadingInput = false; }
    TInputScope(const TInputScope&) = delete;
    TInputScope& operator=(const TInputScope&) = delete;

    // Pumps once; false once the reading is to stop.
    bool KeepGoing() const {
        if (FDiff.OnPump)
            FDiff.OnPump();
        return !FDiff.FInputCancelled;
    }

private:
    TKELFileDiff& FDiff;
};

std::optional<TTempFile> TKELFileDiff::ReadStream(const std::string& name) {
    const TInputScope reading(*this);
    return TStreamReader::Copy(name, [&reading] { return reading.KeepGoing(); });
}

std::optional<std::string> TKELFileDiff::ConvertDocument(const std::string& name) {
    const TInputScope reading(*this);
    return ConvertWordDocument(name, FWordDocumentsWrapCol,
                               [&reading] { return reading.KeepGoing(); });
}

TKELFileDiff::TInputCheck TKELFileDiff::CheckInput(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return {true, "File \"" + name + "\" does not exist"};
        return {false, "Cannot open file \"" + name + "\": " + std::strerror(error)};
    }
    if (S_ISDIR(info.st_mode))
        return {false, "File \"" + name + "\" is a folder"};
    return {};
}

std::string TKELFileDiff::EndMarkNotice(bool same) {
    if (same)
        return "The files are the same up to the end-of-file mark (Ctrl-Z); the bytes after it "
               "were not compared";
    return "The bytes after the end-of-file mark (Ctrl-Z) were not compared";
}

std::string TKELFileDiff::ResultNote() const {
    if (!FHasResult)
        return {};
    std::string note = IgnoringText(FResultOptions);
    if (BytesAfterEndMarkLeftOut())
        note += (note.empty() ? "" : "; ") + std::string("bytes after Ctrl-Z not compared");
    return note;
}

bool TKELFileDiff::IsWordDocument(const std::string& name) {
    const std::string extension = LowerFileExtension(name);
    return extension == ".doc" || extension == ".dot" || extension == ".docx" ||
           extension == ".dotx";
}

bool TKELFileDiff::IsBinaryPair(const std::string& name1, const std::string& name2,
                                const std::string& shownName1,
                                const std::string& shownName2) const {
    const std::string& shown1 = shownName1.empty() ? name1 : shownName1;
    const std::string& shown2 = shownName2.empty() ? name2 : shownName2;
    if (FWordDocuments) {
        if (IsWordDocument(shown1) && (IsWordDocument(shown2) || IsTextFile(name2)))
            return false;
        if (IsWordDocument(shown2) && (IsWordDocument(shown1) || IsTextFile(name1)))
            return false;
    }
    return !(IsTextFile(name1) && IsTextFile(name2));
}

// A file too large for the memory left is told by its name, not as the library's "bad_alloc".
std::optional<TKELStringList>
TKELFileDiff::LoadLines(const std::string& name, const std::string& shown, bool byteLines,
                        std::vector<std::int32_t>& codes,
                        const TKELStringList::TProceed& proceed) const {
    try {
        return LoadLinesOf(name, shown, byteLines, codes, proceed);
    } catch (const std::bad_alloc&) {
        codes = {};
        Fail("Out of memory reading file \"" + shown + "\"");
    }
}

std::optional<TKELStringList>
TKELFileDiff::LoadLinesOf(const std::string& name, const std::string& shown, bool byteLines,
                          std::vector<std::int32_t>& codes,
                          const TKELStringList::TProceed& proceed) const {
    codes.clear();
    const std::int64_t size = FileSize(name);
    if (size == 0)
        return TKELStringList();
    const char* unit = byteLines ? "bytes" : "lines";
    if (byteLines && size > MaxLines)
        Fail("File \"" + shown + "\" has " + LimitText(size) + " bytes; at most " +
             LimitText(MaxLines) + " " + unit + " can be compared");
    // Plain text lines are coded while they are read; lines coded through the options take a
    // loop of their own, so that the plain path stays as fast as it is.
    const bool optionCodes = !byteLines && FCompareOptions.ChangesLineCodes();
    std::optional<TKELStringList> lines =
        byteLines ? TKELStringList::FromFileBytes(name)
                  : TKELStringList::FromFile(name, optionCodes ? nullptr : &codes, proceed);
    if (!lines)
        return std::nullopt;
    if (lines->Size() > static_cast<std::size_t>(MaxLines))
        Fail("File \"" + shown + "\" has " + LimitText(static_cast<std::int64_t>(lines->Size())) +
             " " + unit + "; at most " + LimitText(MaxLines) + " " + unit + " can be compared");
    if (byteLines || optionCodes) {
        std::optional<std::vector<std::int32_t>> coded =
            lines->LineCodes(optionCodes ? &FCompareOptions : nullptr, proceed);
        if (!coded)
            return std::nullopt;
        codes = std::move(*coded);
    }
    return lines;
}

bool TKELFileDiff::LoadInputLines(const std::string& file1, const std::string& name1,
                                  const std::string& file2, const std::string& name2,
                                  std::vector<std::int32_t>& codes1,
                                  std::vector<std::int32_t>& codes2) {
    const TInputScope reading(*this);
    const auto proceed = [&reading] { return reading.KeepGoing(); };
    std::optional<TKELStringList> lines1 = LoadLines(file1, name1, FBinaryResult, codes1, proceed);
    if (!lines1)
        return false;
    std::optional<TKELStringList> lines2 = LoadLines(file2, name2, FBinaryResult, codes2, proceed);
    if (!lines2)
        return false;
    FFile1 = std::move(*lines1);
    FFile2 = std::move(*lines2);
    return true;
}

bool TKELFileDiff::CompareFiles(const std::string& name1, const std::string& name2) {
    try {
        return CompareInputs(name1, name2);
    } catch (const std::bad_alloc&) {
        Clear();
        Fail("Out of memory comparing \"" + name1 + "\" and \"" + name2 + "\"");
    }
}

bool TKELFileDiff::CompareInputs(const std::string& name1, const std::string& name2) {
    Clear();
    for (const std::string* name : {&name1, &name2})
        if (const TInputCheck check = CheckInput(*name); !check.Problem.empty())
            Fail(check.Problem);
    FBinaryResult = false;
    FWordDocumentsConverted = false;

    // A pipe can be read only once and a /proc file's size says nothing, so streams are copied
    // first; the copies go on every way out.
    std::optional<TTempFile> stream1, stream2;
    std::string file1 = name1;
    std::string file2 = name2;
    for (auto [name, copy] : {std::pair{&file1, &stream1}, std::pair{&file2, &stream2}}) {
        if (!TStreamReader::IsStream(*name))
            continue;
        *copy = ReadStream(*name);
        if (!*copy)
            return false;
        *name = (*copy)->Path();
    }

    // Converted text is removed on every way out, also when the comparison is cancelled or fails.
    TOwnedTempFile converted1, converted2;
    if (FWordDocuments && FDiffMode != TDiffMode::dmBinary) {
        // A converted document is text by construction and stays a Word document for the test of
        // its partner, even when its UTF-8 text would fail the byte-based content test. A
        // stream's copy keeps its extension, so a FIFO named like a document is converted from
        // the bytes read.
        const bool word1 = IsWordDocument(file1);
        const bool word2 = IsWordDocument(file2);
        if (word1 && (word2 || IsTextFile(file2))) {
            std::optional<std::string> text = ConvertDocument(file1);
            if (!text)
                return false;
            converted1.Adopt(std::move(*text));
            file1 = converted1.Path();
            FWordDocumentsConverted = true;
        }
        if (word2 && (word1 || converted1.Active() || IsTextFile(file1))) {
            std::optional<std::string> text = ConvertDocument(file2);
            if (!text)
                return false;
            converted2.Adopt(std::move(*text));
            file2 = converted2.Path();
            FWordDocumentsConverted = true;
        }
    }

    const auto isText = [](const TOwnedTempFile& converted, const std::string& name) {
        return converted.Active() || IsTextFile(name);
    };
    FBinaryResult = (!FWordDocumentsConverted && FDiffMode == TDiffMode::dmBinary) ||
                    (FDiffMode == TDiffMode::dmAuto &&
                     (!isText(converted1, file1) || !isText(converted2, file2)));
    FResultOptions = FBinaryResult ? TCompareOptions() : FCompareOptions;

    // Binary files are compared one line per byte. The byte lines are read straight from the file
    // and their codes come from a table, which gives the same lines and codes as writing the
    // decimal lines to a temporary file first (see ByteLinesFile) at a fraction of the cost.
    // The line codes come with the lines: text lines are coded while they are read.
    std::vector<TEditRun> runs;
    {
        std::vector<std::int32_t> codes1, codes2;
        if (!LoadInputLines(file1, name1, file2, name2, codes1, codes2))
            return false;
        TDiff engine;
        TEngineScope running(FEngine, engine);
        engine.OnProgress = [this](std::optional<std::int32_t> percent) {
            if (percent && OnProgress)
                OnProgress(*this, *percent);
            else if (!percent && OnPump)
                OnPump();
            return true;
        };
        if (!engine.Compare(codes1.data(), codes2.data(), FFile1.Count(), FFile2.Count()))
            return false;
        runs = engine.TakeRuns();
    }
    BuildResults(runs);
    FHasResult = true;
    return true;
}

void TKELFileDiff::BuildResults(const std::vector<TEditRun>& runs) {
    TResultList side1(FFile1, FFile2);
    TResultList side2(FFile1, FFile2);
    BuildSideLists(runs, side1, side2, OnPump);
    if (side1.Count() != side2.Count())
        Fail("Diff side counts are different sizes " + std::to_string(side1.Count()) + " <> " +
             std::to_string(side2.Count()));
    if (!FBinaryResult && FCompareOptions.IgnoreBlankLines)
        IgnoreBlankChanges(side1, side2, FCompareOptions);
    if (FBinaryResult) {
        side1 = DumpLines(side1, FBinaryDumpWidth, FBinaryBase);
        side2 = DumpLines(side2, FBinaryDumpWidth, FBinaryBase);
    }
    FDiff1 = std::move(side1);
    FDiff2 = std::move(side2);
    FDiff1Only = OnlyList(FDiff1);
    FDiff2Only = OnlyList(FDiff2);
    FDiff = Combination(FDiff1, FDiff2);
    FDiffOnly = Combination(FDiff1Only, FDiff2Only);
    // The differences-only lists are the context lists of no context lines: the same rows, so the
    // same places where lines are left out.
    FDiff1Only.SetGapRows(ContextOf(FDiff1, 0).GapRows());
    FDiff2Only.SetGapRows(FDiff1Only.GapRows());
    FDiffOnly.SetGapRows(ContextOf(FDiff, 0).GapRows());
    FDiffContext = ContextOf(FDiff, FContextLines);
    FDiff1Context = ContextOf(FDiff1, FContextLines);
    FDiff2Context = ContextOf(FDiff2, FContextLines);
}
