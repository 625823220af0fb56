/*
 * Builds modal QMessageBoxes from dialog requests, shows them, and turns the way they were closed
 * back into a TDialogResult. Present restores and raises the program, builds the box parented to
 * the active window, then runs it in a loop: a Help click calls the request's help callback and
 * shows the box again, and any other close ends the loop. Each button carries its TDialogButton in
 * a dynamic property, which ResultOf reads back, so the result never depends on the button's text.
 * A box destroyed by its parent while open gives a default result.
 */
#include "TMessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

// Property that tells the buttons of a box apart whatever their text.
constexpr const char* ButtonProperty = "vantrelDialogButton";

// Error maps to the Critical icon and Confirmation to Question; the return after the switch is
// reached only by a value outside the four enumerators.
QMessageBox::Icon IconFor(TDialogKind kind) {
    switch (kind) {
    case TDialogKind::Information:
        return QMessageBox::Information;
    case TDialogKind::Warning:
        return QMessageBox::Warning;
    case TDialogKind::Error:
        return QMessageBox::Critical;
    case TDialogKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The button's TDialogButton is stored as an int, and ResultOf casts it back, so the enum values
// must survive that round trip.
QPushButton* AddButton(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role,
                       TDialogButton button) {
    QPushButton* added = box.addButton(text, role);
    added->setProperty(ButtonProperty, static_cast<int>(button));
    return added;
}

// Un-minimises every visible minimised top-level window, then raises the active window or, when
// none is active, the first visible top-level widget in the application's list; with no such
// window nothing is raised.
void RestoreAndRaiseApplication() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    QWidget* front = QApplication::activeWindow();
    if (front == nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isWindow()) {
                front = window;
                break;
            }
        }
    }
    if (front == nullptr)
        return;
    front->raise();
    front->activateWindow();
}

} // namespace

std::unique_ptr<QMessageBox> TMessageBoxPresenter::Build(const TDialogRequest& request,
                                                         QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(IconFor(request.Kind));
    box->setWindowTitle(request.Caption);
    box->setText(request.Message);
    box->setTextFormat(Qt::PlainText);

    QPushButton* focused = nullptr;
    // Escape and closing the window count as No; Yes gets the focus only when the request's
    // default is Yes, so any other default focuses No.
    if (request.Kind == TDialogKind::Confirmation) {
        QPushButton* yes =
            AddButton(*box, QStringLiteral("&Yes"), QMessageBox::YesRole, TDialogButton::Yes);
        QPushButton* no =
            AddButton(*box, QStringLiteral("&No"), QMessageBox::NoRole, TDialogButton::No);
        box->setEscapeButton(no);
        focused = request.DefaultButton == TDialogButton::Yes ? yes : no;
    } else {
        // The single OK button is both the default and the escape button, so every close of the
        // box counts as OK.
        focused = AddButton(*box, QStringLiteral("OK"), QMessageBox::AcceptRole, TDialogButton::Ok);
        box->setEscapeButton(focused);
    }
    // The Help button's Closed tag is never read back, because ResultOf skips Help-role clicks.
    if (request.HelpContext > 0)
        AddButton(*box, QStringLiteral("&Help"), QMessageBox::HelpRole, TDialogButton::Closed);
    box->setDefaultButton(focused);

    if (request.OfferDontShowAgain)
        box->setCheckBox(new QCheckBox(QStringLiteral("Don't show this again"))); // box owns it
    return box;
}

// The result keeps its default Button unless a non-Help button was clicked; DontShowAgain is true
// only when the box has a check box and it is ticked.
TDialogResult TMessageBoxPresenter::ResultOf(const QMessageBox& box) {
    TDialogResult result;
    QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr && box.buttonRole(clicked) != QMessageBox::HelpRole)
        result.Button = static_cast<TDialogButton>(clicked->property(ButtonProperty).toInt());
    result.DontShowAgain = box.checkBox() != nullptr && box.checkBox()->isChecked();
    return result;
}

TDialogResult TMessageBoxPresenter::Present(const TDialogRequest& request) {
    RestoreAndRaiseApplication();
    // Parented to the active window so it opens centred over it; should that window be destroyed
    // while the box is open, it takes the box with it, which the guard notices.
    std::unique_ptr<QMessageBox> box = Build(request, QApplication::activeWindow());
    // The QPointer turns null when the box is deleted, which is how a parent destroyed during exec
    // is noticed.
    const QPointer<QMessageBox> alive(box.get());
    for (;;) {
        box->exec();
        if (alive.isNull()) {
            // Releasing without deleting keeps the unique_ptr from deleting a second time.
            static_cast<void>(box.release()); // already deleted by its parent
            return {};
        }
        QAbstractButton* clicked = box->clickedButton();
        const bool helpClicked =
            clicked != nullptr && box->buttonRole(clicked) == QMessageBox::HelpRole;
        if (!helpClicked)
            break;
        // QMessageBox closes on every button; the Help button must leave the question open.
        if (request.ShowHelp)
            request.ShowHelp(request.HelpContext);
    }
    return ResultOf(*box);
}
