#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>

#include <functional>

// What a form remembers of its geometry between runs.
enum class TSaveFormDetails { sfNone, sfPosition, sfSize, sfBoth };

// The result a form shown with ShowFormModal() closes with.
enum class TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The file name of the running program without its folder; it names the settings key of the forms
// and of the recent-files history.
QString ProgramFileName();

// The base of the program's windows. On top of QMainWindow it restores the window's position, size
// and maximised state from the settings at creation and saves them at destruction, knows whether
// anything was stored before (FirstRun), limits the sizes the user can drag to, raises OnAfterShow
// once the window is really on the screen, refuses to close while the program is busy, and can be
// shown modally (ShowFormModal).
//
// A derived form sets its properties and its designed bounds in its constructor and then calls
// CreateForm(), which reads the geometry and finally runs FormCreate().
class TKELForm : public QMainWindow {
    Q_OBJECT
public:
    // componentName names the form in the settings: section "<componentName>_dimensions".
    explicit TKELForm(const QString& componentName, QWidget* parent = nullptr);
    ~TKELForm() override;
    TKELForm(const TKELForm&) = delete;
    TKELForm& operator=(const TKELForm&) = delete;

    const QString& ComponentName() const { return FComponentName; }
    const QString& WindowTitle() const { return FWindowTitle; }

    QString CompanyName;
    QString PackageName;
    QString IniFileName;
    QString IniFileSection;
    bool UseDefaultDimensions = false;
    int DefaultWidth = 0;
    int DefaultHeight = 0;
    int DefaultTop = 0;
    int DefaultLeft = 0;
    bool DefaultCenterScreen = false;
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    // Whether MinWidth and MinHeight are design pixels to be scaled for the screen.
    bool Scaled = true;
    bool HasMaximizeButton = true;
    TSaveFormDetails SaveFormDetails = TSaveFormDetails::sfBoth;
    bool ShowForm = true;

    std::function<void(TKELForm&)> OnSetup;
    std::function<void(TKELForm&)> OnAfterShow;

    bool FirstRun() const { return FFirstRun; }
    // The bounds the form had when it was last neither maximised nor minimised.
    QRect LastNormalBounds() const { return FNormalBounds; }

    // Shows the form modally and returns how it was closed; without showing it, mrCancel when
    // ShowForm is false.
    TModalResult ShowFormModal();
    // Ends a modal showing with this result (closes the form).
    void SetModalResult(TModalResult result);
    TModalResult ModalResult() const { return FModalResult; }

    // Writes the geometry now; the destructor does the same. Throws TRegIniError on failure.
    void SaveFormGeometry();

protected:
    // Runs the creation steps: OnSetup, defaults, settings names, centring, stored geometry, then
    // FormCreate(). Call once, at the end of the derived constructor.
    void CreateForm();

    // The form's own handlers.
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormAfterShow() {}
    // Called when a close is requested and the program is not busy; false keeps the form open.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void RaiseAfterShow();
    void PlaceOnScreen(const QRect& bounds);
    void ReadGeometry();
    void TrackNormalBounds();
    int ScaledMinimum(int value) const;
    bool StoresPosition() const;
    bool StoresSize() const;

    QString FComponentName;
    QString FWindowTitle;
    bool FFirstRun = false;
    bool FCreated = false;
    bool FSaved = false;
    QRect FNormalBounds;
    TModalResult FModalResult = TModalResult::mrNone;
    bool FInModal = false;
};
