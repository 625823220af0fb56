/*
 * Drives TNumberBox through a table of user actions, then checks both the text it shows and the
 * number Value() reads, and finally checks how it looks. Each case builds a box with its minimum,
 * sets a start value, shows the box and runs the action. Text goes in through the inner line edit,
 * steps come from keys or stepBy, and the minimum is applied only when focus leaves or Enter is
 * pressed.
 */
#include "TNumberBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The editable text lives in a child QLineEdit, so typing, clearing and pasting go straight to it.
QLineEdit* EditOf(TNumberBox& box) {
    return box.findChild<QLineEdit*>();
}

// Sends the focus-out event directly to the box, so its leaving behaviour runs without another
// widget having to take focus.
void LeaveBox(TNumberBox& box) {
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &event);
}

// A box with a minimum, what the user does to it, and the text it shows afterwards.
struct TNumberBoxCase {
    const char* Case;
    int Minimum;
    int Start;
    std::function<void(TNumberBox&)> Act;
    const char* Text;
    int Value;
};

// Built once. The Case names become the test names, so each one must be unique and made only of
// letters and digits.
const std::vector<TNumberBoxCase>& NumberBoxCases() {
    static const std::vector<TNumberBoxCase> cases = {
        {"StartBelowMinimumShowsMinimum", 1, 0, [](TNumberBox&) {}, "1", 1},
        {"ZeroAllowedWhereMinimumIsZero", 0, 0, [](TNumberBox&) {}, "0", 0},
        {"NoMaximum", 1, 2000000000, [](TNumberBox&) {}, "2000000000", 2000000000},
        {"TypingKeepsOnlyDigits", 1, 5,
         [](TNumberBox& box) {
             EditOf(box)->clear();
             QTest::keyClicks(EditOf(box), QStringLiteral("-1a2 "));
         },
         "12", 12},
        {"PastedSignIsDropped", 0, 5,
         [](TNumberBox& box) {
             EditOf(box)->clear();
             EditOf(box)->insert(QStringLiteral("-7"));
         },
         "7", 7},
        {"UpKeyAddsOne", 1, 5, [](TNumberBox& box) { QTest::keyClick(&box, Qt::Key_Up); }, "6", 6},
        {"DownKeySubtractsOne", 1, 5, [](TNumberBox& box) { QTest::keyClick(&box, Qt::Key_Down); },
         "4", 4},
        {"DownKeyStopsAtMinimum", 1, 1,
         [](TNumberBox& box) {
             QTest::keyClick(&box, Qt::Key_Down);
             QTest::keyClick(&box, Qt::Key_Down);
         },
         "1", 1},
        {"StepUpFromEmptyStartsAtZero", 0, 5,
         [](TNumberBox& box) {
             EditOf(box)->clear();
             // Empty text reads as 0, so one step up gives 1, not the 6 that the start value 5
             // would give.
             box.stepBy(1);
         },
         "1", 1},
        {"StepUpStopsAtTheLargestNumber", 0, 2147483647, [](TNumberBox& box) { box.stepBy(1); },
         "2147483647", 2147483647},
        {"EmptyTextReadsZero", 1, 5, [](TNumberBox& box) { EditOf(box)->clear(); }, "", 0},
        {"LeavingEmptyBoxAppliesMinimum", 1, 5,
         [](TNumberBox& box) {
             // Until focus leaves, empty text stays empty and reads 0 (see EmptyTextReadsZero);
             // leaving raises it to the minimum 1.
             EditOf(box)->clear();
             LeaveBox(box);
         },
         "1", 1},
        {"LeavingZeroAppliesMinimum", 1, 5,
         [](TNumberBox& box) {
             EditOf(box)->setText(QStringLiteral("0"));
             LeaveBox(box);
         },
         "1", 1},
        {"EnterAppliesMinimum", 1, 5,
         [](TNumberBox& box) {
             EditOf(box)->setText(QStringLiteral("0"));
             QTest::keyClick(&box, Qt::Key_Return);
         },
         "1", 1},
        {"NumberTooLongReadsZeroAndBecomesMinimum", 1, 5,
         [](TNumberBox& box) {
             // Eleven digits do not fit in an int, so the text reads as 0. That is below the
             // minimum 1, so it is raised to 1 on leaving.
             EditOf(box)->setText(QStringLiteral("99999999999"));
             LeaveBox(box);
         },
         "1", 1},
    };
    return cases;
}

class NumberBox : public testing::TestWithParam<TNumberBoxCase> {};

TEST_P(NumberBox, ShowsAndReads) {
    const TNumberBoxCase& c = GetParam();
    TNumberBox box(c.Minimum);
    box.SetValue(c.Start);
    // Shown first so the key clicks and the focus-out reach a visible widget.
    box.show();
    c.Act(box);
    EXPECT_EQ(box.text(), QString::fromLatin1(c.Text));
    EXPECT_EQ(box.Value(), c.Value);
}

INSTANTIATE_TEST_SUITE_P(Settings, NumberBox, testing::ValuesIn(NumberBoxCases()),
                         [](const testing::TestParamInfo<TNumberBoxCase>& row) {
                             return std::string(row.param.Case);
                         });

TEST(NumberBoxLook, RightAlignedFixedPitchWithSpinButtons) {
    TNumberBox box(0);
    EXPECT_TRUE(box.alignment() & Qt::AlignRight);
    EXPECT_TRUE(QFontInfo(box.font()).fixedPitch());
    EXPECT_NE(box.buttonSymbols(), QAbstractSpinBox::NoButtons);
}

} // namespace
