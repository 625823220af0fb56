/*
 * The main comparison window. The constructor builds the engine's views and the workflow, the
 * commands, panels, menus and the recent-files history. FormCreate reveals the actions hidden in
 * the design, FormShow loads the settings, and FormAfterShow runs StartUp, which acts on the
 * command line. Every opening goes through OpenPair to the workflow and then to the history,
 * except a click on a history entry, which the history handles through OnOpen. Layout is driven by
 * resizes of the central widget, which an event filter passes to LayoutControls.
 */
#include "Tform_diffmain.h"

#include "BusyState.h"
#include "Colour.h"
#include "FolderWiring.h"
#include "HelpContexts.h"
#include "LayoutHeader.h"
#include "ReportErrors.h"
#include "ScreenScale.h"
#include "SettingsStore.h"
#include "StandardDialogs.h"
#include "TClickLabel.h"
#include "TCompareHeader.h"
#include "TComparisonPrinter.h"
#include "TDiffView.h"
#include "TFindDialog.h"
#include "THelpActions.h"
#include "THelpSystem.h"
#include "TKELFileOpenHistory.h"
#include "TKELStatusBar.h"
#include "TPairEntry.h"
#include "TProgramStart.h"
#include "TQPainterCanvas.h"
#include "TSupportContact.h"
#include "TTextArea.h"
#include "TVersionInfo.h"
#include "Tform_diffopt.h"
#include "ToolBarIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Design sizes at 96 pixels per inch.
constexpr int PanelTopHeight = 97;
constexpr int ToolBarHeight = 29;
constexpr int PanelBottomHeight = 35;
constexpr int ScrollBarSize = 16;
constexpr int StatusPanel0Width = 100;
constexpr int StatusPanel1Width = 50;

// Converts a design size at 96 pixels per inch to screen pixels; every fixed size in the layout
// goes through it.
int s(int pixels) {
    return ScaleForScreen(pixels);
}

// The hint serves both as status tip and as tooltip. An empty key sequence leaves the action
// without a short-cut.
QAction* MakeCommand(QObject* parent, const char* name, const QString& caption, const QString& hint,
                     const QKeySequence& shortCut = {}) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    action->setToolTip(hint);
    if (!shortCut.isEmpty())
        action->setShortcut(shortCut);
    return action;
}

} // namespace

// FView is built from Diff, ViewSettings and *FMeasure, and FWorkflow from this window and Diff,
// so those must be initialised before them.
Tform_diffmain::Tform_diffmain(QWidget* parent)
    : TKELForm(QStringLiteral("form_diffmain"), parent), Diff("Diff"),
      FMeasure(std::make_unique<TMeasuringCanvas>(QFont())),
      FView(std::make_unique<TDiffView>(Diff, ViewSettings, *FMeasure)),
      FWorkflow(std::make_unique<TCompareWorkflow>(*this, Diff)) {
    // The engine calls this on every search step; FLoop lets Qt run only after its interval has
    // passed, so progress and Escape still get through.
    Diff.OnPump = [this] { FLoop.ProcessMessages(); };
    setWindowTitle(ProductWord());
    CompanyName = CompanyWord();
    PackageName = ProductWord();
    SaveFormDetails = TSaveFormDetails::sfBoth;
    // The designed bounds, used when nothing is stored.
    setGeometry(324, 116, 640, 400);

    // OpenFileOfLabel calls this; replacing it changes how a clicked file name is opened.
    UrlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // These run from FormShow, FormClose and act_optionsExecute, each time under ReportErrors.
    OnLoadSettings = [this] { ::LoadSettings(View().Choices(), Diff, ViewSettings); };
    OnSaveSettings = [this] { ::SaveSettings(View().Choices(), Diff, ViewSettings); };
    FContact = new TSupportContact(this);
    // CreatePanels and CreateMenus place the actions that these calls make, so the commands must
    // be created first.
    CreateCommands();
    CreateViewCommands();
    CreateNavigationCommands();
    CreateCompareCommands();
    CreatePanels();
    CreateMenus();
    ConnectView();
    ConnectTextArea();

    // The history is set up after the menus, because it inserts its items into menu_file before
    // act_exit. At most 20 entries are kept.
    OpenHistory = new TKELFileOpenHistory(this);
    OpenHistory->CompanyName = CompanyWord();
    OpenHistory->PackageName = ProductWord();
    OpenHistory->SetMaxHistorySize(20);
    OpenHistory->SetShowOnMenu(menu_file);
    OpenHistory->SetAssociatedMenuItem(act_exit);
    OpenHistory->AddBeforeAssociatedItem = true;
    // The stored entry is decoded back into two names, and the workflow's answer tells the history
    // whether to keep the entry at the top, drop it, or leave it as it was.
    OpenHistory->OnOpen = [this](TKELFileOpenHistory&, const QString& entry,
                                 TFileOpenAnswer& answer) {
        const TFilePair pair = EntryPair(entry);
        answer = FWorkflow->OpenPair(pair.First, pair.Second);
    };
    OpenHistory->LoadHistory();
    ConnectFolderComparison(*this);

    CreateForm();
}

Tform_diffmain::~Tform_diffmain() {
    // The history's menu items and the contact go with the window's children; the workflow holds
    // references into this window and goes first. The text area's handlers call into the view,
    // which goes before the widgets do.
    FWorkflow.reset();
    text_area->OnPaint = nullptr;
    text_area->OnResize = nullptr;
}

// addActions puts every action on the window itself, so their short-cuts work even when no menu or
// tool bar holds them visibly.
void Tform_diffmain::CreateCommands() {
    act_file_open = MakeCommand(this, "act_file_open", QStringLiteral("Open Files"),
                                QStringLiteral("Open files"), QKeySequence(Qt::CTRL | Qt::Key_O));
    act_file_open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    // Hidden in the design; the window shows it once it is created.
    act_file_open->setVisible(false);
    act_refresh = MakeCommand(this, "act_refresh", QStringLiteral("Refresh"),
                              QStringLiteral("Refresh"), QKeySequence(Qt::Key_F5));
    act_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // Refresh stays disabled until a pair is open; UpdateCommandStates and EnableRefresh switch it
    // on.
    act_refresh->setEnabled(false);
    act_print = MakeCommand(this, "act_print", QStringLiteral("Print"), QStringLiteral("Print"));
    act_print->setIcon(PrintIcon());
    act_print->setEnabled(false);
    // No short-cut: Ctrl+P is Previous Difference.
    act_print_preview = MakeCommand(this, "act_print_preview", QStringLiteral("Print Preview"),
                                    QStringLiteral("Print preview"));
    act_print_preview->setIcon(QIcon::fromTheme(QStringLiteral("document-print-preview")));
    act_print_preview->setEnabled(false);
    FPrinter = std::make_unique<TComparisonPrinter>(this);
    act_clear_history =
        MakeCommand(this, "act_clear_history", QStringLiteral("Clear Files Opened History"),
                    QStringLiteral("Clear files opened history"));
    act_clear_history->setVisible(false);
    // The history takes act_exit as its anchor, so this action must exist before the constructor
    // configures the history.
    act_exit = MakeCommand(this, "act_exit", QStringLiteral("Exit"), QStringLiteral("Exit"));
    act_options =
        MakeCommand(this, "act_options", QStringLiteral("Options"), QStringLiteral("Options"));
    act_feedback = FContact->CreateFeedbackAction(this);
    act_feedback->setVisible(false);
    FHelpActions = CreateHelpActions(this);
    // Hidden in the design; the window shows them once it is created.
    for (QAction* action :
         {FHelpActions.act_tutorial, FHelpActions.act_whats_new, FHelpActions.act_command_line})
        action->setVisible(false);

    // A handler that fails (a settings file that cannot be written) tells the user and the
    // window carries on.
    const auto guarded = [this](void (Tform_diffmain::*handler)()) {
        // Each member handler is wrapped in a lambda that runs it under ReportErrors. Exit and
        // Options are connected directly; the options handler reports its own settings errors.
        return [this, handler] { ReportErrors([this, handler] { (this->*handler)(); }); };
    };
    connect(act_file_open, &QAction::triggered, this,
            guarded(&Tform_diffmain::act_file_openExecute));
    connect(act_refresh, &QAction::triggered, this, guarded(&Tform_diffmain::act_refreshExecute));
    connect(act_clear_history, &QAction::triggered, this,
            guarded(&Tform_diffmain::act_clear_historyExecute));
    connect(act_exit, &QAction::triggered, this, &Tform_diffmain::act_exitExecute);
    connect(act_options, &QAction::triggered, this, &Tform_diffmain::act_optionsExecute);
    connect(act_print, &QAction::triggered, this, guarded(&Tform_diffmain::act_printExecute));
    connect(act_print_preview, &QAction::triggered, this,
            guarded(&Tform_diffmain::act_print_previewExecute));
    addActions({act_file_open, act_refresh, act_print, act_print_preview, act_clear_history,
                act_exit, act_options});
}

void Tform_diffmain::CreateMenus() {
    menu_file = menuBar()->addMenu(QStringLiteral("&File"));
    menu_file->setObjectName(QStringLiteral("menu_file"));
    menu_file->addAction(act_file_open);
    menu_file->addAction(act_refresh);
    menu_file->addSeparator();
    menu_file->addAction(act_print);
    menu_file->addAction(act_print_preview);
    // The divider is hidden along with act_clear_history and shown with it in FormCreate.
    act_clear_history_divider = menu_file->addSeparator();
    act_clear_history_divider->setVisible(false);
    menu_file->addAction(act_clear_history);
    menu_file->addSeparator();
    // The recent-files entries go here, above a separator before Exit.
    menu_file->addAction(act_exit);

    menu_view = menuBar()->addMenu(QStringLiteral("&View"));
    menu_view->setObjectName(QStringLiteral("menu_view"));
    // Because group starts at 0, the first command gets a separator only if its group is not 0. A
    // separator also goes between groups.
    int group = 0;
    for (const TViewCommandInfo& info : ViewCommands()) {
        if (info.Group != group)
            menu_view->addSeparator();
        group = info.Group;
        menu_view->addAction(ViewAction(info.Id));
    }
    CreateCompareMenu();

    menu_navigation = menuBar()->addMenu(QStringLiteral("&Navigation"));
    menu_navigation->setObjectName(QStringLiteral("menu_navigation"));
    menu_navigation->addAction(act_prev_diff);
    menu_navigation->addAction(act_next_diff);
    menu_navigation->addSeparator();
    menu_navigation->addAction(act_find);
    menu_navigation->addAction(act_find_next);

    menu_tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    menu_tools->setObjectName(QStringLiteral("menu_tools"));
    menu_tools->addAction(act_options);

    menu_help = menuBar()->addMenu(QStringLiteral("&Help"));
    menu_help->setObjectName(QStringLiteral("menu_help"));
    menu_help->addAction(FHelpActions.act_help);
    menu_help->addAction(FHelpActions.act_help_topics);
    menu_help->addAction(FHelpActions.act_tutorial);
    menu_help->addAction(FHelpActions.act_whats_new);
    menu_help->addAction(FHelpActions.act_command_line);
    menu_help->addSeparator();
    menu_help->addAction(act_feedback);
}

void Tform_diffmain::CreatePanels() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->installEventFilter(this);

    panel_top = new QWidget(client);
    panel_top->setObjectName(QStringLiteral("panel_top"));
    panel_top->setAutoFillBackground(true);
    tool_bar = new QToolBar(panel_top);
    tool_bar->setObjectName(QStringLiteral("tool_bar"));
    tool_bar->setMovable(false);
    tool_bar->setIconSize(QSize(s(20), s(20)));
    tool_bar->addAction(act_file_open);
    tool_bar_open_divider = tool_bar->addSeparator();
    tool_bar_open_divider->setVisible(false);
    tool_bar->addAction(act_refresh);
    tool_bar->addSeparator();
    tool_bar->addAction(act_print);
    // Starting at -1 makes the first view command always get a separator after Print.
    int group = -1;
    for (const TViewCommandInfo& info : ViewCommands()) {
        if (info.Group != group)
            tool_bar->addSeparator();
        group = info.Group;
        QAction* action = ViewAction(info.Id);
        tool_bar->addAction(action);
        // The first four characters of the command's name are dropped, so a name starting with
        // "act_" gives "but_" plus the rest.
        tool_bar->widgetForAction(action)->setObjectName(QStringLiteral("but_") +
                                                         QString::fromLatin1(info.Name).mid(4));
    }
    tool_bar->addSeparator();
    tool_bar->addAction(act_next_diff);
    tool_bar->addAction(act_prev_diff);
    tool_bar->addSeparator();
    tool_bar->addAction(act_find);
    tool_bar->widgetForAction(act_next_diff)->setObjectName(QStringLiteral("but_next_diff"));
    tool_bar->widgetForAction(act_prev_diff)->setObjectName(QStringLiteral("but_prev_diff"));
    tool_bar->widgetForAction(act_find)->setObjectName(QStringLiteral("but_find"));
    tool_bar->addSeparator();
    tool_bar->addAction(FHelpActions.act_help);
    tool_bar->widgetForAction(act_file_open)->setObjectName(QStringLiteral("but_open"));
    tool_bar->widgetForAction(act_refresh)->setObjectName(QStringLiteral("but_refresh"));
    tool_bar->widgetForAction(act_print)->setObjectName(QStringLiteral("but_print"));
    FHeader = new TCompareHeader(panel_top);
    // File 1 opens the first file's label; any other number opens the second.
    connect(FHeader, &TCompareHeader::FileClicked, this,
            [this](int file) { file == 1 ? lab_file_1Click() : lab_file_2Click(); });
    // The header covers the whole top panel, tool-bar strip included, so the tool bar is raised to
    // stay visible and clickable.
    tool_bar->raise();

    text_area = new TTextArea(client);
    sb_v = new QScrollBar(Qt::Vertical, client);
    sb_v->setObjectName(QStringLiteral("sb_v"));
    sb_v->setEnabled(false);
    sb_v->setRange(0, 0);
    sb_v->setFocusPolicy(Qt::NoFocus);

    panel_bottom = new QWidget(client);
    panel_bottom->setObjectName(QStringLiteral("panel_bottom"));
    sb_h = new QScrollBar(Qt::Horizontal, panel_bottom);
    sb_h->setObjectName(QStringLiteral("sb_h"));
    sb_h->setEnabled(false);
    sb_h->setRange(0, 0);
    sb_h->setFocusPolicy(Qt::NoFocus);
    panel_bottom_right = new QWidget(panel_bottom);
    panel_bottom_right->setObjectName(QStringLiteral("panel_bottom_right"));
    panel_bottom_right->setAutoFillBackground(true);
    // Panel 1 is the last panel, so it stretches to the bar's right edge whatever width it is
    // given.
    StatusBar = new TKELStatusBar(2, panel_bottom);
    StatusBar->SetPanelWidth(0, s(StatusPanel0Width));
    StatusBar->SetPanelWidth(1, s(StatusPanel1Width));
    text_area->setFocus();
}

// The filter reacts only to resizes of the central widget and always passes the event on.
bool Tform_diffmain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        LayoutControls();
    return TKELForm::eventFilter(watched, event);
}

// Example at a scale of one: a 640x400 client gives a top panel 97 high and a bottom panel at y
// 365, 35 high. Inside the bottom panel, sb_h is 624 by 16 and the status bar is 19 high below it.
// The text area is 268 high and 624 wide, or 640 wide when pictures are shown.
void Tform_diffmain::LayoutControls() {
    const QWidget* client = centralWidget();
    if (client == nullptr)
        return;
    const int width = client->width();
    const int height = client->height();
    const int topHeight = s(PanelTopHeight);
    const int bottomHeight = s(PanelBottomHeight);
    const int bar = s(ScrollBarSize);

    panel_top->setGeometry(0, 0, width, topHeight);
    tool_bar->setGeometry(0, 0, width, s(ToolBarHeight));
    panel_bottom->setGeometry(0, height - bottomHeight, width, bottomHeight);
    sb_h->setGeometry(0, 0, std::max(0, width - bar), bar);
    panel_bottom_right->setGeometry(width - bar, 0, bar, bar);
    StatusBar->setGeometry(0, bar, width, bottomHeight - bar);

    const int areaHeight = std::max(0, height - topHeight - bottomHeight);
    sb_v->setGeometry(width - bar, topHeight, bar, areaHeight);
    // With pictures shown there is nothing to scroll vertically, so the bar is hidden and the text
    // area takes its width.
    sb_v->setVisible(!Pictures.Shown());
    // The text area's resize handler tells the view.
    const int areaWidth = Pictures.Shown() ? width : width - bar;
    text_area->setGeometry(0, topHeight, std::max(0, areaWidth), areaHeight);

    FHeader->setGeometry(0, 0, width, topHeight);
    FHeader->LayoutCaptions();
    LayoutHeader();
}

// With no pair open, the header keeps whatever it showed. Otherwise it gets the shown names, the
// real names and the ignore note, and lays out its values from the view kind, widths, screen
// resolution and the two difference colours.
void Tform_diffmain::LayoutHeader() {
    if (!Workflow().HasPair())
        return;
    FHeader->SetNames(ShownName(1), ShownName(2), Workflow().FileName1(), Workflow().FileName2());
    FHeader->SetIgnoring(QString::fromStdString(Diff.ResultNote()));
    THeaderInput input;
    input.View = View().Choices().View();
    input.PanelTopWidth = panel_top->width();
    input.ScrollBarWidth = sb_v->width();
    input.ScreenDotsPerInch = logicalDpiY();
    input.BackgroundColour1 = ViewSettings.BackgroundColour1;
    input.BackgroundColour2 = ViewSettings.BackgroundColour2;
    FHeader->LayoutValues(input, palette());
}

// repaint instead of update, so the cleared area shows at once even while the program is still
// busy.
void Tform_diffmain::ClearTextArea() {
    FHeader->SetIgnoring(QString());
    View().SetPairOpened(false);
    text_area->SetBackground(ResolveColour(ViewSettings.BackgroundColour));
    text_area->repaint();
}

// With pictures shown, the view draws nothing: the header is laid out again and the area is
// repainted. Otherwise the view redraws from the given top row, clamped at 0, and the cursor
// status is refreshed.
void Tform_diffmain::RedrawView(int topRow) {
    View().SetPairOpened(Workflow().HasPair());
    if (Pictures.Shown()) {
        LayoutHeader();
        text_area->update();
        UpdateCommandStates();
        return;
    }
    text_area->SetBackground(ResolveColour(ViewSettings.BackgroundColour));
    View().RedrawView(std::max(topRow, 0));
    ShowCursorStatus();
}

void Tform_diffmain::UpdateCommandStates() {
    act_refresh->setEnabled(Workflow().HasPair());
    View().UpdateCommandStates();
}

// The view is told whether pictures took over, and the layout is redone at once so that the scroll
// bar disappears or returns.
bool Tform_diffmain::LoadPictures(const QString& path1, const QString& path2) {
    const bool taken = Pictures.LoadPictures(path1, path2, ViewSettings);
    View().SetPictureShown(taken);
    // Pictures take the whole width: there is nothing to scroll.
    LayoutControls();
    return taken;
}

void Tform_diffmain::ShowComparisonResult() {
    View().SetPairOpened(Workflow().HasPair());
    text_area->SetBackground(ResolveColour(ViewSettings.BackgroundColour));
    View().ShowComparisonResult();
}

void Tform_diffmain::GoToFirstDifference() {
    View().GoToFirstDifference();
}

// Panel 0 shrinks to zero width, so it is not drawn, and panel 1, being the last panel, takes the
// whole bar for the progress text. FProgressShown lets RestoreStatusPanels undo this.
void Tform_diffmain::ShowOpeningStatus(const QString& text) {
    StatusBar->SetPanelWidth(0, 0);
    StatusBar->SetPanelWidth(1, s(StatusPanel0Width));
    StatusBar->SetPanelText(1, text);
    FProgressShown = true;
}

void Tform_diffmain::ShowProgressStatus(const QString& text) {
    StatusBar->SetPanelText(1, text);
    FProgressShown = true;
}

// While busy, the cursor status is not refreshed over the progress display.
void Tform_diffmain::SetSimpleStatus(const QString& text) {
    StatusBar->SetSimpleText(text);
    if (IsBusy())
        return;
    ShowCursorStatus();
}

// Once an opening is over, the progress text must not linger in the status bar.
void Tform_diffmain::RestoreStatusPanels() {
    // Runs only once after any progress display. It restores the design widths and clears both
    // texts.
    if (!FProgressShown)
        return;
    FProgressShown = false;
    StatusBar->SetPanelWidth(0, s(StatusPanel0Width));
    StatusBar->SetPanelWidth(1, s(StatusPanel1Width));
    StatusBar->SetPanelText(0, QString());
    StatusBar->SetPanelText(1, QString());
}

// Unlike Diff.OnPump, this pumps regardless of the interval.
void Tform_diffmain::PumpMessages() {
    FLoop.ProcessMessagesNow();
}

void Tform_diffmain::SetFileSeparator(const QString& separator) {
    FHeader->SetFileSeparator(separator);
}

void Tform_diffmain::SetDates(const QString& date1, const QString& separator,
                              const QString& date2) {
    FHeader->SetDates(date1, separator, date2);
}

void Tform_diffmain::SetSizes(const QString& size1, const QString& separator,
                              const QString& size2) {
    FHeader->SetSizes(size1, separator, size2);
}

void Tform_diffmain::EnableRefresh(bool enabled) {
    act_refresh->setEnabled(enabled);
}

// The mode choice starts at automatic. The help file comes from the help system if one exists,
// otherwise the default one is used. The actions and dividers hidden in the design become visible
// here.
void Tform_diffmain::FormCreate() {
    Workflow().SetDiffModeChoice(TDiffMode::dmAuto);
    QApplication::setApplicationDisplayName(ProductWord());
    const THelpSystem* help = THelpSystem::Instance();
    FHelpFile = help != nullptr ? help->HelpFile() : DefaultHelpFile();
    InstallHelpKey(this, HelpContext::MainWindow);
    act_file_open->setVisible(true);
    for (QAction* action :
         {FHelpActions.act_tutorial, FHelpActions.act_whats_new, FHelpActions.act_command_line})
        action->setVisible(true);
    act_clear_history->setVisible(true);
    act_clear_history_divider->setVisible(true);
    act_feedback->setVisible(true);
    tool_bar_open_divider->setVisible(true);
    tool_bar->update();
}

// Settings are loaded before the view choices, ignore choices and background are applied, because
// all three read ViewSettings.
void Tform_diffmain::FormShow() {
    FContact->InstallShortCutHandler();
    // A settings file that cannot be read is reported; the window carries on with what it holds.
    if (OnLoadSettings)
        ReportErrors(OnLoadSettings);
    ApplyViewChoices();
    ShowIgnoreChoices();
    text_area->SetBackground(ResolveColour(ViewSettings.BackgroundColour));
    UpdateCommandStates();
}

void Tform_diffmain::FormAfterShow() {
    ReportErrors([this] { StartUp(); });
}

// StartUp picks one of three cases from the command line. With two names the pair opens at once
// and its labels are remembered. With no names the start-up wizard is shown, if one is set. With
// one name the open-files dialog starts with it, and the dialog's chosen mode is kept only when
// the dialog is accepted.
void Tform_diffmain::StartUp() {
    if (FirstRun())
        showMaximized();
    if (IsBetaVersion())
        ShowWarning(TProgramStart::BetaWarning());
    // A new user or a new version is greeted with the help, once.
    GreetUserWithHelp();

    const TProgramStart::TRequest request =
        TProgramStart::ReadCommandLine(Workflow().DiffModeChoice());
    Workflow().SetDiffModeChoice(request.Mode);
    if (!request.Name1.isEmpty() && !request.Name2.isEmpty()) {
        // FLabels is set before OpenPair, so OpenPair's check finds the workflow holding the same
        // names and keeps the labels.
        FLabels = {request.Name1, request.Name2, request.Label1, request.Label2};
        OpenPair(request.Name1, request.Name2);
        return;
    }
    if (request.Name1.isEmpty()) {
        if (OnShowStartupWizard)
            OnShowStartupWizard();
        return;
    }
    QString name1 = request.Name1;
    QString name2;
    TDiffMode mode = Workflow().DiffModeChoice();
    if (OnShowOpenFilesDialog && OnShowOpenFilesDialog(name1, name2, mode)) {
        Workflow().SetDiffModeChoice(mode);
        OpenPair(name1, name2);
    }
}

void Tform_diffmain::FormClose() {
    if (OnSaveSettings)
        ReportErrors(OnSaveSettings);
}

// The history is updated with the encoded pair and the workflow's answer, so a failed opening can
// drop or keep the entry. The labels are reset whenever the workflow now holds names other than
// the labelled pair.
bool Tform_diffmain::OpenPair(const QString& name1, const QString& name2) {
    const TFileOpenAnswer answer = FWorkflow->OpenPair(name1, name2);
    // Once another pair has taken its place, the command line's labels are done with, even if
    // their pair is opened again later.
    if (Workflow().FileName1() != FLabels.Name1 || Workflow().FileName2() != FLabels.Name2)
        FLabels = {};
    OpenHistory->Record(PairEntry(name1, name2), answer);
    return answer.Success;
}

void Tform_diffmain::keyPressEvent(QKeyEvent* event) {
    // Escape cancels only while a comparison runs; otherwise it is offered to the view like any
    // other key.
    if (event->key() == Qt::Key_Escape && Workflow().Comparing()) {
        Workflow().CancelComparison();
        return;
    }
    // Keys that reach the window from another control still move through the comparison.
    if (View().FormKeyDown(event->key(), event->modifiers().testFlag(Qt::ControlModifier)))
        return;
    TKELForm::keyPressEvent(event);
}

void Tform_diffmain::act_file_openExecute() {
    if (IsBusy() || !OnShowOpenFilesDialog)
        return;
    // Each File Open resets the mode to automatic before the dialog, which starts with the current
    // pair's names and the reset mode.
    Workflow().SetDiffModeChoice(TDiffMode::dmAuto);
    QString name1 = Workflow().FileName1();
    QString name2 = Workflow().FileName2();
    TDiffMode mode = Workflow().DiffModeChoice();
    if (!OnShowOpenFilesDialog(name1, name2, mode))
        return;
    Workflow().SetDiffModeChoice(mode);
    OpenPair(name1, name2);
}

void Tform_diffmain::act_refreshExecute() {
    // Refresh reopens the same two names, so the history moves their entry back to the top.
    if (IsBusy() || !Workflow().HasPair())
        return;
    OpenPair(Workflow().FileName1(), Workflow().FileName2());
}

void Tform_diffmain::act_clear_historyExecute() {
    if (IsBusy())
        return;
    // The second argument is the confirmation's default answer; false means the history is only
    // cleared when the user explicitly agrees.
    if (AskConfirmation(QStringLiteral("Do you want to clear the history of files opened ?"),
                        false))
        OpenHistory->ClearHistory();
}

// The new options are stored at once, so they survive even an ending that skips the close; the
// view then draws with them (the comparison options act on the next opening).
void Tform_diffmain::act_optionsExecute() {
    // The comparison options are captured before the dialog, so a change to what is ignored can be
    // detected afterwards.
    const TCompareOptions ignoredBefore = Diff.CompareOptions();
    if (IsBusy() || !ShowOptionsDialog(this, ViewSettings, Diff))
        return;
    if (OnSaveSettings)
        ReportErrors(OnSaveSettings);
    ShowIgnoreChoices();
    // What the comparison ignores changes its result: the pair is compared again at once.
    if (Diff.CompareOptions() != ignoredBefore && Workflow().HasPair()) {
        act_refreshExecute();
        return;
    }
    text_area->SetBackground(ResolveColour(ViewSettings.BackgroundColour));
    // The view redraws at its current top row and then keeps the cursor row on screen.
    RedrawView(View().State().FTopRow);
    View().KeepCursorInView();
}

TPrintJob Tform_diffmain::PrintJob() {
    TPrintJob job(View().Model(), ViewSettings);
    // The printout gets the header as currently shown, the window's palette and the screen
    // resolution, so the page matches what is on screen.
    job.Header = FHeader->Shown();
    job.Palette = palette();
    job.ScreenDotsPerInch = logicalDpiY();
    // Between pages the window repaints; the busy state keeps other commands away.
    job.ProcessMessages = [this] { FLoop.ProcessMessagesNow(); };
    return job;
}

void Tform_diffmain::act_printExecute() {
    // Printing needs a comparison result, not just an open pair.
    if (IsBusy() || !Diff.HasResult())
        return;
    FPrinter->Print(PrintJob());
}

void Tform_diffmain::act_print_previewExecute() {
    if (IsBusy() || !Diff.HasResult())
        return;
    FPrinter->Preview(PrintJob());
}

void Tform_diffmain::act_exitExecute() {
    close();
}

// A click always opens the real file, even when the header shows a label in its place.
void Tform_diffmain::lab_file_1Click() {
    OpenFileOfLabel(Workflow().FileName1());
}

void Tform_diffmain::lab_file_2Click() {
    OpenFileOfLabel(Workflow().FileName2());
}

// A label is shown only while the workflow holds exactly the labelled pair and that label is not
// empty. Example: started with labels a/x and b/x for old and new, the header shows a/x and b/x;
// once another pair opens, FLabels is cleared and the paths return.
QString Tform_diffmain::ShownName(int file) const {
    const QString& name = file == 1 ? FWorkflow->FileName1() : FWorkflow->FileName2();
    const QString& label = file == 1 ? FLabels.Label1 : FLabels.Label2;
    const bool labelledPair =
        FWorkflow->FileName1() == FLabels.Name1 && FWorkflow->FileName2() == FLabels.Name2;
    return labelledPair && !label.isEmpty() ? label : name;
}

// The file goes to the desktop as a local-file address, never through a shell command line, so no
// character of its name can be taken as a command.
void Tform_diffmain::OpenFileOfLabel(const QString& name) {
    // An empty name or a missing opener does nothing. A relative name is made absolute against the
    // current directory before it is turned into a file address.
    if (name.isEmpty() || !UrlOpener)
        return;
    UrlOpener(QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()));
}
