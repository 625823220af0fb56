#include "TCompareWorkflow.h"

#include "BinaryCompare.h"
#include "BusyState.h"
#include "RowText.h"
#include "StandardDialogs.h"
#include "TCompareView.h"
#include "TKELFileDiff.h"
#include "TStreamReader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <exception>
#include <string>

namespace {

std::string NativeName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// The end every opening passes through, errors included: command states, the busy level left,
// the status bar back to the outer level's text.
class TOpeningEnd {
public:
    explicit TOpeningEnd(TCompareView& view) : FView(view) {}
    ~TOpeningEnd() {
        FView.UpdateCommandStates();
        PopBusyStatus();
        FView.SetSimpleStatus(CurrentBusyStatus());
    }
    TOpeningEnd(const TOpeningEnd&) = delete;
    TOpeningEnd& operator=(const TOpeningEnd&) = delete;

private:
    TCompareView& FView;
};

// Sets a flag for the lifetime of a scope.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

TCompareWorkflow::TCompareWorkflow(TCompareView& view, TKELFileDiff& diff)
    : FView(view), FDiff(diff) {}

QString TCompareWorkflow::DateSeparator(const QDateTime& time1, const QDateTime& time2) {
    // Whole seconds, as the dates are shown: two files saved within the same second read as equal
    // rather than showing "<" between two identical texts.
    return QString::fromLatin1(HeaderSeparator(time1.toSecsSinceEpoch(), time2.toSecsSinceEpoch()));
}

QString TCompareWorkflow::SizeSeparator(qint64 size1, qint64 size2) {
    return QString::fromLatin1(HeaderSeparator(size1, size2));
}

QString TCompareWorkflow::DateText(const QDateTime& time) {
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

bool TCompareWorkflow::FolderExists(const QString& name) {
    return !name.isEmpty() && QFileInfo(name).isDir();
}

bool TCompareWorkflow::FileExists(const QString& name) {
    const QFileInfo info(name);
    return !name.isEmpty() && info.exists() && !info.isDir();
}

QString TCompareWorkflow::BinaryQuestion() {
    return QStringLiteral(
        "At least one of these files is likely to be binary.  Do you want to treat these files as "
        "binary ?\n\nIf yes you will be told if the files are different and then have the option "
        "of doing a full binary diff.  Otherwise a normal text diff will be done.");
}

QString TCompareWorkflow::BinaryDifferQuestion(std::int64_t position) {
    return QStringLiteral("Binary files differ at position ") + QString::number(position) +
           QStringLiteral(".  Do you want to do a binary diff, this will take a few minutes ?");
}

QString TCompareWorkflow::SameMessage(const QString& ignored) {
    QString text = QStringLiteral("Both files are the same");
    if (!ignored.isEmpty())
        text += QStringLiteral(" apart from ") + ignored;
    return text;
}

QString TCompareWorkflow::EndMarkSameMessage(const QString& ignored) {
    QString text = QString::fromStdString(TKELFileDiff::EndMarkNotice(true));
    if (!ignored.isEmpty())
        text.insert(text.indexOf(QLatin1Char(';')), QStringLiteral(" apart from ") + ignored);
    return text;
}

QString TCompareWorkflow::SameWordMessage(const QString& ignored) {
    return SameMessage(ignored) +
           QStringLiteral(".  \n\nNote that one or more of these files has been converted to "
                          "text from a MS Word document so the actual documents may not be "
                          "indentical.  To make sure "
                          "you can do a binary diff.");
}

QString TCompareWorkflow::MissingFileMessage(const QString& name) {
    return QStringLiteral("File \"") + name + QStringLiteral("\" does not exist");
}

TFileOpenAnswer TCompareWorkflow::OpenPair(const QString& first, const QString& second) {
    TFileOpenAnswer answer;
    // A request that arrives while a pair is being opened (a recent-files item clicked during the
    // comparison's pumping) would pull the comparison's data from under it: it is turned down and
    // the history stays as it was.
    if (FOpening || IsBusy()) {
        answer.Success = false;
        return answer;
    }
    // Two folders go to the folder comparison; the history keeps them like a pair of files.
    if (OnFolderPair && FolderExists(first) && FolderExists(second)) {
        OnFolderPair(first, second);
        return answer;
    }
    const TFlagScope opening(FOpening);
    bool compared = false;
    try {
        compared = Open(first, second, answer);
    } catch (const std::exception& error) {
        // The opening has already been wound up; the user learns why it failed, the history keeps
        // its order and the window stays usable.
        answer.Success = false;
        answer.FileNotFound = false;
        ShowError(error);
        return answer;
    }
    if (compared)
        FView.GoToFirstDifference();
    return answer;
}

bool TCompareWorkflow::Open(const QString& first, const QString& second, TFileOpenAnswer& answer) {
    PushBusyStatus(QStringLiteral("Opening \"") + first + QStringLiteral("\" and \"") + second +
                   QStringLiteral("\""));
    const TOpeningEnd end(FView);
    FView.ShowOpeningStatus(CurrentBusyStatus());
    FView.PumpMessages();

    // "does not exist" only for a file that is not there; a loop of links or a folder the user
    // may not enter is told in the system's words. An entry that can never open (a missing file,
    // a folder paired with a file) leaves the recent files; one the user may mend stays.
    for (const QString& name : {first, second}) {
        const TKELFileDiff::TInputCheck check = TKELFileDiff::CheckInput(NativeName(name));
        if (check.Problem.empty())
            continue;
        ShowError(check.Missing ? MissingFileMessage(name)
                                : QString::fromLocal8Bit(check.Problem.c_str()));
        answer.Success = false;
        answer.FileNotFound = check.Missing || FolderExists(name);
        return false;
    }
    // Every later step reads the copies of streams; the names as given stay the pair's names.
    TStreamCopies copies;
    QString path1 = first;
    QString path2 = second;
    if (!ReadStream(first, path1, copies.First) || !ReadStream(second, path2, copies.Second))
        return false;
    FFileName1 = first;
    FFileName2 = second;
    FView.EnableRefresh(true);
    FillHeader(path1, path2);

    FView.LayoutHeader();
    FView.ClearTextArea();
    FDiff.Clear();
    const TViewSettings& settings = FView.Settings();
    FDiff.SetWordDocuments(settings.WordDocuments);
    FDiff.SetWordDocumentsWrapCol(settings.WordDocumentsWrapCol);
    FDiff.SetDiffMode(FDiffModeChoice);

    // Run for every pair, whatever the mode: it also lets go of the pictures of the pair before.
    // A stream was read once, above: from here on only its copy is read.
    if (FView.LoadPictures(path1, path2)) {
        ShowPictureComparison(path1, path2);
        return false;
    }
    if (!SettleBinaryPair(path1, path2))
        return false;
    if (!RunComparison(path1, path2))
        return false;

    FView.ShowComparisonResult();
    if (FDiff.DiffOnly().Empty()) {
        FView.SetFileSeparator(QStringLiteral("="));
        FView.LayoutHeader();
        const QString ignored = QString::fromStdString(IgnoredText(FDiff.ResultOptions()));
        if (FDiff.BytesAfterEndMarkLeftOut())
            ShowInformation(EndMarkSameMessage(ignored));
        else
            ShowInformation(FDiff.WordDocumentsConverted() ? SameWordMessage(ignored)
                                                           : SameMessage(ignored));
    }
    return true;
}

bool TCompareWorkflow::ReadStream(const QString& name, QString& path,
                                  std::optional<TTempFile>& copy) {
    const std::string native = NativeName(name);
    if (!TStreamReader::IsStream(native))
        return true;
    // A writer that never finishes must not hold the window: Escape stops the read.
    FView.ShowProgressStatus(QStringLiteral("(ESCAPE to abort) Reading \"") + name +
                             QStringLiteral("\""));
    const TFlagScope reading(FComparing);
    copy = FDiff.ReadStream(native);
    if (!copy)
        return false;
    path = QFile::decodeName(QByteArray::fromStdString(copy->Path()));
    return true;
}

void TCompareWorkflow::FillHeader(const QString& first, const QString& second) {
    FView.SetFileSeparator(QStringLiteral("<>"));
    const QFileInfo info1(first);
    const QFileInfo info2(second);
    const QDateTime time1 = info1.lastModified();
    const QDateTime time2 = info2.lastModified();
    FView.SetDates(DateText(time1), DateSeparator(time1, time2), DateText(time2));
    FView.SetSizes(QString::number(info1.size()), SizeSeparator(info1.size(), info2.size()),
                   QString::number(info2.size()));
}

void TCompareWorkflow::ShowPictureComparison(const QString& first, const QString& second) {
    FView.RedrawView(0);
    // Bytes, not pixels: the same picture saved again with other metadata is different.
    if (CompareFileBytes(NativeName(first), NativeName(second)) != 0) {
        ShowInformation(GraphicDifferentMessage());
        return;
    }
    FView.SetFileSeparator(QStringLiteral("="));
    FView.LayoutHeader();
    ShowInformation(GraphicSameMessage());
}

bool TCompareWorkflow::SettleBinaryPair(const QString& first, const QString& second) {
    if (FDiff.DiffMode() == TDiffMode::dmText)
        return true;
    if (!FDiff.IsBinaryPair(NativeName(first), NativeName(second)))
        return true;
    const bool asked = FDiff.DiffMode() != TDiffMode::dmBinary;
    if (asked && !AskConfirmation(BinaryQuestion(), true)) {
        FDiff.SetDiffMode(TDiffMode::dmText);
        return true;
    }
    const std::int64_t position = CompareFileBytes(NativeName(first), NativeName(second));
    if (position == 0) {
        FView.SetFileSeparator(QStringLiteral("="));
        FView.LayoutHeader();
        ShowInformation(BinarySameMessage());
        return false;
    }
    if (asked && !AskConfirmation(BinaryDifferQuestion(position), true))
        return false;
    return true;
}

bool TCompareWorkflow::RunComparison(const QString& first, const QString& second) {
    FDiff.OnProgress = [this](TKELFileDiff&, std::int32_t percent) { DiffProgress(percent); };
    const TFlagScope comparing(FComparing);
    return FDiff.CompareFiles(NativeName(first), NativeName(second));
}

void TCompareWorkflow::DiffProgress(std::int32_t progressPercent) {
    FView.ShowProgressStatus(QStringLiteral("(ESCAPE to abort) ") +
                             QString::number(progressPercent / 2) + QStringLiteral("% ") +
                             CurrentBusyStatus());
    FView.PumpMessages();
}

void TCompareWorkflow::CancelComparison() {
    if (FComparing)
        FDiff.Cancel();
}
