#pragma once

#include "DiffTypes.h"
#include "TKELFileOpenHistory.h"
#include "TTempFile.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TCompareView;
class TKELFileDiff;

// Opens a pair of files for the main window. It checks both
// files, fills the header with their dates and sizes, asks about binary pairs, runs the comparison
// with progress in the status bar and hands the result to the view; a pair of pictures goes to the
// picture view instead. The busy state is held for the whole opening and left on every way out.
class TCompareWorkflow {
public:
    TCompareWorkflow(TCompareView& view, TKELFileDiff& diff);
    TCompareWorkflow(const TCompareWorkflow&) = delete;
    TCompareWorkflow& operator=(const TCompareWorkflow&) = delete;

    // Opens the pair; the answer tells the recent-files history what to make of it.
    TFileOpenAnswer OpenPair(const QString& first, const QString& second);
    // The comparison's progress handler.
    void DiffProgress(std::int32_t progressPercent);
    // Escape while a comparison runs.
    void CancelComparison();
    bool Comparing() const { return FComparing; }

    // Names of the pair last opened (both files existed); empty at start.
    const QString& FileName1() const { return FFileName1; }
    const QString& FileName2() const { return FFileName2; }
    bool HasPair() const { return !FFileName1.isEmpty(); }
    TDiffMode DiffModeChoice() const { return FDiffModeChoice; }
    void SetDiffModeChoice(TDiffMode mode) { FDiffModeChoice = mode; }

    // "=" when equal to the second, "<" when the second time is later, ">" otherwise.
    static QString DateSeparator(const QDateTime& time1, const QDateTime& time2);
    // "=" when equal, "<" when the first is smaller, ">" otherwise.
    static QString SizeSeparator(qint64 size1, qint64 size2);
    // Last-modification time as the user's locale writes a date and time.
    static QString DateText(const QDateTime& time);
    // An existing file, not a folder.
    static bool FileExists(const QString& name);
    static bool FolderExists(const QString& name);

    // Opens a folder comparison; called instead of the file comparison when both names are
    // folders.
    std::function<void(const QString& folder1, const QString& folder2)> OnFolderPair;

    static QString BinaryQuestion();
    static QString BinaryDifferQuestion(std::int64_t position);
    static QString BinarySameMessage() { return QStringLiteral("Binary files are the same"); }
    // With what the comparison ignored ("white space"), the same "apart from" it.
    static QString SameMessage(const QString& ignored = {});
    static QString GraphicSameMessage() { return QStringLiteral("Graphic files are the same"); }
    static QString GraphicDifferentMessage() {
        return QStringLiteral("Graphic files are different.");
    }
    static QString SameWordMessage(const QString& ignored = {});
    // The same, as far as compared: text after a Ctrl-Z in either file was left out.
    static QString EndMarkSameMessage(const QString& ignored = {});
    static QString MissingFileMessage(const QString& name);

private:
    // The temporary copies of the pair's streams, removed when the opening ends.
    struct TStreamCopies {
        std::optional<TTempFile> First, Second;
    };

    // A pipe, device or /proc file is read to its end into a copy, and path names the copy;
    // false when Escape stopped the read.
    bool ReadStream(const QString& name, QString& path, std::optional<TTempFile>& copy);
    // True when a comparison completed.
    bool Open(const QString& first, const QString& second, TFileOpenAnswer& answer);
    void FillHeader(const QString& first, const QString& second);
    // The pair the picture view took: shown, then told apart by their bytes.
    void ShowPictureComparison(const QString& first, const QString& second);
    // Returns false when the opening ends here (the binary pair was settled by its bytes, or the
    // user declined).
    bool SettleBinaryPair(const QString& first, const QString& second);
    bool RunComparison(const QString& first, const QString& second);

    TCompareView& FView;
    TKELFileDiff& FDiff;
    QString FFileName1;
    QString FFileName2;
    TDiffMode FDiffModeChoice = TDiffMode::dmAuto;
    bool FComparing = false;
    bool FOpening = false;
};
