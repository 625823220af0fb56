#include "PrintComparison.h"

#include "ComparedPair.h"
#include "TPrintError.h"
#include "TPrintSurface.h"
#include "TRecordingCanvas.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TKind = TCanvasCall::TKind;

// A print surface that records every page on its own recording canvas (6 pixels a character, 10 a
// row, whatever the font). A loop that stops making progress fails the test instead of hanging it.
class TRecordingPrintSurface : public TPrintSurface {
public:
    struct TFontChoice {
        QString Face;
        int Size = 0;
        bool Bold = false;
    };

    // rowHeight is the height of every text on the surface's canvas.
    explicit TRecordingPrintSurface(QSize pageSize, int rowHeight = 10)
        : FPageSize(pageSize), FRowHeight(rowHeight) {
        FPages.emplace_back(CharWidth, FRowHeight);
    }

    TCanvas& Canvas() override { return FPages.back(); }
    void SetFont(const QString& face, int pointSize, bool bold) override {
        FFonts.push_back({face, pointSize, bold});
        FPages.back().SetFont(face, pointSize);
    }
    QSize PageSize() const override { return FPageSize; }
    void NewPage() override {
        if (FPages.size() >= 1000)
            throw std::runtime_error("the page loop does not end");
        FPages.emplace_back(CharWidth, FRowHeight);
    }

    const std::deque<TRecordingCanvas>& Pages() const { return FPages; }
    const std::vector<TFontChoice>& Fonts() const { return FFonts; }

private:
    static constexpr int CharWidth = 6;
    QSize FPageSize;
    int FRowHeight;
    std::deque<TRecordingCanvas> FPages; // a deque keeps earlier pages in place
    std::vector<TFontChoice> FFonts;
};

// Texts written on a page from y on, in drawing order, whose left edge is x (or any x when x < 0).
std::vector<QString> TextsOf(const TRecordingCanvas& page, int fromY, int x = -1) {
    std::vector<QString> texts;
    for (const TCanvasCall& call : page.CallsOf(TKind::ckTextOut))
        if (call.Y1 >= fromY && (x < 0 || call.X1 == x))
            texts.push_back(call.Text);
    return texts;
}

// The first call that writes exactly text; when there is none, a call of another kind at
// (-1, -1), so that a missing text fails the checks instead of the test program.
TCanvasCall TextCall(const TRecordingCanvas& page, const QString& text) {
    for (const TCanvasCall& call : page.Calls())
        if (call.Kind == TKind::ckTextOut && call.Text == text)
            return call;
    TCanvasCall missing;
    missing.Kind = TKind::ckLine;
    missing.X1 = -1;
    missing.Y1 = -1;
    return missing;
}

bool HasText(const TRecordingCanvas& page, const QString& text) {
    return TextCall(page, text).Kind == TKind::ckTextOut;
}

// With the recording metrics the header line pitch h is 10: the first page's body starts at 60,
// the others' at 40. Header values start at the width of "Modified  ", 60.
class PrintPagesTest : public testing::Test {
protected:
    PrintPagesTest() {
        FJob.ProductLine = QStringLiteral("Product");
        FJob.Header.Files = {QStringLiteral("left.txt"), QStringLiteral("<"),
                             QStringLiteral("right.txt"), 8};
        FJob.Header.Modified = {QStringLiteral("2026-01-02"), QStringLiteral(">"),
                                QStringLiteral("2026-01-01"), 8};
        FJob.Header.Size = {QStringLiteral("10"), QStringLiteral("="), QStringLiteral("10"), 8};
    }

    int Print(QSize pageSize, int rowHeight = 10) {
        FSurface = std::make_unique<TRecordingPrintSurface>(pageSize, rowHeight);
        return PrintPages(*FSurface, FJob);
    }
    const TRecordingCanvas& Page(std::size_t index) const { return FSurface->Pages().at(index); }

    // The body texts of every page in order, in the Combined view: the text cells start right of
    // the marker, at x = width of "> " = 12.
    std::vector<QString> CombinedBodyTexts() const {
        std::vector<QString> texts;
        for (std::size_t i = 0; i < FSurface->Pages().size(); ++i)
            for (const QString& text : TextsOf(Page(i), i == 0 ? 60 : 40, 12))
                texts.push_back(text);
        return texts;
    }

    TComparedPair FPair;
    TViewChoices FChoices;
    TDisplayModel FModel{FPair.Diff(), FChoices};
    TViewSettings FSettings;
    TPrintJob FJob{FModel, FSettings};
    std::unique_ptr<TRecordingPrintSurface> FSurface;
};

TEST_F(PrintPagesTest, FirstPageHeaderLinesAndBodyInBothView) {
    FPair.Compare({"same", "old"}, {"same", "new"});
    ASSERT_EQ(Print(QSize(600, 400)), 1);
    const TRecordingCanvas& page = Page(0);

    const TCanvasCall product = TextCall(page, QStringLiteral("Product"));
    EXPECT_EQ(QPoint(product.X1, product.Y1), QPoint(0, 0));
    // "Page 1" is 36 wide: its rectangle runs from 600 - 36 - 10, the text 3 inside the right edge.
    const TCanvasCall number = TextCall(page, QStringLiteral("Page 1"));
    EXPECT_EQ(QPoint(number.X1, number.Y1), QPoint(561, 0));
    EXPECT_EQ(number.Rect, QRect(554, 0, 46, 10));
    EXPECT_LE(product.Rect.right(), 553) << "the product line stops short of the page number";

    const struct {
        const char* Text;
        QPoint At;
    } expected[] = {
        {"Files", {0, 20}},        {"Modified", {0, 30}},    {"Size", {0, 40}},
        {"left.txt", {60, 20}},    {"right.txt", {310, 20}}, {"2026-01-02", {60, 30}},
        {"<", {291, 20}},          {">", {291, 30}},         {"=", {291, 40}},
        {"2026-01-01", {310, 30}},
    };
    for (const auto& item : expected) {
        const TCanvasCall call = TextCall(page, QString::fromLatin1(item.Text));
        EXPECT_EQ(QPoint(call.X1, call.Y1), item.At) << item.Text;
    }
    // The first file's name is cut where the separator begins.
    EXPECT_EQ(TextCall(page, QStringLiteral("left.txt")).Rect.right(), 290);

    // Body from the seventh line (y = 60): row 0 on the left and the right, then row 1.
    EXPECT_EQ(TextsOf(page, 60),
              (std::vector<QString>{QStringLiteral("same"), QStringLiteral("same"),
                                    QStringLiteral("old"), QStringLiteral("new")}));
    EXPECT_EQ(TextCall(page, QStringLiteral("old")).Y1, 70);
    EXPECT_TRUE(TextsOf(page, 50).size() == TextsOf(page, 60).size()) << "line 6 stays empty";
}

// Text that does not fit is left out, not drawn under the clip, so a PDF holds only what shows.
TEST_F(PrintPagesTest, LongHeaderTextsAreCutWhereTheirSpaceEnds) {
    FJob.Header.Files.First = QString(50, QLatin1Char('f'));
    FJob.ProductLine = QString(100, QLatin1Char('p'));
    FPair.Compare({"a"}, {"b"});
    Print(QSize(600, 400));
    // 231 pixels from the values' start (60) to the separator (291): 38 characters; 554 before
    // the page number: 92.
    EXPECT_TRUE(HasText(Page(0), QString(38, QLatin1Char('f'))));
    EXPECT_TRUE(HasText(Page(0), QString(92, QLatin1Char('p'))));
}

TEST_F(PrintPagesTest, HeaderIsBoldAndBodyIsNot) {
    FPair.Compare({"a"}, {"b"});
    Print(QSize(600, 400));
    const auto& fonts = FSurface->Fonts();
    ASSERT_GE(fonts.size(), 3u);
    // Measured in the regular font, the header bold, back to regular for the body.
    EXPECT_FALSE(fonts[0].Bold);
    EXPECT_TRUE(fonts[1].Bold);
    EXPECT_FALSE(fonts[2].Bold);
    EXPECT_FALSE(fonts.back().Bold);
}

TEST_F(PrintPagesTest, FontKindChoosesThePrinterFont) {
    FSettings.PrtProportionalFontName = QStringLiteral("Liberation Serif");
    FSettings.PrtProportionalFontSize = 11;
    FSettings.PrtFixedFontName = QStringLiteral("Liberation Mono");
    FSettings.PrtFixedFontSize = 7;
    FSettings.ProportionalFontName = QStringLiteral("Screen Sans"); // never on paper
    FSettings.FixedFontName = QStringLiteral("Screen Mono");
    FPair.Compare({"a"}, {"b"});
    const struct {
        const char* Name;
        bool Proportional;
        const char* Face;
        int Size;
    } cases[] = {{"proportional", true, "Liberation Serif", 11},
                 {"fixed", false, "Liberation Mono", 7}};
    for (const auto& c : cases) {
        FChoices.ChooseFont(c.Proportional);
        Print(QSize(600, 400));
        for (const auto& font : FSurface->Fonts()) {
            EXPECT_EQ(font.Face.toStdString(), c.Face) << c.Name;
            EXPECT_EQ(font.Size, c.Size) << c.Name;
        }
        for (const TCanvasCall& call : Page(0).CallsOf(TKind::ckSetFont)) {
            EXPECT_EQ(call.Text.toStdString(), c.Face) << c.Name;
            EXPECT_EQ(call.Size, c.Size) << c.Name;
        }
    }
}

TEST_F(PrintPagesTest, LaterPagesHaveTheShortHeaderAndGoOnWithTheNextRow) {
    // Page 1 holds trunc(40 / 10 - 0.5) = 3 rows, the others trunc(60 / 10 - 0.5) = 5.
    FPair.Compare(TComparedPair::NumberedLines(10), TComparedPair::NumberedLines(10));
    FChoices.ChooseView(TViewKind::vkCombined);
    ASSERT_EQ(Print(QSize(600, 100)), 3);

    const TRecordingCanvas& second = Page(1);
    EXPECT_TRUE(HasText(second, QStringLiteral("Page 2")));
    EXPECT_EQ(TextCall(second, QStringLiteral("Files")).Y1, 20);
    EXPECT_FALSE(HasText(second, QStringLiteral("Modified")));
    EXPECT_FALSE(HasText(second, QStringLiteral("Size")));
    const std::vector<QString> secondBody = TextsOf(second, 40, 12);
    ASSERT_FALSE(secondBody.empty());
    EXPECT_EQ(secondBody.front(), QStringLiteral("line 4"));
    EXPECT_EQ(TextCall(second, QStringLiteral("line 4")).Y1, 40);
    EXPECT_TRUE(HasText(Page(2), QStringLiteral("Page 3")));

    std::vector<QString> expected;
    for (const std::string& line : TComparedPair::NumberedLines(10))
        expected.push_back(QString::fromStdString(line));
    EXPECT_EQ(CombinedBodyTexts(), expected);
}

TEST_F(PrintPagesTest, CombinedViewPrintsTheFilesLineAsOneText) {
    FPair.Compare({"a"}, {"b"});
    FChoices.ChooseView(TViewKind::vkCombined);
    Print(QSize(600, 400));
    const TCanvasCall files = TextCall(Page(0), QStringLiteral("left.txt < right.txt"));
    EXPECT_EQ(QPoint(files.X1, files.Y1), QPoint(60, 20));
    EXPECT_TRUE(HasText(Page(0), QStringLiteral("2026-01-02 > 2026-01-01")));
    EXPECT_TRUE(HasText(Page(0), QStringLiteral("10 = 10")));
}

TEST_F(PrintPagesTest, RowCutAtTheFootOfAPageGoesOnAtTheTopOfTheNext) {
    // The Combined column is 120 - 12 = 108 pixels: 18 characters a line. Page 1 holds 3 lines:
    // "first", then 2 of the long row's 4; page 2 its other 2, then "after".
    const std::string long1 = "aaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbccccccccccccccccccdddddddddd";
    FPair.Compare({"first", long1, "after"}, {"first", long1, "after"});
    FChoices.ChooseView(TViewKind::vkCombined);
    ASSERT_EQ(Print(QSize(120, 100)), 2);
    EXPECT_EQ(TextsOf(Page(0), 60, 12),
              (std::vector<QString>{QStringLiteral("first"), QStringLiteral("aaaaaaaaaaaaaaaaaa"),
                                    QStringLiteral("bbbbbbbbbbbbbbbbbb")}));
    EXPECT_EQ(TextsOf(Page(1), 40, 12),
              (std::vector<QString>{QStringLiteral("cccccccccccccccccc"),
                                    QStringLiteral("dddddddddd"), QStringLiteral("after")}));
}

TEST_F(PrintPagesTest, LastRowThatDoesNotFitTakesOneMorePage) {
    const std::string long1(18 * 4, 'x');
    FPair.Compare({"first", long1}, {"first", long1});
    FChoices.ChooseView(TViewKind::vkCombined);
    ASSERT_EQ(Print(QSize(120, 100)), 2);
    EXPECT_EQ(TextsOf(Page(1), 40, 12),
              (std::vector<QString>{QString(18, QLatin1Char('x')), QString(18, QLatin1Char('x'))}));
}

TEST_F(PrintPagesTest, EmptyComparisonPrintsOnePageWithTheHeaderOnly) {
    FPair.Compare({}, {});
    ASSERT_EQ(FModel.RowCount(), 0);
    for (const TViewKind view : {TViewKind::vkBoth, TViewKind::vkCombined}) {
        FChoices.ChooseView(view);
        ASSERT_EQ(Print(QSize(600, 400)), 1);
        EXPECT_TRUE(TextsOf(Page(0), 60).empty());
        EXPECT_TRUE(HasText(Page(0), QStringLiteral("Size")));
    }
}

// Pages on which the loop, as first laid down, would begin nothing and never end.
TEST_F(PrintPagesTest, EveryPagePrintsAtLeastOneLineOrCharacter) {
    const struct {
        const char* Name;
        QSize PageSize;
        std::vector<QString> Expected;
    } cases[] = {
        // Not even one line fits under the header: one line a page, nothing skipped.
        {"font too large for the page",
         QSize(600, 50),
         {QStringLiteral("ab"), QStringLiteral("c"), QStringLiteral("de")}},
        // The column is narrower than one character: one character a line.
        {"column narrower than a character",
         QSize(10, 400),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
          QStringLiteral("e")}},
        {"both at once",
         QSize(10, 50),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
          QStringLiteral("e")}},
    };
    FPair.Compare({"ab", "c", "de"}, {"ab", "c", "de"});
    FChoices.ChooseView(TViewKind::vkCombined);
    for (const auto& c : cases) {
        int pages = 0;
        ASSERT_NO_THROW(pages = Print(c.PageSize)) << c.Name;
        EXPECT_EQ(CombinedBodyTexts(), c.Expected) << c.Name;
        if (c.PageSize.height() == 50) {
            EXPECT_EQ(pages, static_cast<int>(c.Expected.size())) << c.Name;
        }
    }
}

// A device whose font reports no height (a broken driver or font) leaves no room for a row on any
// page: the job stops with an error after the page that printed nothing, instead of adding blank
// pages without end.
TEST_F(PrintPagesTest, APageThatPrintsNoRowEndsTheJobWithAnError) {
    FPair.Compare({"ab", "c", "de"}, {"ab", "c", "xy"});
    for (const TViewKind view : {TViewKind::vkCombined, TViewKind::vkBoth}) {
        FChoices.ChooseView(view);
        try {
            Print(QSize(600, 400), 0);
            ADD_FAILURE() << "the job ended without an error";
        } catch (const TPrintError& error) {
            EXPECT_STREQ(error.what(), "Nothing of the comparison fits on a page; choose a smaller "
                                       "printer font.");
            EXPECT_LE(FSurface->Pages().size(), 2u);
        }
    }
}

TEST_F(PrintPagesTest, HeaderTakesThePrinterTextAndBackgroundOnEveryPage) {
    FSettings.PrtBackgroundColour = RgbColour(250, 250, 210);
    FSettings.PrtFontColour = RgbColour(0, 0, 128);
    FSettings.PrtBackgroundColour1 = RgbColour(255, 0, 0);
    FSettings.PrtFontColour1 = RgbColour(255, 255, 255);
    // Page 1 ends in the middle of a row only in file 1, in its own colours.
    FPair.Compare({"x", std::string(200, 'y')}, {"x"});
    FChoices.ChooseView(TViewKind::vkCombined);
    ASSERT_GE(Print(QSize(120, 100)), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        const TRecordingCanvas& page = Page(i);
        for (const char* text : {"Product", "Files", "left.txt <"})
            EXPECT_EQ(TextCall(page, QString::fromLatin1(text)).Colour, QColor(0, 0, 128))
                << "page " << i + 1 << ": " << text;
        const std::vector<TCanvasCall> fills = page.CallsOf(TKind::ckFillRect);
        ASSERT_FALSE(fills.empty());
        const TCanvasCall& band = fills.front();
        EXPECT_EQ(band.Rect.top(), 0);
        EXPECT_EQ(band.Colour, QColor(250, 250, 210)) << "page " << i + 1;
    }
}

TEST(PrintJobTitle, NamesBothFilesInQuotes) {
    EXPECT_EQ(PrintJobTitle(QStringLiteral("/a/one.txt"), QStringLiteral("/b/two words.txt")),
              QStringLiteral("Diff of \"/a/one.txt\" , \"/b/two words.txt\""));
}

TEST(ProductLine, NamesProductMakerAndWebAddress) {
    const QString line = ProductLine();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Vantrel Diff"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("Vantrel Software"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(" - http"))) << line.toStdString();
}

} // namespace
