// The main window's side of the comparison view: the view and navigation commands, the text area's
// events, and applying what the viewer reports to the scroll bars, the status bar and the commands.

#include "Tform_diffmain.h"

#include "BusyState.h"
#include "ReportErrors.h"
#include "TDiffView.h"
#include "TFindDialog.h"
#include "TKELStatusBar.h"
#include "TQPainterCanvas.h"
#include "TTextArea.h"
#include "ToolBarIcons.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

namespace {

// One notch of a mouse wheel, in the eighths of a degree Qt reports.
constexpr int WheelNotch = 120;

QAction* MakeViewCommand(QObject* parent, const TViewCommandInfo& info) {
    auto* action = new QAction(QString::fromLatin1(info.Caption), parent);
    action->setObjectName(QString::fromLatin1(info.Name));
    const QString hint = QString::fromLatin1(info.Hint);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    action->setCheckable(true);
    action->setChecked(info.CheckedAtDesign);
    // A menu item with an icon shows its checked state only as a faint frame around the icon;
    // without it the menu draws a plain check mark. The tool bar keeps the icon.
    action->setIconVisibleInMenu(false);
    if (info.Shortcut[0] != '\0')
        action->setShortcut(QKeySequence(QString::fromLatin1(info.Shortcut)));
    return action;
}

// One flag for each view command, in the order of TViewCommandId: the enabled states and the
// checked states name their fields alike.
template <class TFlags> std::array<bool, 9> ViewCommandFlags(const TFlags& flags) {
    return {flags.BothDiff,    flags.CombinedDiff,     flags.DiffFull,
            flags.DiffContext, flags.DiffOnly,         flags.LineNos,
            flags.InlineDiff,  flags.ProportionalFont, flags.FixedFont};
}

} // namespace

void Tform_diffmain::CreateViewCommands() {
    for (const TViewCommandInfo& info : ViewCommands()) {
        QAction* action = MakeViewCommand(this, info);
        action->setIcon(ViewCommandIcon(info.Id));
        ViewActions.at(static_cast<std::size_t>(info.Id)) = action;
        addAction(action);
    }
    const auto bind = [this](TViewCommandId id, void (TDiffView::*handler)()) {
        connect(ViewAction(id), &QAction::triggered, this,
                [this, handler] { ReportErrors([this, handler] { (View().*handler)(); }); });
    };
    bind(TViewCommandId::BothDiff, &TDiffView::act_both_diffExecute);
    bind(TViewCommandId::CombinedDiff, &TDiffView::act_combined_diffExecute);
    bind(TViewCommandId::DiffFull, &TDiffView::act_diff_fullExecute);
    bind(TViewCommandId::DiffContext, &TDiffView::act_diff_contextExecute);
    bind(TViewCommandId::DiffOnly, &TDiffView::act_diff_onlyExecute);
    bind(TViewCommandId::LineNos, &TDiffView::act_line_nosExecute);
    bind(TViewCommandId::InlineDiff, &TDiffView::act_inline_diffExecute);
    bind(TViewCommandId::ProportionalFont, &TDiffView::act_proportional_fontExecute);
    bind(TViewCommandId::FixedFont, &TDiffView::act_fixed_fontExecute);
}

void Tform_diffmain::CreateNavigationCommands() {
    const auto make = [this](const char* name, const char* caption, const char* hint,
                             const QKeySequence& shortCut) {
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setStatusTip(QString::fromLatin1(hint));
        action->setToolTip(QString::fromLatin1(hint));
        action->setShortcut(shortCut);
        action->setEnabled(false);
        addAction(action);
        return action;
    };
    act_prev_diff = make("act_prev_diff", "Previous Difference", "Previous difference",
                         QKeySequence(Qt::CTRL | Qt::Key_P));
    act_next_diff = make("act_next_diff", "Next Difference", "Next difference",
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    act_find = make("act_find", "Find", "Find", QKeySequence(Qt::CTRL | Qt::Key_F));
    act_find_next = make("act_find_next", "Find Next", "Find next", QKeySequence(Qt::Key_F3));
    act_prev_diff->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    act_next_diff->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    act_find->setIcon(FindIcon());

    const auto guard = [this](auto handler) {
        return [this, handler] { ReportErrors([this, handler] { handler(); }); };
    };
    connect(act_prev_diff, &QAction::triggered, this,
            guard([this] { View().act_prev_diffExecute(); }));
    connect(act_next_diff, &QAction::triggered, this,
            guard([this] { View().act_next_diffExecute(); }));
    connect(act_find, &QAction::triggered, this, guard([this] { act_findExecute(); }));
    connect(act_find_next, &QAction::triggered, this, guard([this] {
                View().act_find_nextExecute();
                View().UpdateCommandStates();
            }));
}

void Tform_diffmain::ConnectView() {
    TDiffView& view = View();
    view.OnRepaint = [this] { text_area->update(); };
    view.OnRepaintRect = [this](const QRect& rect) {
        text_area->update(rect.translated(0, -TextAreaTop()));
    };
    view.OnStatus = [this](const TCursorStatus&) { ShowCursorStatus(); };
    view.OnScrollBars = [this] { ApplyScrollBars(); };
    view.OnCommandStates = [this](const TCommandStates& states) { ApplyCommandStates(states); };
    view.OnLayoutHeader = [this] { LayoutHeader(); };
    view.OnViewChoices = [this] { ApplyViewChoices(); };

    connect(sb_v, &QScrollBar::valueChanged, this,
            [this](int position) { View().ScrollBarMoved(true, position); });
    connect(sb_h, &QScrollBar::valueChanged, this,
            [this](int position) { View().ScrollBarMoved(false, position); });
    ApplyViewChoices();
}

QWidget* Tform_diffmain::TextArea() const {
    return text_area;
}

QScrollBar* Tform_diffmain::ScrollBar(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? sb_v : sb_h;
}

QString Tform_diffmain::StatusText(int panel) const {
    return StatusBar->PanelText(panel);
}

// The view works in the window's client coordinates; the text area lies below the header panel.
int Tform_diffmain::TextAreaTop() const {
    return text_area->y();
}

void Tform_diffmain::ConnectTextArea() {
    text_area->setFocusPolicy(Qt::StrongFocus);
    text_area->OnPaint = [this](QPaintEvent* event) {
        QPainter painter(text_area);
        painter.setClipRegion(event->region());
        painter.translate(0, -TextAreaTop());
        TQPainterCanvas canvas(painter);
        if (Pictures.Shown()) {
            PaintPictures(canvas);
            return true;
        }
        View().Paint(canvas);
        return true;
    };
    text_area->OnKeyPress = [this](QKeyEvent* event) {
        bool handled = false;
        ReportErrors([&] {
            handled =
                View().FormKeyDown(event->key(), event->modifiers().testFlag(Qt::ControlModifier));
        });
        return handled;
    };
    text_area->OnMousePress = [this](QMouseEvent* event) {
        text_area->setFocus(Qt::MouseFocusReason);
        View().FormMouseDown(static_cast<int>(event->position().y()) + TextAreaTop());
        return true;
    };
    text_area->OnWheel = [this](QWheelEvent* event) {
        // Fine-grained wheels and touch pads report parts of a notch; they scroll once a whole
        // notch has gathered, in the direction it went.
        FWheelRemainder += event->angleDelta().y();
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        bool handled = false;
        while (FWheelRemainder >= WheelNotch || FWheelRemainder <= -WheelNotch) {
            const int delta = FWheelRemainder > 0 ? WheelNotch : -WheelNotch;
            FWheelRemainder -= delta;
            handled = View().FormMouseWheel(ctrl, delta) || handled;
        }
        return handled || FWheelRemainder != 0;
    };
    text_area->OnResize = [this](QResizeEvent*) { TextAreaResized(); };
}

// The captions are written in the font the text would be drawn in.
void Tform_diffmain::PaintPictures(TCanvas& canvas) {
    const bool proportional = View().Choices().UsesProportionalFont();
    canvas.SetFont(proportional ? ViewSettings.ProportionalFontName : ViewSettings.FixedFontName,
                   proportional ? ViewSettings.ProportionalFontSize : ViewSettings.FixedFontSize);
    Pictures.DrawPictures(canvas, QRect(0, TextAreaTop(), text_area->width(), text_area->height()),
                          ViewSettings, palette());
}

void Tform_diffmain::TextAreaResized() {
    TTextAreaGeometry geometry;
    geometry.PanelTopHeight = TextAreaTop();
    geometry.PanelTopWidth = panel_top->width();
    geometry.AreaHeight = text_area->height();
    geometry.ScrollBarWidth = sb_v->width();
    View().SetPairOpened(Workflow().HasPair());
    View().FormResize(text_area->width(), geometry);
}

void Tform_diffmain::ApplyScrollBars() {
    const auto apply = [](QScrollBar* bar, const TScrollBarModel& model) {
        // The view set these itself; echoing them back as a user's move would redraw twice.
        const QSignalBlocker blocker(bar);
        bar->setRange(0, model.Enabled ? model.MaxPosition() : 0);
        bar->setPageStep(std::max(model.PageSize, 1));
        bar->setSingleStep(std::max(model.SmallChange, 1));
        bar->setValue(model.Position);
        bar->setEnabled(model.Enabled);
    };
    apply(sb_v, View().VerticalBar());
    apply(sb_h, View().HorizontalBar());
}

void Tform_diffmain::ApplyCommandStates(const TCommandStates& states) {
    act_print->setEnabled(states.Print);
    act_print_preview->setEnabled(states.Print);
    act_next_diff->setEnabled(states.NextDiff);
    act_prev_diff->setEnabled(states.PrevDiff);
    act_find->setEnabled(states.Find);
    act_find_next->setEnabled(states.FindNext);
    const std::array<bool, 9> enabled = ViewCommandFlags(states);
    for (std::size_t i = 0; i < enabled.size(); ++i)
        ViewActions.at(i)->setEnabled(enabled.at(i));
}

// The checked states are the view choices; menu items and tool-bar buttons follow them.
void Tform_diffmain::ApplyViewChoices() {
    const std::array<bool, 9> checked = ViewCommandFlags(View().Choices());
    for (std::size_t i = 0; i < checked.size(); ++i)
        ViewActions.at(i)->setChecked(checked.at(i));
}

// On every move of the cursor, busy or not: the navigation commands move it while they hold the
// busy state. The cursor's line numbers take the place of an opening's progress text.
void Tform_diffmain::ShowCursorStatus() {
    RestoreStatusPanels();
    if (!Diff.HasResult())
        return;
    const TCursorStatus status = View().CursorStatus();
    StatusBar->SetPanelWidth(0, status.Panel0Width);
    StatusBar->SetPanelText(0, status.Panel0);
    StatusBar->SetPanelText(1, status.Panel1);
}

void Tform_diffmain::act_findExecute() {
    if (IsBusy())
        return;
    if (FindDialog == nullptr) {
        FindDialog = new TFindDialog(this);
        FindDialog->setObjectName(QStringLiteral("FindDialog"));
        connect(FindDialog, &TFindDialog::FindNext, this, [this] {
            ReportErrors([this] {
                View().FindDialogFind(FindDialog->FindText(), FindDialog->FindDown(),
                                      FindDialog->MatchCase());
                View().UpdateCommandStates();
                const QRect row = View().CursorFrameRect(View().State().FCursorRow);
                FindDialog->KeepClearOf(QRect(text_area->mapToGlobal(row.topLeft()), row.size()));
            });
        });
    }
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}
