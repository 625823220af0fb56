/*
 * Runs a folder comparison inside the window's own call: Compare clears the model, hands
 * CompareFolders callbacks that feed TFolderModel entry by entry, and puts the toolbar and status
 * bar back once the walk returns or throws. The walk's progress callback pumps the event loop from
 * time to time, which is how repaints, the Escape shortcut and close requests reach the window
 * while the walk runs; FCancelled and FCloseAfterWalk carry those requests back to the walk and to
 * Compare. Filter actions switch states in the model, and activating a row of two files hands both
 * full paths to OnOpenPair.
 */
#include "TFolderWindow.h"

#include "HelpContexts.h"
#include "ScreenScale.h"
#include "StandardDialogs.h"
#include "TFolderModel.h"
#include "THelpSystem.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// The filter actions, FFilters and the act_show_ object names follow this order, and ShowCounts
// lists the counts in it.
constexpr TFolderEntryState States[] = {TFolderEntryState::Same, TFolderEntryState::Different,
                                        TFolderEntryState::Only1, TFolderEntryState::Only2,
                                        TFolderEntryState::Error};

// How often the walk lets the window repaint and take keys.
constexpr qint64 PumpEveryMs = 40;

// Milliseconds since the first call, on a clock started then; only differences between calls are
// used.
qint64 NowMs() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// The & marks the mnemonic letter of each filter button.
QString FilterCaption(TFolderEntryState state) {
    switch (state) {
    case TFolderEntryState::Same:
        return QStringLiteral("&Same");
    case TFolderEntryState::Different:
        return QStringLiteral("&Different");
    case TFolderEntryState::Only1:
        return QStringLiteral("Only in &1");
    case TFolderEntryState::Only2:
        return QStringLiteral("Only in &2");
    case TFolderEntryState::Error:
        break;
    }
    return QStringLiteral("&Errors");
}

} // namespace

TFolderWindow::TFolderWindow(QWidget* parent)
    : QMainWindow(parent), FModel(new TFolderModel(this)), FTree(new QTreeView(this)),
      FStatus(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Folder Comparison"));
    // The model is set before FitValueColumns so the header has sections to size.
    FTree->setModel(FModel);
    FTree->setUniformRowHeights(true);
    FTree->setAllColumnsShowFocus(true);
    FTree->setExpandsOnDoubleClick(true);
    FTree->header()->setStretchLastSection(false);
    FTree->setColumnWidth(TFolderModel::ColName, 280);
    FitValueColumns();
    setCentralWidget(FTree);
    statusBar()->addWidget(FStatus, 1);
    // activated fires when the user activates a row, by Enter or by the click the platform uses;
    // OpenRow decides whether the row is a pair of files.
    connect(FTree, &QTreeView::activated, this, &TFolderWindow::OpenRow);
    CreateActions();
    InstallHelpKey(this, HelpContext::FolderComparison);
    // As large as designed where the screen has room for it; the window manager places it.
    const QRect designed(QPoint(), QSize(900, 600));
    resize(FitIntoArea(designed, AvailableAreaFor(designed)).size());
}

TFolderWindow::~TFolderWindow() = default;

void TFolderWindow::FitValueColumns() {
    // Sizes and times are shown whole. Their columns are sized from the font and the widest value
    // of each kind, not from the rows, which may be very many.
    const QFontMetrics metrics = FTree->fontMetrics();
    int time = 0;
    // Month names can differ in width in the short format, so one late time in each month is
    // measured and the widest is kept.
    for (int month = 1; month <= 12; ++month)
        time = std::max(time, metrics.horizontalAdvance(TFolderModel::TimeText(
                                  QDateTime(QDate(2026, month, 28), QTime(23, 59, 59)))));
    // An eleven-digit size, formatted with its separators, sets the width of both size columns.
    const int size = metrics.horizontalAdvance(TFolderModel::SizeText(99'999'999'999));
    // The focus frame's margin plus one pixel, on both sides of the text.
    const int margins =
        2 * (FTree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FTree) + 1);
    const std::pair<int, int> widths[] = {{TFolderModel::ColSize1, size},
                                          {TFolderModel::ColTime1, time},
                                          {TFolderModel::ColSize2, size},
                                          {TFolderModel::ColTime2, time}};
    for (const auto& [column, width] : widths)
        FTree->setColumnWidth(column,
                              std::max(width + margins, FTree->header()->sectionSizeHint(column)));
}

void TFolderWindow::CreateActions() {
    QToolBar* bar = addToolBar(QStringLiteral("Folder Comparison"));
    bar->setObjectName(QStringLiteral("folder_tool_bar"));
    // Refresh compares the same two folders again.
    act_refresh =
        bar->addAction(QStringLiteral("Refresh"), this, [this] { Compare(FFolder1, FFolder2); });
    act_refresh->setShortcut(QKeySequence(Qt::Key_F5));
    act_refresh->setObjectName(QStringLiteral("act_refresh"));
    // Stop has no toolbar button: it is added to the window so Escape works anywhere in it, and it
    // is enabled only while a walk runs.
    act_stop = new QAction(QStringLiteral("Stop"), this);
    act_stop->setShortcut(QKeySequence(Qt::Key_Escape));
    act_stop->setShortcutContext(Qt::WindowShortcut);
    act_stop->setEnabled(false);
    connect(act_stop, &QAction::triggered, this, &TFolderWindow::Cancel);
    addAction(act_stop);
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral("Show: "), bar));
    for (std::size_t i = 0; i < FFilters.size(); ++i) {
        const TFolderEntryState state = States[i];
        QAction* filter = bar->addAction(FilterCaption(state));
        filter->setCheckable(true);
        // Checked from the start to match the model, which shows every state until told otherwise.
        filter->setChecked(true);
        filter->setObjectName(QStringLiteral("act_show_") + QString::number(i));
        connect(filter, &QAction::toggled, this,
                [this, state](bool shown) { FModel->SetShown(state, shown); });
        FFilters[i] = filter;
    }
}

QString TFolderWindow::FullName(int side, const std::string& relative) const {
    // Any side other than 1 means folder 2. The relative path is decoded from local 8-bit bytes,
    // the same way the model decodes names.
    const QString root = side == 1 ? FFolder1 : FFolder2;
    return QDir(root).filePath(
        QString::fromLocal8Bit(relative.data(), static_cast<qsizetype>(relative.size())));
}

void TFolderWindow::Compare(const QString& folder1, const QString& folder2) {
    // Compare can be reached again while events are pumped during a walk; a second walk is
    // refused.
    if (FWalking)
        return;
    FFolder1 = folder1;
    FFolder2 = folder2;
    setWindowTitle(QStringLiteral("Folder Comparison - ") + folder1 + QStringLiteral(" - ") +
                   folder2);
    if (IgnoreOptions)
        Options.Text = IgnoreOptions();
    FModel->Clear();
    FWalking = true;
    FCancelled = false;
    act_refresh->setEnabled(false);
    act_stop->setEnabled(true);
    TFolderCompareCallbacks callbacks;
    callbacks.OnEntry = [this](std::size_t, const TFolderEntry& entry) { FModel->AddEntry(entry); };
    // FolderDone finds the folder by this index among the model's nodes, which are kept in arrival
    // order.
    callbacks.OnFolderDone = [this](std::size_t index, TFolderEntryState state) {
        FModel->FolderDone(index, state);
    };
    callbacks.OnProgress = [this](std::size_t seen) { return Progress(seen); };
    // Backdating the last pump by the full interval makes the first progress call pump at once.
    FLastPump = NowMs() - PumpEveryMs; // the first entries are shown at once
    try {
        CompareFolders(folder1.toLocal8Bit().toStdString(), folder2.toLocal8Bit().toStdString(),
                       Options, callbacks);
    } catch (const std::exception& error) {
        // An exception ends the walk early; the rows found so far stay and the window still
        // returns to idle below.
        ShowError(error);
    }
    FWalking = false;
    act_refresh->setEnabled(true);
    act_stop->setEnabled(false);
    ShowCounts();
    // A close asked for during the walk was ignored then; it is carried out now that the walk has
    // returned.
    if (FCloseAfterWalk)
        close();
}

bool TFolderWindow::Progress(std::size_t seen) {
    const qint64 now = NowMs();
    // Throttled to once per PumpEveryMs: each pump updates the status text and runs pending
    // events, which is when Escape can set FCancelled.
    if (now - FLastPump >= PumpEveryMs) {
        FLastPump = now;
        FStatus->setText(QStringLiteral("(ESCAPE to abort) ") + QString::number(seen) +
                         QStringLiteral(" entries compared"));
        QCoreApplication::processEvents();
    }
    // Checked on every call, not only when pumping, so a cancel set during a pump is returned from
    // that same call.
    return !FCancelled;
}

QString TFolderWindow::StatusText() const {
    return FStatus->text();
}

void TFolderWindow::ShowCounts() {
    QString text;
    for (const TFolderEntryState state : States) {
        if (!text.isEmpty())
            text += QStringLiteral("   ");
        text += TFolderModel::StateText(state, false) + QStringLiteral(": ") +
                QString::number(FModel->Count(state));
    }
    // A walk stopped by the user is marked in front of the counts.
    if (FCancelled)
        text = QStringLiteral("Stopped.  ") + text;
    // The same words as the file comparison's header.
    const std::string ignoring = IgnoringText(Options.Text);
    if (!ignoring.empty())
        text += QStringLiteral("   (") + QString::fromStdString(ignoring) + QLatin1Char(')');
    FStatus->setText(text);
}

void TFolderWindow::OpenRow(const QModelIndex& index) {
    const TFolderEntry* entry = FModel->EntryAt(index);
    // Only a pair of regular files opens; folders, one-sided entries and an unset handler do
    // nothing.
    if (entry == nullptr || entry->Side1.Kind != TFileKind::Regular ||
        entry->Side2.Kind != TFileKind::Regular || !OnOpenPair)
        return;
    OnOpenPair(FullName(1, entry->Path), FullName(2, entry->Path));
}

// A walk runs inside this window's own calls; the window closes once it has returned.
void TFolderWindow::closeEvent(QCloseEvent* event) {
    if (!FWalking) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The event is ignored so the window stays; Compare calls close once the walk returns, and
    // that close comes back here with FWalking false.
    Cancel();
    FCloseAfterWalk = true;
    event->ignore();
}
