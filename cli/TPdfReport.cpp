#include "TPdfReport.h"

#include "TReportTarget.h"
#include "TRowPrinter.h"

#include "PrintComparison.h"
#include "RowText.h"
#include "TDisplayModel.h"
#include "TKELFileDiff.h"
#include "TPrintError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIODevice>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

// Qt's notes about the platform (no runtime folder, no screen) mean nothing to the user of a
// command-line tool and would mix with its own messages; only real failures are passed on.
void QtMessagesToStderr(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    std::fprintf(stderr, "vantreldiff-cli: %s\n", message.toLocal8Bit().constData());
}

// A QGuiApplication for the fonts and the PDF writer while a report is written, unless the
// process already has an application. A report needs no display: without a platform chosen by
// QT_QPA_PLATFORM it runs offscreen, so a missing or unreachable display cannot stop it.
class TGuiSession {
public:
    TGuiSession() {
        if (QCoreApplication::instance() != nullptr)
            return;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        FPreviousHandler = qInstallMessageHandler(QtMessagesToStderr);
        FApplication = std::make_unique<QGuiApplication>(FArgc, FArgv);
    }
    ~TGuiSession() {
        if (!FApplication)
            return;
        FApplication.reset();
        qInstallMessageHandler(FPreviousHandler);
    }
    TGuiSession(const TGuiSession&) = delete;
    TGuiSession& operator=(const TGuiSession&) = delete;

private:
    char FName[16] = "vantreldiff-cli";
    char* FArgv[2] = {FName, nullptr};
    int FArgc = 1;
    QtMessageHandler FPreviousHandler = nullptr;
    std::unique_ptr<QGuiApplication> FApplication;
};

QString FileName(const std::string& name) {
    return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
}

// How the first value compares with the second, as the window's header has it.
template <typename T> QString Separator(const T& first, const T& second) {
    return QString::fromLatin1(HeaderSeparator(first, second));
}

// A report is kept and read elsewhere: its dates are written the same way in every locale.
QString DateText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The window's header labels for the pair. The separator widths stand for the window's bold
// separator labels on a screen of 96 dots per inch.
TPrintHeader Header(const TKELFileDiff& diff, const TCliOptions& options) {
    const QFileInfo info1(FileName(options.File1));
    const QFileInfo info2(FileName(options.File2));
    const qint64 seconds1 = info1.lastModified().toSecsSinceEpoch();
    const qint64 seconds2 = info2.lastModified().toSecsSinceEpoch();
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const auto row = [&metrics](const QString& first, const QString& separator,
                                const QString& second) {
        return TPrintHeaderRow{first, separator, second, metrics.horizontalAdvance(separator)};
    };
    TPrintHeader header;
    header.Files = row(FileName(options.ShownName1()),
                       QString::fromLatin1(FileSeparator(diff.DiffOnly().Empty())),
                       FileName(options.ShownName2()));
    header.Modified = row(DateText(info1.lastModified()), Separator(seconds1, seconds2),
                          DateText(info2.lastModified()));
    header.Size = row(QString::number(info1.size()), Separator(info1.size(), info2.size()),
                      QString::number(info2.size()));
    header.Ignoring = QString::fromStdString(diff.ResultNote());
    return header;
}

QPageLayout ReportPageLayout() {
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

// Hands the PDF writer's bytes to the report's target. Qt cannot carry an exception, so the first
// write error is kept here, and every later write fails at once.
class TTargetDevice : public QIODevice {
public:
    explicit TTargetDevice(TReportTarget& target) : FTarget(target) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    void ThrowIfFailed() const {
        if (FError)
            std::rethrow_exception(FError);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (FError)
            return -1;
        try {
            FTarget.Write(data, static_cast<std::size_t>(size));
        } catch (const TReportTargetError&) {
            FError = std::current_exception();
            return -1;
        }
        return size;
    }

private:
    TReportTarget& FTarget;
    std::exception_ptr FError;
};

[[noreturn]] void CannotWrite(const TCliOptions& options, const QString& reason) {
    throw std::runtime_error("cannot write '" + options.PdfFile + "': " + reason.toStdString());
}

} // namespace

TViewChoices ReportChoices(const TViewChoices& stored, const TCliOptions& options,
                           bool binaryResult) {
    TViewChoices choices = stored;
    if (options.ViewGiven)
        choices.ChooseView(options.BothView ? TViewKind::vkBoth : TViewKind::vkCombined);
    if (options.ModeGiven)
        choices.ChooseDisplayMode(RowDisplayMode(options.Mode));
    if (options.LineNumbers)
        choices.LineNos = true;
    switch (options.Font) {
    case TCliFontKind::Proportional:
        choices.ChooseFont(true);
        break;
    case TCliFontKind::Fixed:
        choices.ChooseFont(false);
        break;
    case TCliFontKind::Stored:
        if (binaryResult)
            choices.ChooseFont(false);
        break;
    }
    return choices;
}

void WritePdfReport(const TKELFileDiff& diff, const TCliOptions& options,
                    const TViewChoices& storedChoices, const TViewSettings& settings,
                    const std::function<bool()>& stopRequested) {
    const TGuiSession session;
    const TViewChoices choices = ReportChoices(storedChoices, options, diff.BinaryResult());
    const TDisplayModel model(diff, choices);
    TPrintJob job(model, settings);
    job.Header = Header(diff, options);
    job.Palette = QGuiApplication::palette();
    job.ProcessMessages = [&stopRequested] {
        if (stopRequested())
            throw TPdfInterrupted();
    };

    TReportTarget target(options.PdfFile);
    TTargetDevice device(target);
    try {
        QPdfWriter writer(&device);
        writer.setPageLayout(ReportPageLayout());
        PrintComparison(writer, job);
    } catch (const TPrintError& e) {
        device.ThrowIfFailed(); // the cause, when the device failed first
        CannotWrite(options, QString::fromUtf8(e.what()));
    }
    device.ThrowIfFailed();
    target.Commit();
}
