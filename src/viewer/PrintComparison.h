#pragma once

#include "DrawComparison.h"
#include "TDisplayModel.h"
#include "TViewSettings.h"

#include <QPalette>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class TPrintSurface;

// One row of the window's header labels, as printed: the first file's value, the separator
// ("<", ">" or "=") and the second file's value.
struct TPrintHeaderRow {
    QString First;
    QString Separator;
    QString Second;
    int SeparatorWidth = 0; // of the separator label on screen, in screen pixels
};

// The texts of the window's header labels when the job starts.
struct TPrintHeader {
    TPrintHeaderRow Files;    // lab_file_1, lab_file_sep, lab_file_2
    TPrintHeaderRow Modified; // lab_date_1, lab_date_sep, lab_date_2
    TPrintHeaderRow Size;     // lab_size_1, lab_size_sep, lab_size_2
    QString Ignoring;         // lab_ignoring: the comparison's note; empty for none
};

// Everything one print job reads. The model and settings must outlive the job; the model is read
// in its current view, display mode, line numbers and font kind, the settings give the printer
// fonts and colours.
struct TPrintJob {
    TPrintJob(const TDisplayModel& model, const TViewSettings& settings)
        : Model(model), Settings(settings) {}

    const TDisplayModel& Model;
    const TViewSettings& Settings;
    TPrintHeader Header;
    QPalette Palette;              // resolves the system colours among the printer colours
    double ScreenDotsPerInch = 96; // design pixels of the body are scaled by the screen's
    QString ProductLine;           // the first words of every page; ProductLine() when empty
    std::function<void()> ProcessMessages; // called before each page; may be empty
};

// The document name of a job: Diff of "path 1" , "path 2".
QString PrintJobTitle(const QString& path1, const QString& path2);

// The name the printer dialog builds its suggested PDF file from (it adds ".pdf" and puts it in the
// current folder when that is inside the home folder, else in the home folder): the two files'
// base names, which hold no folder separators, and no final ".ext" for the dialog to strip.
QString PrintFileSuggestion(const QString& path1, const QString& path2);

// "Vantrel Diff", who makes it and where to find it, as printed at the top of every page.
QString ProductLine();

// Prints the pages of a job on an open surface: a bold header on each page (the product line and
// the page number, the files; on the first page also the dates and sizes), then the body drawn by
// DrawComparison in wrap mode, a row that does not fit going on at the top of the next page.
// Every page prints at least one physical line of the body, so the job always ends; an empty
// comparison gives one page with the header only. Returns the number of pages.
int PrintPages(TPrintSurface& surface, const TPrintJob& job);

// Prints a job on a printer or PDF writer: gives the document its title, paints the pages and ends
// the document. Throws TPrintError when the device cannot be painted on; a QPrinter job that
// fails half way is aborted. Returns the number of pages.
int PrintComparison(QPagedPaintDevice& device, const TPrintJob& job);
