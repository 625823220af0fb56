// The printed comparison as a reader sees it: the page loop writes a real PDF file, read back with
// poppler's pdftotext, pdfinfo, pdffonts and pdftoppm.
#include "PrintComparison.h"
#include "TComparisonPrinter.h"
#include "TPrintError.h"

#include "BusyState.h"
#include "ComparedPair.h"
#include "TBusyGuard.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs an external tool and returns its standard output decoded as UTF-8. A tool that cannot
// start, takes longer than 60 seconds, crashes or exits with a non-zero code throws
// std::runtime_error, which carries the command line and the tool's standard error, so a missing
// or broken tool fails the test instead of handing back partial text.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed on " +
                                 arguments.join(QLatin1Char(' ')).toStdString() + ": " +
                                 process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, line by line, laid out as on paper.
std::vector<QStringList> PdfPages(const QString& pdf) {
    // With -layout, pdftotext keeps columns roughly where they stand on paper, and "-" sends the
    // text to standard output. Pages are separated by form feeds, so splitting on '\f' gives one
    // string per page.
    QStringList pages =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    // Only that trailing piece is dropped, and only when it is blank. An empty text output splits
    // into one empty string, which is dropped here too, giving zero pages.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.pop_back(); // after the last page's form feed
    std::vector<QStringList> result;
    // Each page becomes a list of its lines. The tests index these lines by position: the product
    // line is at 0 and the files line at 2.
    for (const QString& page : pages)
        result.push_back(page.split(QLatin1Char('\n')));
    return result;
}

// Returns the value of the first "Field:" line of pdfinfo's output, with the label and the
// surrounding blanks removed. When no line carries that label, it returns an empty string.
QString PdfInfo(const QString& pdf, const QString& field) {
    const QStringList lines = RunTool(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// Renders one page at 40 dots per inch into folder/page.png. Pages are numbered from 1, as
// pdftoppm's -f and -l take them. With -singlefile the file name gets no page-number suffix, so it
// can be opened under the fixed name below. A missing image gives a null QImage, which the caller
// checks.
QImage PdfPageImage(const QString& pdf, int page, const QString& folder) {
    const QString prefix = folder + QStringLiteral("/page");
    const QString number = QString::number(page);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), number,
             QStringLiteral("-l"), number, QStringLiteral("-singlefile"), QStringLiteral("-png"),
             pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The text of a body line without its layout: the characters that are not blanks.
QString Squeezed(const QString& line) {
    // All whitespace goes, including the blanks between words, so "alpha     alpha" compares as
    // "alphaalpha" whatever the column widths. That is why the expected strings below contain no
    // spaces.
    QString result;
    for (const QChar c : line)
        if (!c.isSpace())
            result += c;
    return result;
}

// The members are built in declaration order: FModel reads FPair's diff and FChoices, and FJob
// refers to FModel and FSettings. Moving them would hand unbuilt objects to the later ones. Each
// test gets a fresh temporary folder for its PDFs.
class PrintPdfTest : public testing::Test {
protected:
    // These header values are shared by every test. A test that needs a different header overrides
    // them before writing.
    PrintPdfTest() {
        FJob.Header.Files = {QStringLiteral("/data/left.txt"), QStringLiteral("<"),
                             QStringLiteral("/data/right.txt"), 8};
        FJob.Header.Modified = {QStringLiteral("2026-03-04 05:06:07"), QStringLiteral(">"),
                                QStringLiteral("2026-01-02 03:04:05"), 8};
        FJob.Header.Size = {QStringLiteral("1234"), QStringLiteral("="), QStringLiteral("1234"), 8};
    }

    QString PdfPath() const { return FFolder.filePath(QStringLiteral("out.pdf")); }

    // Prints the job into out.pdf on A4 with 15 mm margins and returns the page count that
    // PrintComparison reports. The writer lives only for this call, so Pages() reads a finished
    // file.
    int WritePdf() {
        QPdfWriter writer(PdfPath());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        return PrintComparison(writer, FJob);
    }

    std::vector<QStringList> Pages() const { return PdfPages(PdfPath()); }

    QTemporaryDir FFolder;
    TComparedPair FPair;
    TViewChoices FChoices;
    TDisplayModel FModel{FPair.Diff(), FChoices};
    TViewSettings FSettings;
    TPrintJob FJob{FModel, FSettings};
};

// The first page's header: the product line with the page number, an empty line, the files, dates
// and sizes, an empty line, and the body from the seventh line.
TEST_F(PrintPdfTest, ComparisonThatFitsOnePage) {
    // Rows 0 and 2 are equal, and row 1 differs only in case. In the Both view each body line
    // shows the left text and the right text side by side.
    FPair.Compare({"alpha", "beta", "gamma"}, {"alpha", "BETA", "gamma"});
    ASSERT_EQ(WritePdf(), 1);
    const std::vector<QStringList> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& lines = pages[0];
    // Nine lines at least: lines[0], plus the eight expected lines compared at lines[1] to
    // lines[8].
    ASSERT_GE(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(ProductLine())) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].trimmed().endsWith(QStringLiteral("Page 1"))) << lines[0].toStdString();
    const QStringList expected = {
        QString(),
        QStringLiteral("Files/data/left.txt</data/right.txt"),
        QStringLiteral("Modified2026-03-0405:06:07>2026-01-0203:04:05"),
        QStringLiteral("Size1234=1234"),
        QString(),
        QStringLiteral("alphaalpha"),
        QStringLiteral("betaBETA"),
        QStringLiteral("gammagamma"),
    };
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Squeezed(lines[i + 1]), expected[i]) << "line " << i + 2;
    // Everything after the last body row, to the end of the page text, must be blank.
    for (int i = 9; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].trimmed().isEmpty()) << "line " << i + 1;
    // Both view: the second file's values and lines in the right half.
    const int half = static_cast<int>(lines[0].size()) / 2;
    // Half the product line's length marks the middle of the page. The right file's name and its
    // differing row must both start beyond it.
    EXPECT_GT(lines[2].indexOf(QStringLiteral("/data/right.txt")), half);
    EXPECT_GT(lines[7].indexOf(QStringLiteral("BETA")), half);
}

TEST_F(PrintPdfTest, LaterPagesCarryTheShortHeaderAndTheRowsGoOnWithoutGapOrRepeat) {
    // Two hundred equal numbered rows need at least three A4 pages. Squeezed turns each body line
    // into "lineNlineN".
    FPair.Compare(TComparedPair::NumberedLines(200), TComparedPair::NumberedLines(200));
    const int count = WritePdf();
    const std::vector<QStringList> pages = Pages();
    ASSERT_GE(pages.size(), 3u);
    // The count returned by the page loop must equal the number of pages the PDF really holds.
    ASSERT_EQ(static_cast<int>(pages.size()), count);
    QStringList body;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages[p];
        ASSERT_GE(lines.size(), 5);
        const QString number = QStringLiteral("Page ") + QString::number(p + 1);
        EXPECT_TRUE(lines[0].trimmed().endsWith(number)) << lines[0].toStdString();
        EXPECT_TRUE(Squeezed(lines[2]).startsWith(QStringLiteral("Files"))) << p + 1;
        const int bodyStart = p == 0 ? 6 : 4;
        EXPECT_TRUE(lines[bodyStart - 1].trimmed().isEmpty()) << "page " << p + 1;
        EXPECT_TRUE(Squeezed(lines[bodyStart]).startsWith(QStringLiteral("line"))) << p + 1;
        // Blank lines are skipped, so the collected body equals the 200 rows in order only if no
        // row is lost or repeated at a page break.
        for (int i = bodyStart; i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty())
                body.push_back(Squeezed(lines[i]));
    }
    QStringList expected;
    for (int i = 1; i <= 200; ++i)
        expected.push_back(QStringLiteral("line%1line%1").arg(i));
    EXPECT_EQ(body, expected);
}

// One row longer than a page, between two short ones: it continues line after line and across
// the page breaks, the next page beginning with its rest; the row after it comes last.
TEST_F(PrintPdfTest, RowLongerThanAPageContinuesAcrossPageBreaks) {
    // The numbers 10000 to 11999, each followed by a comma, make one row of 2000 × 6 = 12000
    // characters. That is far more than a page holds. The row has no blanks, so Squeezed leaves
    // its printed pieces intact for concatenation.
    std::string longRow;
    for (int i = 0; i < 2000; ++i)
        longRow += std::to_string(10000 + i) + ",";
    FPair.Compare({"first", longRow, "after"}, {"first", longRow, "after"});
    FChoices.ChooseView(TViewKind::vkCombined);
    ASSERT_GE(WritePdf(), 2);
    const std::vector<QStringList> pages = Pages();
    QString printed;
    // The body lines of all pages, joined together, must give back exactly "first", the long row
    // and "after". Any character dropped or repeated at a line break or page break shows up here.
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (int i = p == 0 ? 6 : 4; i < pages[p].size(); ++i)
            printed += Squeezed(pages[p][i]);
    EXPECT_EQ(printed.toStdString(), "first" + longRow + "after");
    // Page 2 starts inside the long row.
    const QString secondStart = Squeezed(pages.at(1).at(4));
    // indexOf must be greater than 0, so page 2's first line has to lie strictly inside the long
    // row. A result of -1 (not found) or 0 (the row's start) fails.
    EXPECT_GT(QString::fromStdString(longRow).indexOf(secondStart), 0) << secondStart.toStdString();
}

TEST_F(PrintPdfTest, CombinedViewPrintsTheFilesLineAsOneText) {
    FPair.Compare({"a"}, {"b"});
    FChoices.ChooseView(TViewKind::vkCombined);
    WritePdf();
    const QStringList lines = Pages().at(0);
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("/data/left.txt < /data/right.txt")))
        << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).contains(QStringLiteral("2026-03-04 05:06:07 > 2026-01-02 03:04:05")))
        << lines.at(3).toStdString();
}

TEST_F(PrintPdfTest, FontKindChoosesTheEmbeddedFont) {
    FSettings.PrtProportionalFontName = QStringLiteral("Liberation Serif");
    FSettings.PrtFixedFontName = QStringLiteral("Liberation Mono");
    FSettings.ProportionalFontName = QStringLiteral("DejaVu Sans"); // the screen's, not printed
    FSettings.FixedFontName = QStringLiteral("DejaVu Sans Mono");
    FPair.Compare({"a"}, {"b"});
    const struct {
        const char* Name;
        bool Proportional;
        const char* Used;
        const char* Unused;
    } cases[] = {{"proportional", true, "LiberationSerif", "LiberationMono"},
                 {"fixed", false, "LiberationMono", "LiberationSerif"}};
    // Each case writes out.pdf again, and pdffonts lists the fonts of the file just written. Only
    // the chosen kind's printer font may appear: neither the other printer font nor either screen
    // font.
    for (const auto& c : cases) {
        FChoices.ChooseFont(c.Proportional);
        WritePdf();
        const QString fonts = RunTool(QStringLiteral("pdffonts"), {PdfPath()});
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(c.Used))) << c.Name << "\n"
                                                                 << fonts.toStdString();
        EXPECT_FALSE(fonts.contains(QString::fromLatin1(c.Unused))) << c.Name;
        EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu"))) << c.Name;
    }
}

TEST_F(PrintPdfTest, TwoEmptyFilesGiveOnePageWithTheHeaderOnly) {
    FPair.Compare({}, {});
    ASSERT_EQ(WritePdf(), 1);
    const std::vector<QStringList> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    // Each non-blank line is reduced to its first four non-blank characters. Only the product
    // line, Files, Modified and Size may remain, so no body line was printed.
    QStringList printed;
    for (const QString& line : pages[0])
        if (!line.trimmed().isEmpty())
            printed.push_back(Squeezed(line).left(4));
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Vant"), QStringLiteral("File"),
                                    QStringLiteral("Modi"), QStringLiteral("Size")}));
}

// Page 1 ends in rows only in file 1, drawn white on red; page 2's header is still the printer
// text colour on the printer background.
TEST_F(PrintPdfTest, HeaderOfALaterPageKeepsThePrinterColours) {
    FSettings.PrtBackgroundColour = RgbColour(250, 250, 210);
    FSettings.PrtFontColour = RgbColour(0, 0, 128);
    FSettings.PrtBackgroundColour1 = RgbColour(255, 0, 0);
    FSettings.PrtFontColour1 = RgbColour(255, 255, 255);
    // 120 rows that exist only in file 1, against an empty file 2, fill more than one page with
    // rows in file 1's colours.
    FPair.Compare(TComparedPair::NumberedLines(120), {});
    ASSERT_GE(WritePdf(), 2);
    // At 40 dots per inch the 15 mm margin is 23 pixels and a line of the 8 point font about 5.
    const QImage page = PdfPageImage(PdfPath(), 2, FFolder.path());
    ASSERT_FALSE(page.isNull());
    // The colour tests are loose so that they match antialiased pixels. isRed accepts file 1's
    // red, and isNavy accepts pixels much bluer than they are red, as the navy header text
    // renders.
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
    const auto isNavy = [](QColor c) { return c.blue() > c.red() + 60 && c.red() < 160; };
    int red = 0;
    int navy = 0;
    // The rows start just inside the 23-pixel top margin, and x keeps 24 pixels clear of each
    // side. No red may appear in this band, and some navy text must.
    for (int y = 24; y < 38; ++y) // the product line and the files line
        for (int x = 24; x < page.width() - 24; ++x) {
            red += isRed(page.pixelColor(x, y)) ? 1 : 0;
            navy += isNavy(page.pixelColor(x, y)) ? 1 : 0;
        }
    EXPECT_EQ(red, 0);
    EXPECT_GT(navy, 20);
    // Only the red and blue channels are checked against the light yellow header background.
    const QColor background = page.pixelColor(page.width() / 2, 30); // the empty second line
    EXPECT_NEAR(background.red(), 250, 3);
    EXPECT_NEAR(background.blue(), 210, 3);
    // A pixel at mid-height near the left margin lies in the body, which must show file 1's red.
    EXPECT_TRUE(isRed(page.pixelColor(30, page.height() / 2))) << "the body is file 1's";
}

// Here the print and preview dialogs are functions set by the tests. Each time the job calls
// ProcessMessages, the current busy depth is recorded.
class PrinterCommandTest : public PrintPdfTest {
protected:
    PrinterCommandTest() {
        FPair.Compare({"a", "b"}, {"a", "c"});
        // One entry is pushed per call, so the vector's length counts the calls and each entry
        // holds the nesting level at that moment.
        FJob.ProcessMessages = [this] { FBusyDepths.push_back(BusyDepth()); };
    }

    // A print dialog that chooses PDF output to path and answers with choose.
    void AnswerPrintDialog(bool choose, const QString& path) {
        // Counts each dialog run, points the printer at a PDF file at path, and returns choose as
        // the dialog's answer; false acts like Cancel.
        FPrinter.RunPrintDialog = [this, choose, path](QPrinter& printer, QWidget*) {
            ++FDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return choose;
        };
    }

    TComparisonPrinter FPrinter;
    int FDialogs = 0;
    std::vector<int> FBusyDepths; // at the start of each page
};

TEST_F(PrinterCommandTest, PrintsWithTheJobTitleHoldingOneBusyLevel) {
    AnswerPrintDialog(true, PdfPath());
    ASSERT_TRUE(FPrinter.Print(FJob));
    EXPECT_EQ(FDialogs, 1);
    EXPECT_EQ(PdfInfo(PdfPath(), QStringLiteral("Title")),
              QStringLiteral("Diff of \"/data/left.txt\" , \"/data/right.txt\""));
    // The one-page job ran under exactly one busy level, and that level is gone once Print
    // returns.
    EXPECT_EQ(FBusyDepths, std::vector<int>{1});
    EXPECT_FALSE(IsBusy());
}

// Qt's dialog builds its suggested PDF file from the document name it finds: it must hold no
// folders (the job title's paths made "/home/u/Diff of \"/data/left.pdf" and the like), also the
// second time round, when the printer still carries the last job's title.
TEST_F(PrinterCommandTest, DialogSeesASuggestionMadeOfTheBaseNames) {
    QStringList seen;
    // Records the document name the dialog sees on each run. Print runs twice, so the second entry
    // shows the name set afresh.
    FPrinter.RunPrintDialog = [&seen, this](QPrinter& printer, QWidget*) {
        seen << printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
        return true;
    };
    ASSERT_TRUE(FPrinter.Print(FJob));
    ASSERT_TRUE(FPrinter.Print(FJob));
    const QString expected = QStringLiteral("left.txt and right.txt compared");
    EXPECT_EQ(seen, QStringList({expected, expected}));
    // The PDF's title still carries the full paths; only the dialog's suggestion uses the base
    // names.
    EXPECT_EQ(PdfInfo(PdfPath(), QStringLiteral("Title")),
              QStringLiteral("Diff of \"/data/left.txt\" , \"/data/right.txt\""));
}

TEST_F(PrinterCommandTest, CancelledDialogPrintsNothing) {
    AnswerPrintDialog(false, PdfPath());
    EXPECT_FALSE(FPrinter.Print(FJob));
    EXPECT_EQ(FDialogs, 1);
    // After Cancel no file exists and the page loop never ran, so no busy depth was recorded.
    EXPECT_FALSE(QFile::exists(PdfPath()));
    EXPECT_TRUE(FBusyDepths.empty());
    EXPECT_FALSE(IsBusy());
}

TEST_F(PrinterCommandTest, BusyProgramShowsNoDialog) {
    AnswerPrintDialog(true, PdfPath());
    FPrinter.RunPreviewDialog = [this](QPrinter&, QWidget*,
                                       const TComparisonPrinter::TPaintPages&) { ++FDialogs; };
    // The guard keeps the program busy for this scope. During that time neither Print nor Preview
    // may open its dialog.
    const TBusyGuard busy(QStringLiteral("Comparing"));
    EXPECT_FALSE(FPrinter.Print(FJob));
    FPrinter.Preview(FJob);
    EXPECT_EQ(FDialogs, 0);
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

TEST_F(PrinterCommandTest, PrinterThatCannotBeOpenedIsAnErrorAndLeavesTheBusyState) {
    // The folder does not exist, so the printer cannot open its output. Print must throw
    // TPrintError and still release the busy state.
    AnswerPrintDialog(true, FFolder.filePath(QStringLiteral("no such folder/out.pdf")));
    EXPECT_THROW(FPrinter.Print(FJob), TPrintError);
    EXPECT_FALSE(IsBusy());
}

// The preview dialog asks for the pages again whenever it needs them (zoom, its Print button).
TEST_F(PrinterCommandTest, PreviewDrawsThePagesEachTimeTheDialogAsks) {
    int paints = 0;
    // The dialog asks for the pages twice, into different files. Each draw must succeed, and each
    // must end the busy state before the dialog goes on.
    FPrinter.RunPreviewDialog = [&](QPrinter& printer, QWidget*,
                                    const TComparisonPrinter::TPaintPages& paint) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        for (int i = 0; i < 2; ++i) {
            printer.setOutputFileName(FFolder.filePath(QStringLiteral("preview%1.pdf").arg(i)));
            paints += paint(printer) ? 1 : 0;
            EXPECT_FALSE(IsBusy());
        }
    };
    FPrinter.Preview(FJob);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(FBusyDepths, (std::vector<int>{1, 1}));
    const QStringList second = PdfPages(FFolder.filePath(QStringLiteral("preview1.pdf"))).at(0);
    EXPECT_EQ(Squeezed(second.at(6)), QStringLiteral("aa"));
}

TEST_F(PrinterCommandTest, PreviewThatCannotDrawClosesAndThrowsAfterTheDialog) {
    std::vector<bool> answers;
    // The first draw targets a missing folder and fails. After that failure every later draw
    // returns false, even into a writable file, and Preview throws once the dialog returns.
    FPrinter.RunPreviewDialog = [&](QPrinter& printer, QWidget*,
                                    const TComparisonPrinter::TPaintPages& paint) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FFolder.filePath(QStringLiteral("missing/preview.pdf")));
        answers.push_back(paint(printer));
        printer.setOutputFileName(PdfPath());
        answers.push_back(paint(printer)); // the dialog closing: no more drawing
    };
    EXPECT_THROW(FPrinter.Preview(FJob), TPrintError);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // The refused second draw must have written nothing.
    EXPECT_FALSE(QFile::exists(PdfPath()));
    EXPECT_FALSE(IsBusy());
}

// Qt's own preview dialog, shown for real and closed by the test once it shows the pages.
TEST_F(PrinterCommandTest, PreviewDialogShowsEveryPage) {
    // Three hundred rows make several pages. Every 20 ms the timer looks for the modal preview. It
    // rejects the dialog once the preview has pages or after 500 polls with the dialog open, and
    // it stops if no dialog has appeared by then, so the test cannot hang.
    FPair.Compare(TComparedPair::NumberedLines(300), TComparedPair::NumberedLines(300));
    int previewPages = -1;
    int polls = 0;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ++polls;
        if (dialog == nullptr) {
            if (polls > 500) // never shown: stop looking
                closer.stop();
            return;
        }
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview != nullptr && preview->pageCount() > 0)
            previewPages = preview->pageCount();
        if (previewPages > 0 || polls > 500)
            dialog->reject();
    });
    closer.start();
    // Preview blocks in the modal dialog's event loop, where the timer keeps firing.
    FPrinter.Preview(FJob);
    closer.stop();
    EXPECT_GE(previewPages, 2);
    // One busy depth is recorded at the start of each page, so the count matches the pages shown
    // only if the preview drew each page once.
    EXPECT_EQ(FBusyDepths.size(), static_cast<std::size_t>(previewPages));
    EXPECT_FALSE(IsBusy());
}

} // namespace
