/*
 * Base main window that keeps its geometry in the settings through TKELRegIniFile and can be shown
 * modally on its own event loop. The derived constructor calls CreateForm once. CreateForm settles
 * defaults and settings names, places the window and reads stored geometry. From then on, resize
 * and move events keep FNormalBounds, which SaveFormGeometry or the destructor writes back. Show
 * events run FormShow at once and FormAfterShow through the event queue; closeEvent and
 * SetModalResult end the loop that ShowFormModal runs.
 */
#include "TKELForm.h"

#include "BusyState.h"
#include "ScreenScale.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QShowEvent>
#include <QtDebug>

#include <exception>

namespace {

// Value names inside the form's section.
const QString TopIdent = QStringLiteral("FormTop");
const QString LeftIdent = QStringLiteral("FormLeft");
const QString WidthIdent = QStringLiteral("FormWidth");
const QString HeightIdent = QStringLiteral("FormHeight");
const QString MaximizedIdent = QStringLiteral("FormMaximized");

} // namespace

// Empty when no application object exists yet.
QString ProgramFileName() {
    if (QCoreApplication::instance() == nullptr)
        return {};
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

TKELForm::TKELForm(const QString& componentName, QWidget* parent)
    : QMainWindow(parent), FComponentName(componentName) {
    setObjectName(componentName);
}

// Saves only when CreateForm ran and SaveFormGeometry has not already written.
TKELForm::~TKELForm() {
    if (!FCreated || FSaved)
        return;
    // A destructor cannot report to the user; the window is going away either way.
    try {
        SaveFormGeometry();
    } catch (const std::exception& error) {
        qWarning("%s: the window geometry was not saved: %s", qPrintable(FComponentName),
                 error.what());
    }
}

bool TKELForm::StoresPosition() const {
    return SaveFormDetails == TSaveFormDetails::sfPosition ||
           SaveFormDetails == TSaveFormDetails::sfBoth;
}

bool TKELForm::StoresSize() const {
    return SaveFormDetails == TSaveFormDetails::sfSize ||
           SaveFormDetails == TSaveFormDetails::sfBoth;
}

// Design pixels go through ScaleForScreen only when Scaled is set.
int TKELForm::ScaledMinimum(int value) const {
    return Scaled ? ScaleForScreen(value) : value;
}

void TKELForm::CreateForm() {
    // Both names are replaced when either one is missing.
    if (CompanyName.isEmpty() || PackageName.isEmpty()) {
        CompanyName = CompanyWord();
        PackageName = ProductWord();
    }
    ShowForm = true;
    // OnSetup runs before the designed bounds are taken, so it may still change properties and
    // geometry.
    if (OnSetup)
        OnSetup(*this);
    if (!UseDefaultDimensions) {
        const QRect designed = geometry();
        DefaultWidth = designed.width();
        DefaultHeight = designed.height();
        DefaultTop = designed.top();
        DefaultLeft = designed.left();
    }
    // Company "C", package "P" and program "p" give "Software\C\P\p".
    if (IniFileName.isEmpty())
        IniFileName = QStringLiteral("Software\\") + CompanyName + QLatin1Char('\\') + PackageName +
                      QLatin1Char('\\') + ProgramFileName();
    if (IniFileSection.isEmpty())
        IniFileSection = FComponentName + QStringLiteral("_dimensions");

    // Zero means no limit: no minimum, and QWIDGETSIZE_MAX as the maximum. The maximum is not
    // scaled.
    const int minWidth = MinWidth != 0 ? ScaledMinimum(MinWidth) : 0;
    const int minHeight = MinHeight != 0 ? ScaledMinimum(MinHeight) : 0;
    setMinimumSize(minWidth, minHeight);
    setMaximumSize(MaxWidth != 0 ? MaxWidth : QWIDGETSIZE_MAX,
                   MaxHeight != 0 ? MaxHeight : QWIDGETSIZE_MAX);

    // Centred on the primary screen's full geometry: 800 by 600 on 1920 by 1080 gives left 560 and
    // top 240. PlaceOnScreen then fits the result into the available area.
    if (DefaultCenterScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            DefaultTop = (area.height() - DefaultHeight) / 2;
            DefaultLeft = (area.width() - DefaultWidth) / 2;
        }
    }
    PlaceOnScreen(QRect(DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight));
    if (SaveFormDetails != TSaveFormDetails::sfNone)
        ReadGeometry();
    // Set before FormCreate, so from then on moves and resizes update FNormalBounds and the
    // destructor saves.
    FCreated = true;
    FormCreate();
}

// Stored bounds may come from a larger screen or a smaller scale factor, and designed ones from a
// larger screen than this: either way the window opens inside the screen's available area.
void TKELForm::PlaceOnScreen(const QRect& bounds) {
    setGeometry(FitIntoArea(bounds, AvailableAreaFor(bounds), minimumSize()));
    // TrackNormalBounds ignores events until FCreated is set, so the normal bounds are taken here.
    FNormalBounds = geometry();
}

void TKELForm::ReadGeometry() {
    // FirstRun is true when the form's section does not exist yet.
    FFirstRun = !TKELRegIniFile::KeyExists(IniFileName + QLatin1Char('\\') + IniFileSection);
    const TKELRegIniFile ini(IniFileName);
    QRect bounds(DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight);
    if (StoresPosition()) {
        bounds.moveTop(ini.ReadInteger(IniFileSection, TopIdent, DefaultTop));
        bounds.moveLeft(ini.ReadInteger(IniFileSection, LeftIdent, DefaultLeft));
    }
    bool maximise = false;
    // A stored size below the minimum is raised to it; the maximised flag counts only with a
    // maximise button.
    if (StoresSize()) {
        const int minWidth = MinWidth != 0 ? ScaledMinimum(MinWidth) : 0;
        const int minHeight = MinHeight != 0 ? ScaledMinimum(MinHeight) : 0;
        bounds.setWidth(
            std::max(ini.ReadInteger(IniFileSection, WidthIdent, DefaultWidth), minWidth));
        bounds.setHeight(
            std::max(ini.ReadInteger(IniFileSection, HeightIdent, DefaultHeight), minHeight));
        maximise = HasMaximizeButton && ini.ReadBool(IniFileSection, MaximizedIdent, false);
    }
    PlaceOnScreen(bounds);
    // Maximised only after placing, so the placed bounds stay the normal ones that a restore
    // returns to.
    if (maximise)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TKELForm::SaveFormGeometry() {
    if (SaveFormDetails == TSaveFormDetails::sfNone)
        return;
    const bool maximised = isMaximized();
    // While the form is maximised or minimised its geometry is not the normal one, so the last
    // normal bounds are written instead.
    const QRect bounds = maximised || isMinimized() ? FNormalBounds : geometry();
    TKELRegIniFile ini(IniFileName);
    ini.BeginUpdate();
    if (StoresSize()) {
        if (HasMaximizeButton)
            ini.WriteBool(IniFileSection, MaximizedIdent, maximised);
        ini.WriteInteger(IniFileSection, WidthIdent, bounds.width());
        ini.WriteInteger(IniFileSection, HeightIdent, bounds.height());
    }
    if (StoresPosition()) {
        ini.WriteInteger(IniFileSection, TopIdent, bounds.top());
        ini.WriteInteger(IniFileSection, LeftIdent, bounds.left());
    }
    ini.EndUpdate();
    // Keeps the destructor from writing again; an exception before this point leaves the flag
    // unset.
    FSaved = true;
}

void TKELForm::TrackNormalBounds() {
    if (!FCreated)
        return;
    const Qt::WindowStates state = windowState();
    // Only geometry in the normal state is remembered.
    if (state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    FNormalBounds = geometry();
}

void TKELForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    TrackNormalBounds();
}

void TKELForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    TrackNormalBounds();
}

void TKELForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Showing again after being minimised is not a new showing.
    if (event->spontaneous())
        return;
    // The title is taken again at each non-spontaneous show.
    FWindowTitle = windowTitle();
    FormShow();
    // Queued behind everything already waiting, so it runs once the window is on the screen.
    QMetaObject::invokeMethod(this, &TKELForm::RaiseAfterShow, Qt::QueuedConnection);
}

void TKELForm::RaiseAfterShow() {
    // The window may have been hidden before the queued call ran.
    if (!isVisible())
        return;
    FormAfterShow();
    if (OnAfterShow)
        OnAfterShow(*this);
}

void TKELForm::closeEvent(QCloseEvent* event) {
    // A close while busy, or refused by the form, leaves it open. A close through the window frame
    // during a modal showing counts as mrCancel.
    if (IsBusy() || !FormCloseQuery()) {
        event->ignore();
        return;
    }
    if (FInModal && FModalResult == TModalResult::mrNone)
        FModalResult = TModalResult::mrCancel;
    FormClose();
    event->accept();
}

TModalResult TKELForm::ShowFormModal() {
    if (!ShowForm)
        return TModalResult::mrCancel;
    FModalResult = TModalResult::mrNone;
    FInModal = true;
    const Qt::WindowModality previous = windowModality();
    setWindowModality(Qt::ApplicationModal);
    show();
    // WaitForMoreEvents sleeps until events arrive. The loop ends when the form is hidden, whether
    // by closing or by SetModalResult, or when a result is set.
    QEventLoop loop;
    while (isVisible() && FModalResult == TModalResult::mrNone)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    hide();
    setWindowModality(previous);
    FInModal = false;
    // A showing that ended without a result returns mrCancel.
    return FModalResult == TModalResult::mrNone ? TModalResult::mrCancel : FModalResult;
}

void TKELForm::SetModalResult(TModalResult result) {
    FModalResult = result;
    // Outside a modal showing only the result is stored, and mrNone never closes the form.
    if (FInModal && result != TModalResult::mrNone)
        hide();
}
