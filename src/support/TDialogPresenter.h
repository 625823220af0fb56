#pragma once

#include <QString>

#include <functional>

// The four kinds of standard message dialog.
enum class TDialogKind { Information, Warning, Error, Confirmation };

// The buttons a standard dialog can close through. Closed stands for Escape or the window's close
// button when the dialog has no button for them.
enum class TDialogButton { Ok, Yes, No, Closed };

// Everything a presenter needs to show one standard dialog.
struct TDialogRequest {
    TDialogKind Kind = TDialogKind::Information;
    QString Caption; // "Information", "Warning", "Error" or "Confirm"
    QString Message;
    TDialogButton DefaultButton = TDialogButton::Ok; // Ok, Yes or No
    int HelpContext = 0;                             // above 0: a "&Help" button after the others
    bool OfferDontShowAgain = false;                 // the "Don't show this again" check box
    // Opens help at a context; the Help button calls it and the dialog stays open. May be empty.
    std::function<void(int)> ShowHelp;
};

// How the dialog was closed and whether the check box was ticked at that moment.
struct TDialogResult {
    TDialogButton Button = TDialogButton::Closed;
    bool DontShowAgain = false;
};

// The one place where a standard dialog is actually shown. The program uses a QMessageBox
// presenter; tests put in a presenter that answers from a script, so nothing modal ever waits for a
// person.
class TDialogPresenter {
public:
    virtual ~TDialogPresenter() = default;
    virtual TDialogResult Present(const TDialogRequest& request) = 0;
};
