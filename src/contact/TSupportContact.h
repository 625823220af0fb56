#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QAction;
class TSupportShortCutFilter;

// The two ways from the main window to support: the Help menu's "Contact Support" command, which
// opens a new message to support in the user's mail program, and Ctrl+Shift+S anywhere in the
// program, which offers to e-mail a screen shot.
//
// The main window owns one, adds CreateFeedbackAction's command to its Help menu and calls
// InstallShortCutHandler once it has been shown.
class TSupportContact : public QObject {
    Q_OBJECT
public:
    using TUrlOpener = std::function<bool(const QUrl&)>;

    explicit TSupportContact(QObject* parent = nullptr);
    ~TSupportContact() override;

    // The command act_feedback: caption "Contact Support", hint "Contact support", no short-cut;
    // it runs act_feedbackExecute. The parent (the main window) owns it.
    QAction* CreateFeedbackAction(QObject* parent);

    // Starts watching every key press of the program for Ctrl+Shift+S. Further calls do nothing.
    void InstallShortCutHandler();
    bool ShortCutHandlerInstalled() const { return FShortCutFilter != nullptr; }

    // What opens the mailto link: the desktop's mail composer unless replaced (tests). False when
    // no mail program could be reached.
    void SetUrlOpener(TUrlOpener opener);
    // What the short-cut does; OfferSupportScreenShot unless replaced (tests).
    void SetShortCutAction(std::function<void()> action);

public Q_SLOTS:
    // Opens the mailto link to support; does nothing while the program is busy.
    void act_feedbackExecute();

private:
    TUrlOpener FUrlOpener;
    std::function<void()> FShortCutAction;
    std::unique_ptr<TSupportShortCutFilter> FShortCutFilter;
};
