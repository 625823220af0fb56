/*
 * Tests the options dialog Tform_diffopt: where its controls sit and what they say, that it fits
 * and scrolls on a short screen, how it is filled from TViewSettings and TKELFileDiff, and what
 * OK, Cancel and the colour, font and Help buttons do to them. The fixture swaps the message
 * presenter and the colour and font pickers for recording fakes, so no real dialog ever waits for
 * input. It keeps the stored settings in a temporary configuration folder, which TKELRegIniFile
 * reads back. Tests that go through ExecuteOptionsCommand, which blocks while the dialog runs,
 * first schedule their actions with WhenOptionsShow.
 */
#include "Tform_diffopt.h"

#include "DiffTypes.h"
#include "HelpContexts.h"
#include "ScreenScale.h"
#include "SettingsStore.h"
#include "StandardDialogs.h"
#include "TBusyGuard.h"
#include "TDialogPresenter.h"
#include "THelpSystem.h"
#include "TKELFileDiff.h"
#include "TKELRegIniFile.h"
#include "TNumberBox.h"
#include "TPickerDialogs.h"
#include "TRecordingHelpViewer.h"
#include "TTempConfigFolder.h"
#include "TViewChoices.h"
#include "TViewSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The only message text the OK cases accept. It is expected once when a comparison value such as
// context lines, byte columns or number base changed.
const QString ChangesMessage =
    QStringLiteral("Some of these changes will not take effect until you open another file");

// Answers the message dialogs with OK and records them, with what the probe saw at that moment.
class TRecordingPresenter : public TDialogPresenter {
public:
    // Keeps every request in order and, when a test has set Probe, what Probe returns at that
    // moment, while the dialog that asked is still waiting for the answer.
    TDialogResult Present(const TDialogRequest& request) override {
        Requests.push_back(request);
        if (Probe)
            Probes.push_back(Probe());
        return {TDialogButton::Ok, false};
    }
    std::vector<TDialogRequest> Requests;
    // Set by a test to capture state while a message is shown; left empty, nothing is captured.
    std::function<QString()> Probe;
    QStringList Probes;
};

// Answers the colour and font dialogs from scripts (cancelled when a script runs out) and records
// what they were asked.
class TScriptedPicker : public TPickerDialogs {
public:
    // Records the starting colour of every call, cancelled or not, then answers with the front of
    // the queue. An empty queue and a queued nullopt both read as a cancelled dialog.
    std::optional<Colour> PickColour(QWidget*, Colour initial) override {
        ColourRequests.push_back(initial);
        if (Colours.empty())
            return std::nullopt;
        const std::optional<Colour> answer = Colours.front();
        Colours.pop_front();
        return answer;
    }
    // Works like PickColour, and also records whether only fixed-pitch faces were offered.
    std::optional<TFontChoice> PickFont(QWidget*, const TFontChoice& initial,
                                        bool fixedPitchOnly) override {
        FontRequests.push_back({initial, fixedPitchOnly});
        if (Fonts.empty())
            return std::nullopt;
        const std::optional<TFontChoice> answer = Fonts.front();
        Fonts.pop_front();
        return answer;
    }

    std::deque<std::optional<Colour>> Colours;
    std::deque<std::optional<TFontChoice>> Fonts;
    std::vector<Colour> ColourRequests;
    std::vector<std::pair<TFontChoice, bool>> FontRequests;
};

// findChild searches all descendants by object name, so buttons on the tab pages are found too; a
// name that is missing gives nullptr.
QPushButton* Button(const QWidget& dialog, const QString& name) {
    return dialog.findChild<QPushButton*>(name);
}

QLineEdit* EditOf(TNumberBox* box) {
    return box->findChild<QLineEdit*>();
}

// Runs action on the options dialog once ShowOptionsDialog has it on the screen. A dialog the
// action leaves open is closed with Cancel and the test fails, so nothing waits for a person. The
// watch ends with its owner, so it never reaches into a later test.
void WhenOptionsShow(QObject* owner, std::function<void(Tform_diffopt&)> action,
                     int triesLeft = 200) {
    // Polls every 5 ms. The first try has 200 tries left, so after 201 tries with no modal options
    // dialog the watch stops without failing and the test goes on with no action run.
    QTimer::singleShot(5, owner, [owner, action, triesLeft] {
        // The timer fires inside the event loop of whatever modal dialog is open, so the dialog is
        // found as the active modal widget; any other modal widget casts to nullptr and counts as
        // not yet shown.
        auto* dialog = qobject_cast<Tform_diffopt*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (triesLeft > 0)
                WhenOptionsShow(owner, action, triesLeft - 1);
            return;
        }
        action(*dialog);
        // Rejecting ends the modal loop, so the blocked command returns and the test can finish.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the options dialog stayed open";
            dialog->reject();
        }
    });
}

class OptionsDialogTest : public testing::Test {
protected:
    // Stops at once if the temporary configuration folder could not be made. The raw pointers are
    // taken before ownership moves to the setters, so tests can script and inspect the fakes.
    void SetUp() override {
        ASSERT_TRUE(FConfig.IsValid());
        auto presenter = std::make_unique<TRecordingPresenter>();
        Messages = presenter.get();
        SetDialogPresenter(std::move(presenter));
        auto picker = std::make_unique<TScriptedPicker>();
        Picker = picker.get();
        SetPickerDialogs(std::move(picker));
    }
    // Resets both hooks, so no later test meets this test's fakes.
    void TearDown() override {
        SetPickerDialogs(nullptr);
        SetDialogPresenter(nullptr);
    }

    // Only the message texts, in the order they were shown.
    QStringList MessageTexts() const {
        QStringList texts;
        for (const TDialogRequest& request : Messages->Requests)
            texts.append(request.Message);
        return texts;
    }

    QObject Watch; // owns the watches for the modal dialog
    TRecordingPresenter* Messages = nullptr;
    TScriptedPicker* Picker = nullptr;
    // Fresh holders for each test. The tests rely on their defaults: 5 context lines, 16 byte
    // columns, hex, wrap column 80, the clWindow background, and first difference, expand tabs,
    // Word documents and graphic view all on.
    TViewChoices Choices;
    TViewSettings Settings;
    TKELFileDiff Diff;

private:
    TTempConfigFolder FConfig;
};

// Where each control sits, at 96 dpi.
struct TPlace {
    const char* Name;
    const char* Caption;
    // Design values at 96 dpi; each one passes through the dialog's Scaled before it is compared
    // with a geometry.
    int Left, Top, Width, Height;
};

TEST_F(OptionsDialogTest, ControlsSitWhereDesignedWithTheirCaptions) {
    Tform_diffopt dialog(Settings, Diff);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    EXPECT_GE(dialog.Scaled(413), ScaleForScreen(413));
    EXPECT_EQ(dialog.size(), QSize(dialog.Scaled(413), dialog.Scaled(526)));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);

    const std::vector<TPlace> places = {
        {"check_first_diff", "&Go to first difference on file open", 16, 8, 185, 17},
        {"check_expand_tabs", "Expand tabs", 296, 8, 97, 17},
        {"check_word_documents", "Convert MS Word documents to text and wrap lines to", 16, 32, 280,
         17},
        {"edit_word_documents_wrap_col", "", 296, 30, 50, 21},
        {"check_graphic_view", "Show graphics files as side by side pictures", 16, 56, 225, 17},
        {"edit_context_lines", "", 144, 88, 50, 21},
        {"edit_binary_dump_width", "", 144, 120, 50, 21},
        {"combo_binary_base", "", 144, 152, 145, 21},
        {"pc_fonts", "", 0, 184, 413, 209},
        {"group_comparison", "", 8, 397, 397, 82},
        {"check_ignore_all_space", "Ignore all &white space", 10, 20, 190, 17},
        {"check_ignore_space_change", "Ignore changes in white &space", 10, 40, 190, 17},
        {"check_ignore_trailing_space", "Ignore &trailing white space", 10, 60, 190, 17},
        {"check_ignore_case", "&Ignore case", 206, 20, 180, 17},
        {"check_ignore_blank_lines", "Ignore &blank lines", 206, 40, 180, 17},
        {"but_ok", "&OK", 168, 8, 75, 25},
        {"but_cancel", "&Cancel", 248, 8, 75, 25},
        {"but_help", "&Help", 328, 8, 75, 25},
    };
    // geometry() is relative to the parent, so the check_ignore places lie inside group_comparison
    // and OK, Cancel and Help inside their own container.
    for (const TPlace& place : places) {
        SCOPED_TRACE(place.Name);
        const auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(place.Name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(),
                  QRect(dialog.Scaled(place.Left), dialog.Scaled(place.Top),
                        dialog.Scaled(place.Width), dialog.Scaled(place.Height)));
        // Check boxes are buttons too, so their captions are checked; the number boxes and the
        // combo have no caption to check.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(place.Caption));
        }
    }
    EXPECT_TRUE(dialog.but_ok->isDefault());
    // Index 0 is Hex and index 1 is Decimal; the OK cases rely on index 1 to pick decimal.
    EXPECT_EQ(dialog.combo_binary_base->count(), 2);
    EXPECT_EQ(dialog.combo_binary_base->itemText(0), QStringLiteral("Hex"));
    EXPECT_EQ(dialog.combo_binary_base->itemText(1), QStringLiteral("Decimal"));
    EXPECT_FALSE(dialog.combo_binary_base->isEditable());
    // The wrap column may be 0, while context lines and byte columns start at 1. The empty-box and
    // stored-zero tests depend on these minimums.
    EXPECT_EQ(dialog.edit_word_documents_wrap_col->Minimum(), 0);
    EXPECT_EQ(dialog.edit_context_lines->Minimum(), 1);
    EXPECT_EQ(dialog.edit_binary_dump_width->Minimum(), 1);

    // The boxes below the check boxes are each named by a label on their left.
    const std::vector<std::pair<QWidget*, QString>> named = {
        {dialog.edit_context_lines, QStringLiteral("No context lines")},
        {dialog.edit_binary_dump_width, QStringLiteral("Binary diff byte columns")},
        {dialog.combo_binary_base, QStringLiteral("Binary diff number base")}};
    for (const auto& [box, text] : named) {
        SCOPED_TRACE(text.toStdString());
        const QLabel* label = nullptr;
        for (const QLabel* candidate : dialog.findChildren<QLabel*>())
            if (candidate->buddy() == box)
                label = candidate;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        // The label's right edge lies left of the box and its height falls within the box's, so it
        // reads as that box's caption on the same line.
        EXPECT_LT(label->geometry().right(), box->geometry().left());
        EXPECT_TRUE(label->geometry().top() >= box->geometry().top() &&
                    label->geometry().bottom() <= box->geometry().bottom());
    }

    ASSERT_EQ(dialog.pc_fonts->count(), 2);
    EXPECT_EQ(dialog.pc_fonts->tabText(0), QStringLiteral("Screen"));
    EXPECT_EQ(dialog.pc_fonts->tabText(1), QStringLiteral("Printer"));
    // The Screen page is the one shown when the dialog opens.
    EXPECT_EQ(dialog.pc_fonts->currentWidget(), dialog.tab_screen);

    const std::vector<TPlace> pageButtons = {
        {"pfont", "Proportional font", 112, 8, 105, 25},
        {"ffont", "Fixed font", 240, 8, 73, 25},
        {"background_colour", "Background color", 112, 48, 105, 25},
        {"font_colour", "Font color", 240, 48, 75, 25},
        {"background_colour_c", "Background color", 112, 80, 105, 25},
        {"font_colour_c", "Font color", 240, 80, 75, 25},
        {"background_colour_inline", "In-line color", 319, 80, 82, 25},
        {"background_colour_1", "Background color", 112, 112, 105, 25},
        {"font_colour_1", "Font color", 240, 112, 75, 25},
        {"background_colour_2", "Background color", 112, 144, 105, 25},
        {"font_colour_2", "Font color", 240, 144, 75, 25},
    };
    // Both pages hold the same buttons at the same places; only the object name prefix differs,
    // but_ on Screen and but_prt_ on Printer.
    for (QWidget* page : {dialog.tab_screen, dialog.tab_printer}) {
        const QString prefix =
            page == dialog.tab_screen ? QStringLiteral("but_") : QStringLiteral("but_prt_");
        QStringList labels;
        // The list comparison depends on order, so the labels must come in this order among the
        // page's children.
        for (const QLabel* label : page->findChildren<QLabel*>())
            labels.append(label->text());
        EXPECT_EQ(labels, (QStringList{QStringLiteral("Fonts"), QStringLiteral("Main text"),
                                       QStringLiteral("Changed text"),
                                       QStringLiteral("Text only in file 1"),
                                       QStringLiteral("Text only in file 2")}));
        for (const TPlace& place : pageButtons) {
            const QString name = prefix + QString::fromLatin1(place.Name);
            SCOPED_TRACE(name.toStdString());
            const QPushButton* button = page->findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromLatin1(place.Caption));
            EXPECT_EQ(button->geometry(),
                      QRect(dialog.Scaled(place.Left), dialog.Scaled(place.Top),
                            dialog.Scaled(place.Width), dialog.Scaled(place.Height)));
        }
    }
}

// Every control can be brought into sight and OK, Cancel and Help are always in sight, also on a
// screen shorter than the dialog (ctest runs this again at a scale factor of 2, where the
// offscreen screen is 400 logical pixels tall and the dialog 526).
TEST_F(OptionsDialogTest, EveryControlCanBeReachedOnTheScreen) {
    Tform_diffopt dialog(Settings, Diff);
    dialog.show();
    ASSERT_NE(dialog.screen(), nullptr);
    // The title bar height is added because the dialog must fit the available screen height
    // together with it.
    const int titleBar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    EXPECT_LE(dialog.height() + titleBar, dialog.screen()->availableGeometry().height());
    // Scrolls every scroll area between the control and the dialog to show the control, then
    // narrows the dialog rectangle to each scroll viewport mapped into dialog coordinates. The
    // control is in sight only if its whole rectangle lies within what is left. Calling it scrolls
    // the dialog as a side effect.
    const auto inSight = [&](QWidget* control) {
        QRect sight = dialog.rect();
        for (QWidget* above = control->parentWidget(); above != &dialog;
             above = above->parentWidget()) {
            if (auto* scroller = qobject_cast<QScrollArea*>(above)) {
                scroller->ensureWidgetVisible(control, 0, 0);
                const QWidget* viewport = scroller->viewport();
                sight &= QRect(viewport->mapTo(&dialog, QPoint()), viewport->size());
            }
        }
        const QRect placed(control->mapTo(&dialog, QPoint()), control->size());
        return sight.contains(placed);
    };
    for (QWidget* button :
         {static_cast<QWidget*>(dialog.but_ok), static_cast<QWidget*>(dialog.but_cancel),
          static_cast<QWidget*>(dialog.but_help)})
        EXPECT_TRUE(inSight(button)) << button->objectName().toStdString();
    // Only controls a user can reach by focus are checked; hidden ones and separate windows are
    // skipped.
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&dialog) ||
            control->isWindow())
            continue;
        EXPECT_TRUE(inSight(control)) << control->objectName().toStdString();
        // The buttons stay where they are while the rest scrolls.
        EXPECT_TRUE(inSight(dialog.but_ok));
    }
}

// With the platform's dialog font, wider than the one the layout was drawn for, every caption
// still fits its control and no control covers another.
TEST_F(OptionsDialogTest, CaptionsFitAndControlsDoNotOverlap) {
    Tform_diffopt dialog(Settings, Diff);
    dialog.show();
    // Each parent's direct children are compared only with each other, so a control inside a tab
    // or group is never compared with the dialog's own children.
    for (QWidget* parent :
         {static_cast<QWidget*>(&dialog), dialog.tab_screen, dialog.tab_printer,
          static_cast<QWidget*>(dialog.group_comparison), dialog.but_ok->parentWidget()}) {
        std::vector<QWidget*> controls;
        for (QObject* child : parent->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // Separate windows and controls hidden in the dialog take no space here and are left
            // out.
            if (control != nullptr && !control->isWindow() && control->isVisibleTo(&dialog))
                controls.push_back(control);
        }
        for (QWidget* control : controls) {
            // Unnamed controls are reported by their class name.
            const std::string name = control->objectName().isEmpty()
                                         ? control->metaObject()->className()
                                         : control->objectName().toStdString();
            if (qobject_cast<QAbstractButton*>(control) != nullptr ||
                qobject_cast<QLabel*>(control) != nullptr) {
                // Only buttons and labels carry captions; a size hint wider than the control means
                // its text is cut off.
                EXPECT_LE(control->sizeHint().width(), control->width()) << name;
            }
            EXPECT_TRUE(parent->rect().contains(control->geometry())) << name;
            // Each pair is checked from both sides, so a single overlap is reported twice.
            for (QWidget* other : controls) {
                if (other != control) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << name << " covers " << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(OptionsDialogTest, FillsFromTheHolders) {
    Settings.FirstDiff = false;
    Settings.ExpandTabs = true;
    Settings.WordDocuments = false;
    Settings.WordDocumentsWrapCol = 0;
    Settings.GraphicView = true;
    Diff.SetContextLines(3);
    Diff.SetBinaryDumpWidth(8);
    Diff.SetBinaryBase(TBinaryBase::bbDecimal);
    Settings.PrtFixedFontName = QStringLiteral("Liberation Mono");
    Settings.FontColour2 = RgbColour(9, 8, 7);
    TCompareOptions ignored;
    ignored.IgnoreSpaceChange = true;
    ignored.IgnoreBlankLines = true;
    Diff.SetCompareOptions(ignored);

    const Tform_diffopt dialog(Settings, Diff);
    const auto checked = [&dialog](const char* name) {
        return dialog.findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked();
    };
    EXPECT_FALSE(checked("check_ignore_all_space"));
    EXPECT_TRUE(checked("check_ignore_space_change"));
    EXPECT_FALSE(checked("check_ignore_trailing_space"));
    EXPECT_FALSE(checked("check_ignore_case"));
    EXPECT_TRUE(checked("check_ignore_blank_lines"));
    EXPECT_FALSE(dialog.check_first_diff->isChecked());
    EXPECT_TRUE(dialog.check_expand_tabs->isChecked());
    EXPECT_FALSE(dialog.check_word_documents->isChecked());
    EXPECT_EQ(dialog.edit_word_documents_wrap_col->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.check_graphic_view->isChecked());
    EXPECT_EQ(dialog.edit_context_lines->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.edit_binary_dump_width->text(), QStringLiteral("8"));
    EXPECT_EQ(dialog.combo_binary_base->currentText(), QStringLiteral("Decimal"));
    // Fonts and colours are shown on buttons, so they are checked in the working copy Working()
    // that those buttons edit.
    EXPECT_EQ(dialog.Working().PrtFixedFontName, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(dialog.Working().FontColour2, RgbColour(9, 8, 7));
}

// What changing one control does when OK is pressed: whether the message about the next file
// appears (once at most), and what the holders then hold.
struct TOkCase {
    const char* Case;
    std::function<void(Tform_diffopt&, TScriptedPicker&)> Change;
    // Whether exactly one ChangesMessage is expected; false means no message at all.
    bool Message;
    // Checked on the holders after the dialog has closed with OK.
    std::function<bool(const TViewSettings&, const TKELFileDiff&)> Holds;
};

// Only the number boxes and the number base give the message; colours, ignore options and plain
// check boxes do not. An emptied context box is stored as its minimum 1, which differs from 5 and
// so gives the message.
const std::vector<TOkCase>& OkCases() {
    static const std::vector<TOkCase> cases = {
        {"NothingChanged", [](Tform_diffopt&, TScriptedPicker&) {}, false,
         [](const TViewSettings& s, const TKELFileDiff& d) {
             // 5, true and clWindow are the holder defaults, so an OK with no change keeps them.
             return d.ContextLines() == 5 && s.FirstDiff && s.BackgroundColour == clWindow;
         }},
        {"OnlyScreenBackgroundColour",
         [](Tform_diffopt& f, TScriptedPicker& p) {
             p.Colours.push_back(RgbColour(10, 20, 30));
             // The queued colour answers the one colour dialog this click opens.
             Button(f, QStringLiteral("but_background_colour"))->click();
         },
         false,
         [](const TViewSettings& s, const TKELFileDiff&) {
             return s.BackgroundColour == RgbColour(10, 20, 30);
         }},
        {"ContextLinesFiveToThree",
         [](Tform_diffopt& f, TScriptedPicker&) { f.edit_context_lines->SetValue(3); }, true,
         [](const TViewSettings&, const TKELFileDiff& d) { return d.ContextLines() == 3; }},
        {"DecimalAndByteColumnsGiveOneMessage",
         [](Tform_diffopt& f, TScriptedPicker&) {
             // Index 1 is Decimal; two changed values still give a single message.
             f.combo_binary_base->setCurrentIndex(1);
             f.edit_binary_dump_width->SetValue(8);
         },
         true,
         [](const TViewSettings&, const TKELFileDiff& d) {
             return d.BinaryBase() == TBinaryBase::bbDecimal && d.BinaryDumpWidth() == 8;
         }},
        {"EmptyContextBoxBecomesOne",
         [](Tform_diffopt& f, TScriptedPicker&) { EditOf(f.edit_context_lines)->clear(); }, true,
         [](const TViewSettings&, const TKELFileDiff& d) { return d.ContextLines() == 1; }},
        {"WrapColumnZeroAccepted",
         [](Tform_diffopt& f, TScriptedPicker&) { f.edit_word_documents_wrap_col->SetValue(0); },
         false,
         [](const TViewSettings& s, const TKELFileDiff&) { return s.WordDocumentsWrapCol == 0; }},
        // The window compares the pair again at once, so there is nothing to tell.
        {"IgnoreOptionsWithoutMessage",
         [](Tform_diffopt& f, TScriptedPicker&) {
             f.findChild<QCheckBox*>(QStringLiteral("check_ignore_all_space"))->setChecked(true);
             f.findChild<QCheckBox*>(QStringLiteral("check_ignore_case"))->setChecked(true);
         },
         false,
         [](const TViewSettings&, const TKELFileDiff& d) {
             TCompareOptions expected;
             expected.IgnoreAllSpace = true;
             expected.IgnoreCase = true;
             return d.CompareOptions() == expected;
         }},
        {"CheckBoxesWithoutMessage",
         [](Tform_diffopt& f, TScriptedPicker&) {
             f.check_first_diff->setChecked(false);
             f.check_expand_tabs->setChecked(false);
             f.check_word_documents->setChecked(false);
             f.check_graphic_view->setChecked(false);
         },
         false,
         [](const TViewSettings& s, const TKELFileDiff&) {
             return !s.FirstDiff && !s.ExpandTabs && !s.WordDocuments && !s.GraphicView;
         }},
    };
    return cases;
}

// The same fixture, with one test for each OkCases row.
class OptionsOk : public OptionsDialogTest, public testing::WithParamInterface<TOkCase> {};

TEST_P(OptionsOk, WritesBackAndTellsAboutTheNextFileOnlyForComparisonOptions) {
    const TOkCase& c = GetParam();
    Tform_diffopt dialog(Settings, Diff);
    dialog.show();
    // At the message the dialog is still open and the component still has its old values.
    Messages->Probe = [&] {
        // true prints as 1. The expected probe "1 5" means the dialog was still visible and the
        // holder still had its default 5 context lines when the message came, so the message comes
        // before both closing and writing back.
        return QStringLiteral("%1 %2").arg(dialog.isVisible()).arg(Diff.ContextLines());
    };
    c.Change(dialog, *Picker);
    // A real click takes the same path a user does, through the message and the closing of the
    // dialog.
    QTest::mouseClick(dialog.but_ok, Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    if (c.Message) {
        EXPECT_EQ(MessageTexts(), QStringList{ChangesMessage});
        ASSERT_EQ(Messages->Requests.size(), 1u);
        EXPECT_EQ(Messages->Requests.front().Kind, TDialogKind::Information);
        EXPECT_EQ(Messages->Requests.front().HelpContext, 0);
        EXPECT_FALSE(Messages->Requests.front().OfferDontShowAgain);
        EXPECT_EQ(Messages->Probes, QStringList{QStringLiteral("1 5")});
    } else {
        EXPECT_TRUE(MessageTexts().isEmpty());
    }
    EXPECT_TRUE(c.Holds(Settings, Diff));
}

INSTANTIATE_TEST_SUITE_P(Settings, OptionsOk, testing::ValuesIn(OkCases()),
                         [](const testing::TestParamInfo<TOkCase>& row) {
                             return std::string(row.param.Case);
                         });

// A stored context of 0 shows as 1; OK then tells about the next file (1 is not 0) and stores 1.
TEST_F(OptionsDialogTest, StoredContextOfZeroBecomesOneOnOk) {
    Diff.SetContextLines(0);
    // The watch must be set before ExecuteOptionsCommand, which does not return until the dialog
    // closes.
    WhenOptionsShow(&Watch, [](Tform_diffopt& dialog) {
        // The stored 0 is below the box's minimum 1, so the box shows 1.
        EXPECT_EQ(dialog.edit_context_lines->text(), QStringLiteral("1"));
        QTest::mouseClick(dialog.but_ok, Qt::LeftButton);
    });
    // Returns true after OK, and false after Cancel or when no dialog was shown, as these tests
    // expect.
    EXPECT_TRUE(ExecuteOptionsCommand(nullptr, Choices, Settings, Diff));
    EXPECT_EQ(MessageTexts(), QStringList{ChangesMessage});
    EXPECT_EQ(Diff.ContextLines(), 1);
    // Read back from the stored file, so the value is checked where it was written and not only in
    // the holder.
    const TKELRegIniFile ini(SettingsKeyPath());
    EXPECT_EQ(ini.ReadString(SettingsSection(), QStringLiteral("ContextLines"), QString()),
              QStringLiteral("1"));
}

TEST_F(OptionsDialogTest, StoredContextOfZeroStaysOnCancel) {
    Diff.SetContextLines(0);
    WhenOptionsShow(&Watch, [](Tform_diffopt& dialog) {
        EXPECT_EQ(dialog.edit_context_lines->text(), QStringLiteral("1"));
        QTest::mouseClick(dialog.but_cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ExecuteOptionsCommand(nullptr, Choices, Settings, Diff));
    EXPECT_TRUE(MessageTexts().isEmpty());
    // Cancel writes nothing back, so even the 0 that the box could not show is kept.
    EXPECT_EQ(Diff.ContextLines(), 0);
}

// Cancel after changing every control: the holders keep their values and nothing is stored.
TEST_F(OptionsDialogTest, CancelChangesAndStoresNothing) {
    // There are eighteen colour buttons on the two pages against sixteen queued colours, so the
    // queue is sure to be drained; the clicks after that count as cancelled.
    Picker->Colours.assign(16, RgbColour(1, 1, 1));
    Picker->Fonts.assign(4, TFontChoice{QStringLiteral("DejaVu Sans Mono"), 20});
    WhenOptionsShow(&Watch, [](Tform_diffopt& dialog) {
        // Every check box is flipped, the ignore options included, so any of them written back
        // would show.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            box->toggle();
        dialog.edit_word_documents_wrap_col->SetValue(10);
        dialog.edit_context_lines->SetValue(9);
        dialog.edit_binary_dump_width->SetValue(9);
        dialog.combo_binary_base->setCurrentIndex(1);
        for (QPushButton* button : dialog.pc_fonts->findChildren<QPushButton*>())
            button->click();
        // The working copy did change, so the unchanged holders below come from Cancel and not
        // from clicks that did nothing.
        EXPECT_EQ(dialog.Working().BackgroundColour, RgbColour(1, 1, 1));
        // Escape closes the dialog as Cancel.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteOptionsCommand(nullptr, Choices, Settings, Diff));
    EXPECT_TRUE(Picker->Colours.empty());
    EXPECT_TRUE(Picker->Fonts.empty());

    // A default-constructed holder gives the values Cancel must leave in place.
    const TViewSettings fresh;
    EXPECT_TRUE(Settings.FirstDiff && Settings.ExpandTabs && Settings.WordDocuments &&
                Settings.GraphicView);
    EXPECT_EQ(Settings.WordDocumentsWrapCol, 80);
    EXPECT_EQ(Settings.BackgroundColour, fresh.BackgroundColour);
    EXPECT_EQ(Settings.PrtFontColour2, fresh.PrtFontColour2);
    EXPECT_EQ(Settings.FixedFontName, fresh.FixedFontName);
    EXPECT_EQ(Settings.PrtProportionalFontSize, fresh.PrtProportionalFontSize);
    EXPECT_EQ(Diff.ContextLines(), 5);
    EXPECT_EQ(Diff.BinaryDumpWidth(), 16);
    EXPECT_EQ(Diff.BinaryBase(), TBinaryBase::bbHex);
    EXPECT_TRUE(MessageTexts().isEmpty());
    // No settings section at all means Cancel stored nothing, not even the unchanged values.
    EXPECT_FALSE(TKELRegIniFile(SettingsKeyPath()).SectionExists(SettingsSection()));
}

// After OK the options are stored at once, whatever happens to the program afterwards.
TEST_F(OptionsDialogTest, OkStoresAtOnce) {
    // A view choice made outside the dialog is stored by the same OK, as CombinedDiff 1.
    Choices.ChooseView(TViewKind::vkCombined);
    Picker->Colours.push_back(RgbColour(0, 0, 255));
    WhenOptionsShow(&Watch, [](Tform_diffopt& dialog) {
        Button(dialog, QStringLiteral("but_background_colour"))->click();
        QTest::mouseClick(dialog.but_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ExecuteOptionsCommand(nullptr, Choices, Settings, Diff));
    EXPECT_TRUE(MessageTexts().isEmpty());
    const TKELRegIniFile ini(SettingsKeyPath());
    // The picked colour is stored as a single decimal number.
    EXPECT_EQ(ini.ReadString(SettingsSection(), QStringLiteral("BackgroundColour"), QString()),
              QStringLiteral("16711680"));
    EXPECT_EQ(ini.ReadString(SettingsSection(), QStringLiteral("CombinedDiff"), QString()),
              QStringLiteral("1"));
}

// TBusyGuard lives only in the inner block. While it does, the command shows no dialog and returns
// false, and the watch fails the test if the dialog appears anyway.
TEST_F(OptionsDialogTest, NothingWhileBusy) {
    {
        const TBusyGuard busy(QStringLiteral("Comparing"));
        WhenOptionsShow(&Watch, [](Tform_diffopt& dialog) {
            ADD_FAILURE() << "dialog shown while busy";
            dialog.reject();
        });
        EXPECT_FALSE(ExecuteOptionsCommand(nullptr, Choices, Settings, Diff));
    }
    // Checked after the guard is gone, so nothing was stored during the busy time.
    EXPECT_FALSE(TKELRegIniFile(SettingsKeyPath()).SectionExists(SettingsSection()));
}

// Each of the eighteen colour buttons starts the colour dialog at its own value and edits it; a
// cancelled colour dialog leaves the value as it was.
TEST_F(OptionsDialogTest, EachColourButtonEditsItsOwnColour) {
    using S = TViewSettings;
    // Pointers to members let one loop check every button against its own field.
    const std::vector<std::pair<const char*, Colour S::*>> buttons = {
        {"but_background_colour", &S::BackgroundColour},
        {"but_font_colour", &S::FontColour},
        {"but_background_colour_c", &S::BackgroundColourC},
        {"but_font_colour_c", &S::FontColourC},
        {"but_background_colour_1", &S::BackgroundColour1},
        {"but_font_colour_1", &S::FontColour1},
        {"but_background_colour_2", &S::BackgroundColour2},
        {"but_font_colour_2", &S::FontColour2},
        {"but_prt_background_colour", &S::PrtBackgroundColour},
        {"but_prt_font_colour", &S::PrtFontColour},
        {"but_prt_background_colour_c", &S::PrtBackgroundColourC},
        {"but_prt_font_colour_c", &S::PrtFontColourC},
        {"but_prt_background_colour_1", &S::PrtBackgroundColour1},
        {"but_prt_font_colour_1", &S::PrtFontColour1},
        {"but_prt_background_colour_2", &S::PrtBackgroundColour2},
        {"but_prt_font_colour_2", &S::PrtFontColour2},
        {"but_background_colour_inline", &S::BackgroundColourInline},
        {"but_prt_background_colour_inline", &S::PrtBackgroundColourInline},
    };
    // In-line colours of the user's own, so that they do not follow the changed backgrounds.
    Settings.BackgroundColourInline = RgbColour(100, 0, 0);
    Settings.PrtBackgroundColourInline = RgbColour(101, 0, 0);
    Tform_diffopt dialog(Settings, Diff);
    const TViewSettings before = Settings;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, field] = buttons[i];
        SCOPED_TRACE(name);
        Picker->ColourRequests.clear();
        // First a cancelled dialog, then colour i+1 in red: button 0 gets (1,0,0) and the last of
        // the eighteen gets (18,0,0), so each field ends with a value no other button wrote.
        Picker->Colours = {std::nullopt, RgbColour(static_cast<int>(i) + 1, 0, 0)};
        QPushButton* button = Button(dialog, QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        button->click(); // cancelled
        EXPECT_EQ(dialog.Working().*field, before.*field);
        button->click();
        // Both requests start from the old value, which shows that the cancelled dialog changed
        // nothing.
        EXPECT_EQ(Picker->ColourRequests, (std::vector<Colour>{before.*field, before.*field}));
        EXPECT_EQ(Settings.*field, before.*field); // working copy only until OK
        // The button shows the colour it now holds.
        const QImage swatch = button->icon().pixmap(button->iconSize()).toImage();
        ASSERT_FALSE(swatch.isNull());
        EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2),
                  QColor(static_cast<int>(i) + 1, 0, 0));
    }
    // Called directly because the dialog is neither shown nor run modally; only this moves the
    // working copy into Settings.
    dialog.but_okClick();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(Settings.*buttons[i].second, RgbColour(static_cast<int>(i) + 1, 0, 0))
            << buttons[i].first;
}

// The in-line colour follows a new changed-row background while it is that background darkened
// (the default); once the user chose one of their own, it stays.
TEST_F(OptionsDialogTest, TheInlineColourFollowsTheChangedBackgroundUntilChosen) {
    ASSERT_EQ(Settings.BackgroundColourInline, RgbColour(191, 191, 0));
    Tform_diffopt dialog(Settings, Diff);
    Picker->Colours = {RgbColour(128, 200, 255), RgbColour(10, 20, 30), RgbColour(255, 255, 255)};
    Button(dialog, QStringLiteral("but_background_colour_c"))->click();
    // Here every component drops by 64: 128, 200 and 255 become 64, 136 and 191.
    EXPECT_EQ(dialog.Working().BackgroundColourInline, RgbColour(64, 136, 191));
    // Only the screen button was clicked, so the printer in-line colour keeps its default.
    EXPECT_EQ(dialog.Working().PrtBackgroundColourInline, RgbColour(191, 191, 0));

    Button(dialog, QStringLiteral("but_background_colour_inline"))->click();
    // Once the in-line colour has been chosen as (10,20,30), a new white changed background no
    // longer moves it.
    Button(dialog, QStringLiteral("but_background_colour_c"))->click();
    EXPECT_EQ(dialog.Working().BackgroundColourInline, RgbColour(10, 20, 30));
}

// The fixed font buttons ask for fixed-pitch faces only, the proportional ones for every face;
// the face is kept as the dialog returns it.
TEST_F(OptionsDialogTest, EachFontButtonEditsItsOwnFont) {
    using S = TViewSettings;
    struct TFontButton {
        const char* Name;
        QString S::*Face;
        int S::*Size;
        bool FixedPitchOnly;
    };
    const std::vector<TFontButton> buttons = {
        {"but_pfont", &S::ProportionalFontName, &S::ProportionalFontSize, false},
        {"but_ffont", &S::FixedFontName, &S::FixedFontSize, true},
        {"but_prt_pfont", &S::PrtProportionalFontName, &S::PrtProportionalFontSize, false},
        {"but_prt_ffont", &S::PrtFixedFontName, &S::PrtFixedFontSize, true},
    };
    // Changed so that each button starts from a value other than its default; the request must
    // carry No Such Mono exactly as stored, whether or not such a face exists.
    Settings.ProportionalFontSize = 9;
    Settings.FixedFontName = QStringLiteral("No Such Mono");
    Settings.PrtProportionalFontName = QStringLiteral("Liberation Serif");
    Settings.PrtFixedFontSize = 12;
    const TViewSettings before = Settings;
    Tform_diffopt dialog(Settings, Diff);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TFontButton& b = buttons[i];
        SCOPED_TRACE(b.Name);
        Picker->FontRequests.clear();
        // Face i in size 20+i, so each button's result differs from every other's.
        const TFontChoice chosen{QStringLiteral("Face %1").arg(i), 20 + static_cast<int>(i)};
        Picker->Fonts = {std::nullopt, chosen};
        QPushButton* button = Button(dialog, QString::fromLatin1(b.Name));
        ASSERT_NE(button, nullptr);
        button->click(); // cancelled
        EXPECT_EQ(dialog.Working().*b.Face, before.*b.Face);
        button->click();
        ASSERT_EQ(Picker->FontRequests.size(), 2u);
        // The second request still starts from the stored font, since the cancelled first one
        // changed nothing.
        EXPECT_EQ(Picker->FontRequests[1].first, (TFontChoice{before.*b.Face, before.*b.Size}));
        EXPECT_EQ(Picker->FontRequests[1].second, b.FixedPitchOnly);
        EXPECT_EQ(dialog.Working().*b.Face, chosen.Name);
        EXPECT_EQ(dialog.Working().*b.Size, chosen.Size);
    }
    // Called directly, as in the colour test; only then do the holders change.
    dialog.but_okClick();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(Settings.*buttons[i].Face, QStringLiteral("Face %1").arg(i));
        EXPECT_EQ(Settings.*buttons[i].Size, 20 + static_cast<int>(i));
    }
}

// Help and F1 open the options page of the help and leave the dialog open.
TEST_F(OptionsDialogTest, HelpButtonAndF1OpenTheOptionsPage) {
    // An empty file is created so the help file path exists; the recording viewer appends each
    // request to log instead of showing help.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString helpFile = folder.filePath(QStringLiteral("vantreldiff.qch"));
    QFile file(helpFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto log = std::make_shared<QStringList>();
    THelpSystem help(std::make_unique<TRecordingHelpViewer>(log));
    help.SetHelpFile(helpFile);

    Tform_diffopt dialog(Settings, Diff);
    dialog.show();
    // Waits until the window is on screen so the click and the key reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.but_help, Qt::LeftButton);
    // F1 goes to the widget with focus, so the window is activated and the number box focused
    // first; F1 pressed inside a box must still reach the dialog's help.
    dialog.activateWindow();
    dialog.edit_context_lines->setFocus();
    QTest::keyClick(dialog.edit_context_lines, Qt::Key_F1);
    const QString expected =
        QStringLiteral("context %1 %2").arg(helpFile).arg(HelpContext::Options);
    // Both requests, from the button and from F1, name the same options context.
    EXPECT_EQ(*log, (QStringList{expected, expected}));
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
