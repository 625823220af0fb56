#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
struct TPrintJob;

// The window's Print and Print Preview commands. It keeps one printer for the window's lifetime,
// so the printer and settings chosen in the dialog are offered again next time.
class TComparisonPrinter {
public:
    // Paints the job on the printer the preview dialog hands over; false when it failed, and the
    // dialog should then close.
    using TPaintPages = std::function<bool(QPrinter&)>;
    // Shows the printer dialog for printer; true when the user chose to print.
    using TPrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    // Shows the preview dialog for printer, calling paint whenever it needs the pages.
    using TPreviewDialogRunner =
        std::function<void(QPrinter& printer, QWidget* parent, const TPaintPages& paint)>;

    explicit TComparisonPrinter(QWidget* dialogParent = nullptr);
    ~TComparisonPrinter();
    TComparisonPrinter(const TComparisonPrinter&) = delete;
    TComparisonPrinter& operator=(const TComparisonPrinter&) = delete;

    // The Print command: nothing while the program is busy; then the printer dialog, and when the
    // user chose to print, the pages with one busy level held. Errors of the printer or of the
    // drawing are thrown, the busy level left in any case. True when the job was printed.
    bool Print(const TPrintJob& job);

    // The Print Preview command: nothing while busy; then the preview dialog, whose pages (and
    // its own Print button) are drawn by the same page loop, one busy level held while they are
    // drawn. An error while drawing closes the dialog and is thrown after it.
    void Preview(const TPrintJob& job);

    // Created on first use: finding the default printer can take a moment.
    QPrinter& Printer();

    // How the dialogs are shown; the tests put their own in place of the Qt dialogs.
    TPrintDialogRunner RunPrintDialog;
    TPreviewDialogRunner RunPreviewDialog;

private:
    QWidget* FDialogParent;
    std::unique_ptr<QPrinter> FPrinter;
};
