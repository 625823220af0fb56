#include "PrintComparison.h"

#include "InlineMarks.h"
#include "TCanvas.h"
#include "TPainterPrintSurface.h"
#include "TPrintError.h"
#include "TPrintSurface.h"

#include "Colour.h"
#include "RowInlineCache.h"
#include "TVersionInfo.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

// What stays the same on every page of a job.
struct TPage {
    int Width = 0;
    int Height = 0;
    int LineHeight = 0; // h: the height of "X" in the printer font, the pitch of the header lines
    bool Combined = false;
    TDrawFont Font;
    // The header is written in the printer text colour on the printer background, set afresh on
    // every page, so it reads the same whatever colours the previous page's body ended with.
    QColor Background;
    QColor Text;
};

QRect Span(int left, int right, int y, int height) {
    return QRect(left, y, std::max(0, right - left), height);
}

// Writes as much of text as fits between left and right. What does not fit is left out rather
// than clipped, so that a reader of the file (a PDF) gets only the text that can be seen.
void TextBetween(TCanvas& canvas, int left, int right, int y, int height, const QString& text,
                 const QColor& colour) {
    const int n = FitCount(canvas, text, right - left);
    canvas.TextOut(Span(left, right, y, height), left, y, text.left(n), colour);
}

TDrawFont PrinterFont(const TPrintJob& job) {
    const TViewSettings& s = job.Settings;
    if (job.Model.Choices().UsesProportionalFont())
        return {s.PrtProportionalFontName, s.PrtProportionalFontSize};
    return {s.PrtFixedFontName, s.PrtFixedFontSize};
}

// A caption and its row of values. Combined: one text, "first separator second". Both: the first
// value cut at the separator, the separator about the middle, the second value right of the middle.
void HeaderRow(TCanvas& canvas, const TPage& page, int valueX, const QString& caption,
               const TPrintHeaderRow& row, int y) {
    const int h = page.LineHeight;
    TextBetween(canvas, 0, valueX, y, h, caption, page.Text);
    if (page.Combined) {
        const QString text =
            row.First + QLatin1Char(' ') + row.Separator + QLatin1Char(' ') + row.Second;
        TextBetween(canvas, valueX, page.Width, y, h, text, page.Text);
        return;
    }
    const int separatorX = (page.Width - row.SeparatorWidth - h) / 2;
    const int secondX = page.Width / 2 + h;
    TextBetween(canvas, valueX, separatorX, y, h, row.First, page.Text);
    TextBetween(canvas, separatorX, secondX, y, h, row.Separator, page.Text);
    TextBetween(canvas, secondX, page.Width, y, h, row.Second, page.Text);
}

// Draws the bold header of a page and returns where its body starts: one empty line below the
// last header line.
int PageHeader(TPrintSurface& surface, const TPage& page, const TPrintJob& job,
               const QString& productLine, int pageNumber) {
    const int h = page.LineHeight;
    const bool firstPage = pageNumber == 1;
    // A comparison that ignored something says so on its first page, on a line of its own.
    const bool ignoring = firstPage && !job.Header.Ignoring.isEmpty();
    const int bodyTop = (firstPage ? (ignoring ? 7 : 6) : 4) * h;
    surface.SetFont(page.Font.Face, page.Font.Size, true);
    TCanvas& canvas = surface.Canvas();
    canvas.FillRect(QRect(0, 0, page.Width, std::min(bodyTop, page.Height)), page.Background);

    const QString number = QStringLiteral("Page ") + QString::number(pageNumber);
    const int numberWidth = canvas.TextWidth(number);
    const int numberLeft = page.Width - numberWidth - h;
    TextBetween(canvas, 0, numberLeft, 0, h, productLine, page.Text);
    DrawAlignedText(canvas, QRect(numberLeft, 0, numberWidth + h, h), number, 2,
                    TDrawAlignmentSet{TDrawAlignment::adaRight, TDrawAlignment::adaTop},
                    page.Background, page.Text);

    const int valueX = canvas.TextWidth(QStringLiteral("Modified  "));
    HeaderRow(canvas, page, valueX, QStringLiteral("Files"), job.Header.Files, 2 * h);
    if (firstPage) {
        HeaderRow(canvas, page, valueX, QStringLiteral("Modified"), job.Header.Modified, 3 * h);
        HeaderRow(canvas, page, valueX, QStringLiteral("Size"), job.Header.Size, 4 * h);
    }
    if (ignoring)
        TextBetween(canvas, valueX, page.Width, 5 * h, h, job.Header.Ignoring, page.Text);
    surface.SetFont(page.Font.Face, page.Font.Size, false);
    return bodyTop;
}

// The body from bodyTop to the foot of the page. When not even one physical line fits there (a
// large font on a small page), the area is made one line high anyway and the line is cut off at
// the page's edge: a page that printed nothing would leave the next page just where it started.
QRect BodyArea(const TPage& page, int bodyTop) {
    QRect area(0, bodyTop, page.Width, std::max(0, page.Height - bodyTop));
    if (RowsPerPage(area.height(), page.LineHeight) < 1)
        area.setHeight(2 * page.LineHeight); // trunc(2 - 0.5) = 1 line
    return area;
}

TDrawRequest BodyRequest(const TPrintJob& job) {
    const TViewSettings& s = job.Settings;
    TDrawRequest request;
    request.ProportionalFont = {s.PrtProportionalFontName, s.PrtProportionalFontSize};
    request.FixedFont = {s.PrtFixedFontName, s.PrtFixedFontSize};
    request.Colours = PrinterDrawColours(s, job.Palette);
    request.Wrap = true;
    request.HorizontalOffset = 0;
    request.ExpandTabs = s.ExpandTabs;
    request.ScreenDotsPerInch = job.ScreenDotsPerInch;
    return request;
}

void SetTitle(QPagedPaintDevice& device, const QString& title) {
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setDocName(title);
        printer->setCreator(ProductWord());
    } else if (auto* writer = dynamic_cast<QPdfWriter*>(&device)) {
        writer->setTitle(title);
        writer->setCreator(ProductWord());
    }
}

} // namespace

QString PrintJobTitle(const QString& path1, const QString& path2) {
    return QStringLiteral("Diff of \"") + path1 + QStringLiteral("\" , \"") + path2 +
           QLatin1Char('"');
}

QString PrintFileSuggestion(const QString& path1, const QString& path2) {
    const auto base = [](const QString& path) {
        return path.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    };
    return base(path1) + QStringLiteral(" and ") + base(path2) + QStringLiteral(" compared");
}

QString ProductLine() {
    QString line = QStringLiteral("Vantrel Diff, made by ") + CompanyWord();
    const QString web = VersionInfo().Value(QStringLiteral("WebPage"));
    if (!web.isEmpty())
        line += QStringLiteral(" - ") + web;
    return line;
}

int PrintPages(TPrintSurface& surface, const TPrintJob& job) {
    TPage page;
    page.Width = surface.PageSize().width();
    page.Height = surface.PageSize().height();
    page.Combined = job.Model.View() == TViewKind::vkCombined;
    page.Font = PrinterFont(job);
    page.Background = ResolveColour(job.Settings.PrtBackgroundColour, job.Palette);
    page.Text = ResolveColour(job.Settings.PrtFontColour, job.Palette);
    surface.SetFont(page.Font.Face, page.Font.Size, false);
    page.LineHeight = std::max(1, surface.Canvas().TextHeight(QStringLiteral("X")));

    const QString productLine = job.ProductLine.isEmpty() ? ProductLine() : job.ProductLine;
    const int lastRow = job.Model.RowCount() - 1;
    TDrawRequest request = BodyRequest(job);
    const std::unique_ptr<TInlineCache> marks = MakeRowInlineCache();
    if (job.Model.Choices().InlineDiff)
        request.Inline = marks.get();
    TWrapState wrap; // shared by all pages, so a row cut at the foot of a page goes on on the next
    TDrawRows rows;
    for (int pageNumber = 1;; ++pageNumber) {
        if (job.ProcessMessages)
            job.ProcessMessages();
        const int bodyTop = PageHeader(surface, page, job, productLine, pageNumber);
        request.Area = BodyArea(page, bodyTop);
        const TWrapState before = wrap;
        const int top = rows.TopRow;
        DrawComparison(surface.Canvas(), job.Model, request, wrap, rows);
        const bool unfinished = wrap.LeftUnfinished || wrap.RightUnfinished;
        if (rows.LastRow >= lastRow && !unfinished)
            return pageNumber;
        const int nextTop = unfinished ? rows.LastRow : rows.LastRow + 1;
        // A page that moved the job on by neither a row nor a character would be followed by
        // the same page for ever.
        if (nextTop <= top && wrap == before)
            throw TPrintError("Nothing of the comparison fits on a page; choose a smaller "
                              "printer font.");
        surface.NewPage();
        rows.TopRow = nextTop;
    }
}

int PrintComparison(QPagedPaintDevice& device, const TPrintJob& job) {
    SetTitle(device, PrintJobTitle(job.Header.Files.First, job.Header.Files.Second));
    QPainter painter;
    if (!painter.begin(&device))
        throw TPrintError("The printer or output file could not be opened for printing.");
    auto* printer = dynamic_cast<QPrinter*>(&device);
    int pages = 0;
    try {
        TPainterPrintSurface surface(painter, device);
        pages = PrintPages(surface, job);
    } catch (const std::exception&) {
        // Half a comparison on paper is of no use: take the job out of the printer's queue.
        if (printer != nullptr)
            printer->abort();
        throw;
    }
    if (!painter.end())
        throw TPrintError("The printed pages could not be finished.");
    return pages;
}
