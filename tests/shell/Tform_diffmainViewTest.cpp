// The main window with the viewer attached: what its menus, tool bar, scroll bars, status bar and
// text area do with a comparison on screen.

#include "ShellTestHelpers.h"

#include "TCompareWorkflow.h"
#include "TComparisonPrinter.h"
#include "TDiffView.h"
#include "TFindDialog.h"
#include "TKELFileOpenHistory.h"
#include "Tform_diffmain.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

class Tform_diffmainViewTest : public TShellTest {
protected:
    void SetUp() override {
        TShellTest::SetUp();
        Window = std::make_unique<Tform_diffmain>();
        Window->resize(800, 500);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    void TearDown() override {
        Window.reset();
        TShellTest::TearDown();
    }

    // Two files of count lines; every tenth line of the second differs.
    void OpenLongPair(int count) {
        QByteArray first;
        QByteArray second;
        for (int i = 0; i < count; ++i) {
            const QByteArray line = "line " + QByteArray::number(i) + '\n';
            first += line;
            second += i % 10 == 5 ? "changed " + line : line;
        }
        ASSERT_TRUE(Open(WriteFile(QStringLiteral("a.txt"), first),
                         WriteFile(QStringLiteral("b.txt"), second)));
    }
    bool Open(const QString& first, const QString& second) {
        return Window->OpenPair(first, second);
    }
    QAction* Action(const char* name) const { return Command(*Window, name); }
    static QStringList MenuItems(const QMenu* menu) {
        QStringList items;
        for (const QAction* action : menu->actions())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return items;
    }
    int CursorRow() const { return Window->View().State().FCursorRow; }
    QToolBar* ToolBar() const { return Window->findChild<QToolBar*>(); }
    QScrollBar* VerticalBar() const { return Window->ScrollBar(Qt::Vertical); }
    // The find dialog once the Find command has made it.
    TFindDialog* FindDialog() const { return Window->findChild<TFindDialog*>(); }

    std::unique_ptr<Tform_diffmain> Window;
};

TEST_F(Tform_diffmainViewTest, MenusAndToolBarListTheCommandsInOrder) {
    EXPECT_EQ(
        MenuItems(MenuTitled(*Window, QStringLiteral("View"))),
        Strings({"Both", "Combined", "-", "Full Diff", "Context Diff", "Differences Only", "-",
                 "Line Numbers", "In-line Differences", "-", "Proportional Font", "Fixed Font"}));
    EXPECT_EQ(MenuItems(MenuTitled(*Window, QStringLiteral("Navigation"))),
              Strings({"Previous Difference", "Next Difference", "-", "Find", "Find Next"}));
    EXPECT_EQ(Action("act_prev_diff")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Action("act_combined_diff")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(Action("act_find_next")->shortcut(), QKeySequence(Qt::Key_F3));

    QStringList buttons;
    for (QAction* action : ToolBar()->actions()) {
        if (QWidget* widget = ToolBar()->widgetForAction(action);
            widget != nullptr && widget->objectName().startsWith(QStringLiteral("but_")))
            buttons.append(widget->objectName());
    }
    const QStringList expected = Strings(
        {"but_print", "but_both_diff", "but_combined_diff", "but_diff_full", "but_diff_context",
         "but_diff_only", "but_line_nos", "but_inline_diff", "but_proportional_font",
         "but_fixed_font", "but_next_diff", "but_prev_diff", "but_find"});
    EXPECT_EQ(buttons.mid(buttons.indexOf(QStringLiteral("but_print")), expected.size()), expected);
    auto* both = ToolBar()->findChild<QToolButton*>(QStringLiteral("but_both_diff"));
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->isCheckable());
}

TEST_F(Tform_diffmainViewTest, CommandStatesBeforeAndAfterAComparison) {
    for (const char* name :
         {"act_print", "act_next_diff", "act_prev_diff", "act_find", "act_find_next"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    for (const char* name : {"act_both_diff", "act_combined_diff", "act_diff_full",
                             "act_diff_context", "act_diff_only", "act_line_nos", "act_inline_diff",
                             "act_proportional_font", "act_fixed_font"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;

    OpenLongPair(100);
    for (const char* name : {"act_print", "act_next_diff", "act_prev_diff", "act_find"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_FALSE(Action("act_find_next")->isEnabled()); // no search text yet
}

// What the style is asked to draw for a menu item.
class TMenuProbe : public QMenu {
public:
    QStyleOptionMenuItem OptionFor(QAction* action) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        return option;
    }
};

// A checked view command shows a check mark in the menu, not an icon whose frame hardly shows;
// the tool bar keeps the icons.
TEST_F(Tform_diffmainViewTest, ViewMenuDrawsCheckMarks) {
    TMenuProbe probe;
    for (QAction* action : MenuTitled(*Window, QStringLiteral("View"))->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        const QStyleOptionMenuItem option = probe.OptionFor(action);
        EXPECT_NE(option.checkType, QStyleOptionMenuItem::NotCheckable);
        EXPECT_TRUE(option.icon.isNull());
        EXPECT_FALSE(action->icon().isNull());
    }
}

TEST_F(Tform_diffmainViewTest, ViewCommandsCheckOneOfTheirGroupAndRedraw) {
    OpenLongPair(300);
    VerticalBar()->setValue(50);
    ASSERT_EQ(Window->View().State().FTopRow, 50);

    Action("act_combined_diff")->trigger();
    EXPECT_TRUE(Action("act_combined_diff")->isChecked());
    EXPECT_FALSE(Action("act_both_diff")->isChecked());
    EXPECT_EQ(Window->View().Choices().View(), TViewKind::vkCombined);
    EXPECT_EQ(Window->View().State().FTopRow, 0);
    EXPECT_EQ(VerticalBar()->value(), 0);

    VerticalBar()->setValue(40);
    Action("act_line_nos")->trigger();
    EXPECT_TRUE(Action("act_line_nos")->isChecked());
    EXPECT_EQ(Window->View().State().FTopRow, 40); // line numbers keep the top row

    Action("act_diff_only")->trigger();
    EXPECT_TRUE(Action("act_diff_only")->isChecked());
    EXPECT_FALSE(Action("act_diff_full")->isChecked());
    EXPECT_EQ(Window->View().Choices().DisplayMode(), TDisplayMode::dmDiffOnly);
}

TEST_F(Tform_diffmainViewTest, TheScrollBarsFollowTheViewAndMoveIt) {
    OpenLongPair(500);
    const TDiffView& view = Window->View();
    ASSERT_GT(view.State().FRowsPerPage, 0);
    EXPECT_TRUE(VerticalBar()->isEnabled());
    EXPECT_EQ(VerticalBar()->maximum(), 500 - view.State().FRowsPerPage);
    EXPECT_EQ(VerticalBar()->pageStep(), view.State().FRowsPerPage);

    VerticalBar()->setValue(123);
    EXPECT_EQ(view.State().FTopRow, 123);

    // Ctrl+End in the text area: the last page, the cursor on the last row, the bar at its end.
    Window->TextArea()->setFocus();
    QTest::keyClick(Window->TextArea(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(CursorRow(), 499);
    EXPECT_EQ(VerticalBar()->value(), VerticalBar()->maximum());
}

TEST_F(Tform_diffmainViewTest, KeysWheelAndMouseMoveTheCursor) {
    OpenLongPair(500);
    const TDiffView& view = Window->View();
    // The first difference is row 5; the pair opened there.
    EXPECT_EQ(CursorRow(), 5);

    QTest::keyClick(Window->TextArea(), Qt::Key_Down);
    EXPECT_EQ(CursorRow(), 6);
    EXPECT_EQ(Window->StatusText(0), QStringLiteral("7"));

    // One notch down scrolls three rows; half notches gather into one.
    const QPoint centre = Window->TextArea()->rect().center();
    QWheelEvent half(centre, Window->TextArea()->mapToGlobal(centre), QPoint(), QPoint(0, -60),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window->TextArea(), &half);
    EXPECT_EQ(view.State().FTopRow, 0);
    QApplication::sendEvent(Window->TextArea(), &half);
    EXPECT_EQ(view.State().FTopRow, 3);

    // A click picks the row under the mouse; below the last row, the last one drawn.
    const int rowHeight = Window->View().CursorFrameRect(view.State().FTopRow).height();
    QTest::mouseClick(Window->TextArea(), Qt::LeftButton, {}, QPoint(10, rowHeight * 2 + 1));
    EXPECT_EQ(CursorRow(), view.State().FTopRow + 2);
}

TEST_F(Tform_diffmainViewTest, NextPreviousAndFindThroughTheCommands) {
    OpenLongPair(200);
    ASSERT_EQ(CursorRow(), 5);
    Action("act_next_diff")->trigger();
    EXPECT_EQ(CursorRow(), 15);
    Action("act_prev_diff")->trigger();
    EXPECT_EQ(CursorRow(), 5);

    Action("act_find")->trigger();
    ASSERT_NE(FindDialog(), nullptr);
    EXPECT_TRUE(FindDialog()->isVisible());
    FindDialog()->SetFindText(QStringLiteral("LINE 42"));
    FindDialog()->SetMatchCase(false);
    Q_EMIT FindDialog()->FindNext();
    EXPECT_EQ(CursorRow(), 42);
    EXPECT_EQ(Window->View().State().FFindText, QStringLiteral("line 42"));
    EXPECT_TRUE(Action("act_find_next")->isEnabled());

    Action("act_find_next")->trigger(); // no other row holds it
    EXPECT_EQ(CursorRow(), 42);
}

// The status bar follows the cursor wherever a command takes it, including the commands that move
// it while they hold the busy state. Every line of the pair lies on the row of its own number.
TEST_F(Tform_diffmainViewTest, StatusBarShowsTheCursorLineAfterEveryCommand) {
    const auto status = [this] {
        return QStringList{Window->StatusText(0), Window->StatusText(1)};
    };
    const auto line = [](int number) {
        return QStringList{QString::number(number), QString::number(number)};
    };
    OpenLongPair(200);
    ASSERT_EQ(CursorRow(), 5);
    EXPECT_EQ(status(), line(6)) << "after opening";

    Action("act_next_diff")->trigger();
    ASSERT_EQ(CursorRow(), 15);
    EXPECT_EQ(status(), line(16)) << "after Next Difference";
    Action("act_prev_diff")->trigger();
    ASSERT_EQ(CursorRow(), 5);
    EXPECT_EQ(status(), line(6)) << "after Previous Difference";

    Action("act_find")->trigger();
    FindDialog()->SetFindText(QStringLiteral("line 12"));
    Q_EMIT FindDialog()->FindNext();
    ASSERT_EQ(CursorRow(), 12);
    EXPECT_EQ(status(), line(13)) << "after Find";
    Action("act_find_next")->trigger();
    ASSERT_EQ(CursorRow(), 120);
    EXPECT_EQ(status(), line(121)) << "after Find Next";
}

} // namespace

namespace {

TEST_F(Tform_diffmainViewTest, TheViewChoicesSurviveARestart) {
    EXPECT_TRUE(Action("act_inline_diff")->isChecked()); // on for a fresh profile
    Action("act_combined_diff")->trigger();
    Action("act_line_nos")->trigger();
    Action("act_diff_context")->trigger();
    Action("act_inline_diff")->trigger();
    Window->close();
    Window = std::make_unique<Tform_diffmain>();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    for (const char* name :
         {"act_combined_diff", "act_line_nos", "act_diff_context", "act_fixed_font"})
        EXPECT_TRUE(Action(name)->isChecked()) << name;
    for (const char* name :
         {"act_both_diff", "act_diff_full", "act_proportional_font", "act_inline_diff"})
        EXPECT_FALSE(Action(name)->isChecked()) << name;
    EXPECT_EQ(MenuItems(MenuTitled(*Window, QStringLiteral("Tools"))), Strings({"Options"}));
}

} // namespace

namespace {

// The Print command prints what the window shows, its header included; the printer dialog is
// answered with a PDF file.
TEST_F(Tform_diffmainViewTest, PrintSendsTheComparisonWithTheWindowsHeaderToThePrinter) {
    OpenLongPair(30);
    const QString pdf = FilePath(QStringLiteral("printed.pdf"));
    int asked = 0;
    Window->Printer().RunPrintDialog = [&](QPrinter& printer, QWidget*) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    ASSERT_TRUE(Action("act_print_preview")->isEnabled());
    Action("act_print")->trigger();
    ASSERT_EQ(asked, 1);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 1"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("a.txt"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("changed line 25"))) << printed.toStdString();
}

} // namespace

namespace {

QString Picture(const char* name) {
    return QStringLiteral(VANTREL_PICTURE_FIXTURES "/") + QString::fromLatin1(name);
}

// A picture pair takes the whole text area, scroll bar's strip included, and paints the two
// pictures; the next text pair gets the scroll bar and the text back.
TEST_F(Tform_diffmainViewTest, APicturePairIsPaintedAcrossTheWholeAreaUntilTextFollows) {
    ASSERT_TRUE(Open(Picture("baseline.jpg"), Picture("picture.bmp")));
    EXPECT_TRUE(Window->Pictures.Shown());
    EXPECT_EQ(Dialogs->Messages(), Strings({"Graphic files are different."}));
    EXPECT_FALSE(VerticalBar()->isVisible());
    EXPECT_EQ(Window->TextArea()->width(), Window->centralWidget()->width());
    for (const char* name : {"act_print", "act_next_diff", "act_find", "act_both_diff",
                             "act_line_nos", "act_fixed_font"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;

    // The pictures are there in the painted area: far more colours than text on a background.
    const QImage painted = Window->TextArea()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < painted.height(); y += 2)
        for (int x = 0; x < painted.width(); x += 2)
            colours.insert(painted.pixel(x, y));
    EXPECT_GT(colours.size(), 50);

    OpenLongPair(40);
    EXPECT_FALSE(Window->Pictures.Shown());
    EXPECT_TRUE(VerticalBar()->isVisible());
    EXPECT_LT(Window->TextArea()->width(), Window->centralWidget()->width());
    EXPECT_TRUE(Action("act_next_diff")->isEnabled());
}

} // namespace

namespace {

// End in a narrow window shows the ends of the long lines; widening the window until they fit
// brings their starts back and disables the bar, and Home keeps them there.
TEST_F(Tform_diffmainViewTest, WideningAfterEndShowsTheLinesFromTheirStart) {
    QByteArray first;
    QByteArray second;
    for (int i = 0; i < 20; ++i) {
        const QByteArray line = "row " + QByteArray::number(i) + ' ' + QByteArray(60, 'x') + '\n';
        first += line;
        second += i == 3 ? "changed " + line : line;
    }
    ASSERT_TRUE(Open(WriteFile(QStringLiteral("a.txt"), first),
                     WriteFile(QStringLiteral("b.txt"), second)));
    QWidget* area = Window->TextArea();
    QScrollBar* bar = Window->ScrollBar(Qt::Horizontal);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(bar, nullptr);
    const auto settle = [this](int width) {
        Window->resize(width, 500);
        QApplication::processEvents();
    };
    const auto painted = [area] { return area->grab().toImage(); };

    settle(1600);
    ASSERT_FALSE(bar->isEnabled()) << "the lines must fit the wide window";
    const QImage fromStart = painted();

    settle(400);
    ASSERT_TRUE(bar->isEnabled());
    area->setFocus();
    QTest::keyClick(area, Qt::Key_End);
    ASSERT_GT(bar->value(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    settle(1600);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(painted() == fromStart) << "the text is still shifted after widening";

    QTest::keyClick(area, Qt::Key_Home);
    EXPECT_TRUE(painted() == fromStart) << "Home does not bring the starts back";

    // Half way back: the bar's range shrinks under the thumb, which stays at its end.
    settle(400);
    QTest::keyClick(area, Qt::Key_End);
    const int narrowEnd = bar->value();
    settle(700);
    ASSERT_TRUE(bar->isEnabled());
    EXPECT_LT(bar->maximum(), narrowEnd);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(area, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
