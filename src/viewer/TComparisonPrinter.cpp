#include "TComparisonPrinter.h"

#include "PrintComparison.h"

#include "BusyState.h"
#include "TBusyGuard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <exception>

namespace {

bool ExecPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // The pages are made by the page loop as a whole: there is no selection or current page, and
    // a page range would have to be honoured by the loop, so the dialog does not offer them.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void ExecPreviewDialog(QPrinter& printer, QWidget* parent,
                       const TComparisonPrinter::TPaintPages& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&dialog, &paint](QPrinter* target) {
                         if (!paint(*target))
                             QMetaObject::invokeMethod(&dialog, &QDialog::reject,
                                                       Qt::QueuedConnection);
                     });
    dialog.exec();
}

// The dialog suggests its PDF file from the document name; the job's own title, which holds the
// files' paths, is given when the pages are printed.
void SuggestFileName(QPrinter& printer, const TPrintJob& job) {
    printer.setDocName(PrintFileSuggestion(job.Header.Files.First, job.Header.Files.Second));
}

} // namespace

TComparisonPrinter::TComparisonPrinter(QWidget* dialogParent)
    : RunPrintDialog(ExecPrintDialog), RunPreviewDialog(ExecPreviewDialog),
      FDialogParent(dialogParent) {}

TComparisonPrinter::~TComparisonPrinter() = default;

QPrinter& TComparisonPrinter::Printer() {
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

bool TComparisonPrinter::Print(const TPrintJob& job) {
    if (IsBusy())
        return false;
    QPrinter& printer = Printer();
    SuggestFileName(printer, job);
    if (!RunPrintDialog(printer, FDialogParent))
        return false;
    const TBusyGuard busy{QString()};
    TPrintJob printing = job;
    if (!printing.ProcessMessages)
        printing.ProcessMessages = [] { QCoreApplication::processEvents(); };
    PrintComparison(printer, printing);
    return true;
}

void TComparisonPrinter::Preview(const TPrintJob& job) {
    if (IsBusy())
        return;
    TPrintJob previewing = job;
    // The preview dialog is the one that asked for the pages; the user's clicks on it wait until
    // they are drawn rather than asking for them again half way through.
    if (!previewing.ProcessMessages)
        previewing.ProcessMessages = [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    std::exception_ptr failure;
    const TPaintPages paint = [&previewing, &failure](QPrinter& printer) {
        if (failure)
            return false;
        try {
            const TBusyGuard busy{QString()};
            PrintComparison(printer, previewing);
            return true;
        } catch (const std::exception&) {
            // Thrown through the dialog's event loop it would end the program: kept for later.
            failure = std::current_exception();
            return false;
        }
    };
    SuggestFileName(Printer(), job);
    RunPreviewDialog(Printer(), FDialogParent, paint);
    if (failure)
        std::rethrow_exception(failure);
}
