#pragma once

#include "CommandStates.h"
#include "PrintComparison.h"
#include "TCompareView.h"
#include "TCompareWorkflow.h"
#include "THelpActions.h"
#include "TKELFileDiff.h"
#include "TKELForm.h"
#include "TPictures.h"
#include "TQtEventLoop.h"
#include "TViewSettings.h"

#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class QWidget;
class TCanvas;
class TClickLabel;
class TCompareHeader;
class TComparisonPrinter;
class TDiffView;
class TFindDialog;
class TKELFileOpenHistory;
class TKELStatusBar;
class TMeasuringCanvas;
class TSupportContact;
class TTextArea;

// The main window: header with tool bar and the pair's names, dates and sizes, the text area with
// its scroll bars, the status bar, and the File, View, Navigation and Help menus. Opening a pair
// is the compare workflow's, and the window records it in OpenHistory; what is shown of a
// comparison, and how the user moves through it, is the viewer's (View()). The window itself only
// lays out, shows and delegates.
class Tform_diffmain : public TKELForm, public TCompareView {
    Q_OBJECT
    // First, so that Diff (below) can pump through it.
    TQtEventLoop FLoop;

public:
    explicit Tform_diffmain(QWidget* parent = nullptr);
    ~Tform_diffmain() override;

    // The comparison component, the recent-files history and the workflow that joins them.
    TKELFileDiff Diff;
    TKELFileOpenHistory* OpenHistory = nullptr;
    TCompareWorkflow& Workflow() { return *FWorkflow; }
    // Opens the pair and records it in the history: at the top once it opened, dropped when a file
    // has gone. True when it opened.
    bool OpenPair(const QString& name1, const QString& name2);

    TViewSettings ViewSettings;
    // The two pictures of a picture comparison; empty otherwise.
    TPictures Pictures;
    // The comparison on screen: rows, cursor, scroll bars, keys, find and the view choices.
    TDiffView& View() { return *FView; }
    const TDiffView& View() const { return *FView; }
    const QString& HelpFile() const { return FHelpFile; }

    // The stored options: read when the window is first shown, written when it closes and after
    // the options dialog's OK. Set to the settings store; tests may replace them.
    std::function<void()> OnLoadSettings;
    std::function<void()> OnSaveSettings;
    // Hooks for the parts that attach to the window from outside; each does nothing while unset.
    std::function<void()> OnShowStartupWizard;
    // Gets the two names and the mode from the user; false when cancelled.
    std::function<bool(QString&, QString&, TDiffMode&)> OnShowOpenFilesDialog;
    // Opens a local file in its default application.
    std::function<bool(const QUrl&)> UrlOpener;

    // The names, dates and sizes of the pair.
    const TCompareHeader& Header() const { return *FHeader; }

    // What a caller or test may see of the controls: the area the comparison is drawn in (it takes
    // the keys and the mouse), a scroll bar, and a status panel's text. The commands are QActions
    // named act_..., the menus are on menuBar().
    QWidget* TextArea() const;
    QScrollBar* ScrollBar(Qt::Orientation orientation) const;
    QString StatusText(int panel) const;
    const THelpActions& HelpActions() const { return FHelpActions; }

    // What printing needs of the window: the rows of the current view, the printer settings and
    // the header as the labels show it.
    TPrintJob PrintJob();
    TComparisonPrinter& Printer() { return *FPrinter; }
    // The file-name labels' clicks.
    void lab_file_1Click();
    void lab_file_2Click();

    // TCompareView.
    void ShowOpeningStatus(const QString& text) override;
    void ShowProgressStatus(const QString& text) override;
    void SetSimpleStatus(const QString& text) override;
    void PumpMessages() override;
    void SetFileSeparator(const QString& separator) override;
    void SetDates(const QString& date1, const QString& separator, const QString& date2) override;
    void SetSizes(const QString& size1, const QString& separator, const QString& size2) override;
    void EnableRefresh(bool enabled) override;
    void LayoutHeader() override;
    void ClearTextArea() override;
    void RedrawView(int topRow) override;
    void UpdateCommandStates() override;
    bool LoadPictures(const QString& path1, const QString& path2) override;
    void ShowComparisonResult() override;
    void GoToFirstDifference() override;
    const TViewSettings& Settings() const override { return ViewSettings; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormAfterShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Command handlers.
    void act_file_openExecute();
    void act_refreshExecute();
    void act_clear_historyExecute();
    void act_exitExecute();
    void act_optionsExecute();
    void act_printExecute();
    void act_print_previewExecute();
    void act_findExecute();
    // Places every control for the current client size.
    void LayoutControls();

    // Controls, named as the rest of the program knows them (their object names).
    QWidget* panel_top = nullptr;
    QToolBar* tool_bar = nullptr;
    QWidget* panel_bottom = nullptr;
    QWidget* panel_bottom_right = nullptr;
    QScrollBar* sb_v = nullptr;
    QScrollBar* sb_h = nullptr;
    TKELStatusBar* StatusBar = nullptr;
    TTextArea* text_area = nullptr;
    QMenu* menu_file = nullptr;
    QMenu* menu_view = nullptr;
    QMenu* menu_compare = nullptr;
    QMenu* menu_navigation = nullptr;
    QMenu* menu_tools = nullptr;
    QMenu* menu_help = nullptr;

    QAction* act_file_open = nullptr;
    QAction* act_refresh = nullptr;
    QAction* act_print = nullptr;
    QAction* act_print_preview = nullptr;
    QAction* act_clear_history = nullptr;
    QAction* act_exit = nullptr;
    QAction* act_options = nullptr;
    QAction* act_feedback = nullptr;
    QAction* act_prev_diff = nullptr;
    QAction* act_next_diff = nullptr;
    QAction* act_find = nullptr;
    QAction* act_find_next = nullptr;
    // The view commands, in menu order (see ViewCommands()).
    std::array<QAction*, 9> ViewActions{};
    QAction* ViewAction(TViewCommandId id) const {
        return ViewActions.at(static_cast<std::size_t>(id));
    }
    TFindDialog* FindDialog = nullptr;
    QAction* act_clear_history_divider = nullptr;
    QAction* tool_bar_open_divider = nullptr;

    void StartUp();
    void CreateCommands();
    void CreateMenus();
    void CreatePanels();
    void CreateViewCommands();
    void CreateNavigationCommands();
    void CreateCompareCommands();
    void CreateCompareMenu();
    void IgnoreCommandExecute(bool TCompareOptions::*field, bool checked);
    // The Compare menu's checked states from the comparison component's options.
    void ShowIgnoreChoices();
    void ConnectView();
    void ConnectTextArea();
    void ApplyScrollBars();
    void ApplyCommandStates(const TCommandStates& states);
    void ApplyViewChoices();
    void ShowCursorStatus();
    void TextAreaResized();
    void PaintPictures(TCanvas& canvas);
    int TextAreaTop() const;
    void OpenFileOfLabel(const QString& name);
    void RestoreStatusPanels();

    // The labels the command line gave its pair (--label), shown in the header instead of the
    // paths while that pair stays open; any other pair shows its own names.
    struct TPairLabels {
        QString Name1, Name2, Label1, Label2;
    };
    TPairLabels FLabels;
    // What the header shows for file 1 or 2: its label, or else its name.
    QString ShownName(int file) const;

    std::vector<std::pair<QAction*, bool TCompareOptions::*>> FIgnoreActions;
    std::unique_ptr<TMeasuringCanvas> FMeasure;
    std::unique_ptr<TComparisonPrinter> FPrinter;
    std::unique_ptr<TDiffView> FView;
    std::unique_ptr<TCompareWorkflow> FWorkflow;
    TSupportContact* FContact = nullptr;
    TCompareHeader* FHeader = nullptr;
    THelpActions FHelpActions;
    QString FHelpFile;
    bool FProgressShown = false;
    int FWheelRemainder = 0; // eighths of a degree not yet scrolled
};
