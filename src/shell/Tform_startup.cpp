/*
 * Runs a single-page start-up wizard on a TKELForm: a bold question, New and Recent radio buttons
 * above a list of recent pairs filled by a TKELFileOpenHistory, and a bottom panel of Back, Next,
 * Finish, Close and Help buttons that pc_wizardChange shows or hides for the current page. Next or
 * Finish either asks for a new pair through OnShowOpenFilesDialog or takes the selected list
 * entry, hands the pair to OnOpenPair, and closes through Finish with an OK result. An event
 * filter on the form and on each child created in the constructor turns Escape into
 * OnCancelComparison and Enter into a click of the visible default button. FPageTrail records the
 * visited pages so that Back can step back through them.
 */
#include "Tform_startup.h"

#include "GuardedClick.h"
#include "HelpContexts.h"
#include "ReportErrors.h"
#include "ScreenScale.h"
#include "TFileDropFilter.h"
#include "THelpSystem.h"
#include "TKELFileOpenHistory.h"
#include "TPairEntry.h"
#include "TVersionInfo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Design sizes at 96 pixels per inch.
constexpr int ClientWidth = 410;
constexpr int ClientHeight = 326;
constexpr int PanelBottomHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 8;
// The history list shows at most 20 pairs.
constexpr int HistorySize = 20;

int s(int pixels) {
    return ScaleForScreen(pixels);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        const QString& hint = QString()) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(s(left), s(ButtonTop), s(ButtonWidth), s(ButtonHeight));
    // Enter on a button that has the focus clicks that button, as in a dialog.
    button->setAutoDefault(true);
    // Tool tip and status tip are both set only when a hint is given; Finish, Close and Help get
    // neither.
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        button->setStatusTip(hint);
    }
    return button;
}

} // namespace

Tform_startup::Tform_startup(QWidget* parent) : TKELForm(QStringLiteral("form_startup"), parent) {
    // A dialog window with only the system menu, whoever owns it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SaveFormDetails = TSaveFormDetails::sfNone;
    HasMaximizeButton = false;
    DefaultCenterScreen = true;

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    panel_bottom = new QWidget(client);
    panel_bottom->setObjectName(QStringLiteral("panel_bottom"));
    // The panel takes the bottom 41 design pixels, starting at a design height of 326 - 41 = 285.
    panel_bottom->setGeometry(0, s(ClientHeight - PanelBottomHeight), s(ClientWidth),
                              s(PanelBottomHeight));
    pc_wizard = new QStackedWidget(client);
    pc_wizard->setObjectName(QStringLiteral("pc_wizard"));
    // The page stack fills exactly the area above the bottom panel.
    pc_wizard->setGeometry(0, 0, s(ClientWidth), s(ClientHeight - PanelBottomHeight));
    CreatePage();
    CreateButtons();
    // The connection is made only once the page and the buttons exist, because pc_wizardChange
    // uses the buttons.
    connect(pc_wizard, &QStackedWidget::currentChanged, this, [this] { pc_wizardChange(); });

    // Reads the main window's stored entries: the same settings key, never written from here.
    OpenHistory = new TKELFileOpenHistory(this);
    OpenHistory->SetMaxHistorySize(HistorySize);
    // The list must exist before the history is bound to it, so this follows CreatePage; loading
    // fills the list that FormShow counts.
    OpenHistory->SetShowInListBox(list_recent);
    OpenHistory->LoadHistory();

    // The form sees keys before its controls: Escape and Enter mean the same wherever the focus is.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter; a control created later would not see
    // the Escape and Enter handling.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    InstallHelpKey(this, HelpContext::Help);
    auto* drop = new TFileDropFilter(this, 2);
    drop->OnDropFiles = [this](const QStringList& names) { FilesDropped(names); };

    resize(s(ClientWidth), s(ClientHeight));
    CreateForm();
    setFixedSize(s(ClientWidth), s(ClientHeight));
}

Tform_startup::~Tform_startup() = default;

void Tform_startup::CreatePage() {
    tab_open = new QWidget(pc_wizard);
    tab_open->setObjectName(QStringLiteral("tab_open"));
    pc_wizard->addWidget(tab_open);

    lab_caption = new QLabel(Question(), tab_open);
    lab_caption->setObjectName(QStringLiteral("lab_caption"));
    QFont bold = lab_caption->font();
    bold.setBold(true);
    lab_caption->setFont(bold);
    lab_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The caption spans the full width so the centred alignment centres it on the window; its
    // height comes from the bold font.
    lab_caption->setGeometry(0, s(4), s(ClientWidth), lab_caption->sizeHint().height());

    rb_new = new QRadioButton(QStringLiteral("New &diff"), tab_open);
    rb_new->setObjectName(QStringLiteral("rb_new"));
    rb_new->move(s(24), s(24));
    rb_new->resize(rb_new->sizeHint());
    rb_new->setChecked(true);
    rb_recent = new QRadioButton(QStringLiteral("Open a &recent diff"), tab_open);
    rb_recent->setObjectName(QStringLiteral("rb_recent"));
    rb_recent->move(s(24), s(56));
    rb_recent->resize(rb_recent->sizeHint());

    list_recent = new QListWidget(tab_open);
    list_recent->setObjectName(QStringLiteral("list_recent"));
    list_recent->setGeometry(s(8), s(80), s(385), s(185));
    list_recent->setSelectionMode(QAbstractItemView::SingleSelection);
    list_recent->setAccessibleName(QStringLiteral("Recent diffs"));
    // A double-click selects the item and checks Recent before clicking the default button, so
    // Next opens exactly that entry; with no visible default button nothing happens.
    connect(list_recent, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_recent->setCurrentItem(item);
        rb_recent->setChecked(true);
        if (QPushButton* button = DefaultButton())
            button->click();
    });

    but_help_tutorial = MakeButton(tab_open, "but_help_tutorial",
                                   QStringLiteral("I want more help with a &Tutorial"), 208);
    // Its right edge stays where it was designed; a wider font widens it to the left.
    const int tutorialWidth = std::max(s(187), but_help_tutorial->sizeHint().width());
    but_help_tutorial->setGeometry(s(208 + 187) - tutorialWidth, s(24), tutorialWidth,
                                   s(ButtonHeight));
    ConnectGuardedClick(but_help_tutorial, [this] { but_help_tutorialClick(); });
}

void Tform_startup::CreateButtons() {
    but_back = MakeButton(panel_bottom, "but_back", QStringLiteral("< &Back"), 86,
                          QStringLiteral("Back to last screen"));
    but_next = MakeButton(panel_bottom, "but_next", QStringLiteral("&Next >"), 166,
                          QStringLiteral("Next screen"));
    // Finish sits where Next sits and runs the same handler; pc_wizardChange decides which of the
    // two is visible.
    but_start = MakeButton(panel_bottom, "but_start", QStringLiteral("&Finish"), 166);
    but_close = MakeButton(panel_bottom, "but_close", QStringLiteral("&Close"), 246);
    but_help = MakeButton(panel_bottom, "but_help", QStringLiteral("&Help"), 326);
    ConnectGuardedClick(but_back, [this] { but_backClick(); });
    ConnectGuardedClick(but_next, [this] { but_nextClick(); });
    ConnectGuardedClick(but_start, [this] { but_nextClick(); });
    ConnectGuardedClick(but_close, [this] { but_closeClick(); });
    ConnectGuardedClick(but_help, [this] { but_helpClick(); });
}

void Tform_startup::FormShow() {
    // Every show starts again from the first page with a one-page trail.
    ResetWizard();
    // With no recent pairs, Recent is disabled and New is chosen, so Next goes straight to the
    // open-files dialog.
    if (list_recent->count() == 0) {
        rb_recent->setEnabled(false);
        rb_new->setChecked(true);
        rb_new->setFocus();
        return;
    }
    rb_recent->setEnabled(true);
    rb_recent->setChecked(true);
    // In single-selection mode, setting the current row also selects it, which RecentComparison
    // requires, so Next works at once.
    list_recent->setCurrentRow(0);
    list_recent->setFocus();
}

void Tform_startup::ResetWizard() {
    FPageTrail.clear();
    FPageTrail.append(0);
    ActivatePage(0);
}

void Tform_startup::ActivatePage(int index) {
    // Setting the index the stack already has emits no signal, so the step is then run by hand;
    // either way pc_wizardChange runs once.
    const bool changes = pc_wizard->currentIndex() != index;
    pc_wizard->setCurrentIndex(index);
    // Changing the page runs the step through the page control's signal.
    if (!changes)
        pc_wizardChange();
}

void Tform_startup::pc_wizardChange() {
    // All three page buttons are hidden first and only those of the current page are shown again;
    // page 0 shows only Next.
    but_start->hide();
    but_next->hide();
    but_back->hide();
    if (pc_wizard->currentIndex() == 0) {
        setWindowTitle(ProductWord());
        but_next->show();
    }
}

QPushButton* Tform_startup::DefaultButton() const {
    // Finish wins when both are visible; nullptr when neither is, and callers then do nothing.
    if (!but_start->isHidden())
        return but_start;
    if (!but_next->isHidden())
        return but_next;
    return nullptr;
}

void Tform_startup::but_nextClick() {
    // Only the first page has choices; a click on any other page does nothing.
    if (pc_wizard->currentIndex() != 0)
        return;
    if (rb_new->isChecked())
        NewComparison();
    else if (rb_recent->isChecked())
        RecentComparison();
}

void Tform_startup::NewComparison() {
    QString name1;
    QString name2;
    // With no callback set, or when the user cancels the dialog, the wizard simply stays up.
    if (!OnShowOpenFilesDialog || !OnShowOpenFilesDialog(name1, name2))
        return;
    OpenNewPair(name1, name2);
}

void Tform_startup::FilesDropped(const QStringList& names) {
    if (names.isEmpty())
        return;
    QString name1 = names.at(0);
    QString name2 = names.size() > 1 ? names.at(1) : QString();
    // Two or more names open straight away as a pair, any beyond two ignored; one name opens the
    // dialog with it as the first file and the second empty, and a cancel there stops.
    if (names.size() == 1 && (!OnShowOpenFilesDialog || !OnShowOpenFilesDialog(name1, name2)))
        return;
    OpenNewPair(name1, name2);
}

void Tform_startup::OpenNewPair(const QString& name1, const QString& name2) {
    // Whatever the comparison's outcome, the main window now shows it or has said why not.
    if (OnOpenPair)
        ReportErrors([&] { OnOpenPair(name1, name2); });
    Finish();
}

void Tform_startup::RecentComparison() {
    const QListWidgetItem* item = list_recent->currentItem();
    // Nothing happens without a current, selected item or without an OnOpenPair callback.
    if (item == nullptr || !item->isSelected() || !OnOpenPair)
        return;
    // A pair that did not open (a file has gone) leaves the wizard up for another choice.
    const TFilePair pair = EntryPair(item->text());
    if (OnOpenPair(pair.First, pair.Second))
        Finish();
}

void Tform_startup::Finish() {
    // The OK result is set first, so it is in place when the window closes; close is called only
    // when the wizard is on the screen.
    SetModalResult(TModalResult::mrOk);
    if (isVisible())
        close();
}

void Tform_startup::but_backClick() {
    // With a trail of at most one page there is nothing to step back to, so the wizard starts
    // again from the first page.
    if (FPageTrail.size() <= 1) {
        ResetWizard();
        return;
    }
    FPageTrail.removeLast();
    // The current page is removed from the trail and the one before it becomes current again.
    ActivatePage(FPageTrail.last());
}

void Tform_startup::but_closeClick() {
    close();
}

void Tform_startup::but_helpClick() {
    ShowHelpContext(HelpContext::Help);
}

void Tform_startup::but_help_tutorialClick() {
    ShowHelpContext(HelpContext::Tutorial);
}

bool Tform_startup::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on the New button chooses it and goes on at once, like a double-click on a
    // recent entry; the event is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && watched == rb_new) {
        rb_new->setChecked(true);
        if (QPushButton* button = DefaultButton())
            button->click();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return TKELForm::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Shift, Ctrl, Alt or other modifiers pass on unchanged; only plain and keypad keys
    // are handled here.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return TKELForm::eventFilter(watched, event);
    if (key->key() == Qt::Key_Escape) {
        // Stops a comparison started from here; the wizard stays open.
        if (OnCancelComparison)
            OnCancelComparison();
        // Escape is consumed even when no callback is set, so it never reaches the focused control
        // or the form.
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // A push button with the focus clicks itself.
    if (enter && qobject_cast<QPushButton*>(watched) == nullptr) {
        if (QPushButton* button = DefaultButton())
            button->click();
        return true;
    }
    return TKELForm::eventFilter(watched, event);
}
