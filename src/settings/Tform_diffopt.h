#pragma once

#include "Colour.h"
#include "TCompareOptions.h"
#include "TViewSettings.h"

#include <QDialog>
#include <QString>

#include <tuple>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QWidget;
class TKELFileDiff;
class TDesignLayout;
class TNumberBox;
struct TViewChoices;

// The options dialog: the comparison options and the screen and printer fonts and colours. It
// edits copies and touches the holders (the settings record and the comparison component) only
// when OK is pressed; Cancel, Escape and the close button leave everything as it was. F1 and the
// Help button open the help at the options page.
//
// The colour and font buttons open their dialogs through PickerDialogs() (TPickerDialogs.h).
class Tform_diffopt : public QDialog {
    Q_OBJECT
public:
    Tform_diffopt(TViewSettings& settings, TKELFileDiff& diff, QWidget* parent = nullptr);

    // Design pixels (at 96 dpi, for the 8-point dialog font the layout was drawn with) to the
    // dialog's pixels: scaled for the screen, and larger still when the dialog font needs it.
    int Scaled(int designPixels) const;

    // The working copies of the fonts and colours (the other fields are not used).
    const TViewSettings& Working() const;

    // OK: writes every value back, shows "Some of these changes will not take effect until you
    // open another file" first when a comparison option changed, and closes with Accepted.
    void but_okClick();
    void but_helpClick();

    QCheckBox* check_first_diff = nullptr;
    QCheckBox* check_expand_tabs = nullptr;
    QCheckBox* check_word_documents = nullptr;
    TNumberBox* edit_word_documents_wrap_col = nullptr;
    QCheckBox* check_graphic_view = nullptr;
    TNumberBox* edit_context_lines = nullptr;
    TNumberBox* edit_binary_dump_width = nullptr;
    QComboBox* combo_binary_base = nullptr;
    // What text comparisons ignore: one check box per option of CompareOptionItems(), named
    // "check_" + its name.
    QGroupBox* group_comparison = nullptr;
    QTabWidget* pc_fonts = nullptr;
    QWidget* tab_screen = nullptr;
    QWidget* tab_printer = nullptr;
    QPushButton* but_ok = nullptr;
    QPushButton* but_cancel = nullptr;
    QPushButton* but_help = nullptr;

private:
    void CreateControls();
    void FitIntoScreen(QWidget* panel);
    void CreateFontsPage(TDesignLayout& layout, QWidget* page, bool printer);
    void CreateComparisonGroup(TDesignLayout& layout);
    void FormCreate();
    bool ComparisonOptionsChanged() const;
    void ColourButtonClick(Colour TViewSettings::*field);
    void FontButtonClick(QString TViewSettings::*name, int TViewSettings::*size,
                         bool fixedPitchOnly);

    TViewSettings& FSettings;
    TKELFileDiff& FDiff;
    double FLayoutDotsPerInch = 96.0; // the design's resolution, fitted to the dialog font
    // A whole record for simplicity; only its fonts and colours are the dialog's working copies.
    TViewSettings FWorking;
    // Each colour button shows the colour it edits; each font button names its font.
    std::vector<std::pair<QPushButton*, Colour TViewSettings::*>> FColourButtons;
    std::vector<std::tuple<QPushButton*, QString TViewSettings::*, int TViewSettings::*>>
        FFontButtons;
    std::vector<std::pair<QCheckBox*, bool TCompareOptions::*>> FIgnoreChecks;
    void ShowChoices();
};

// Creates the options dialog for the holders, shows it modally and frees it. True when it closed
// with OK, which has then written the new values into settings and diff.
bool ShowOptionsDialog(QWidget* parent, TViewSettings& settings, TKELFileDiff& diff);

// The Options command: nothing while the program is busy; otherwise the dialog, and after OK the
// settings store at once (SaveSettings with the settings file of SettingsKeyPath()). True when the
// caller must redraw the comparison (RedrawView at the current top row, then KeepCursorInView).
// A failed save throws TRegIniError after the holders already took the new values.
bool ExecuteOptionsCommand(QWidget* parent, const TViewChoices& choices, TViewSettings& settings,
                           TKELFileDiff& diff);
