/*
 * Watches the running program from its own event loop and reports what the main window shows once
 * it has opened a pair and is idle. A 20 ms timer drives Poll, which first answers any message
 * box, then, with the tutorial variable set, drives the wizard and the open-files dialog through
 * WalkThroughOpening, and finally waits for the main window to show its first file label with no
 * override cursor. It then stops the timer, writes the report and the pictures, and closes the
 * window so the program ends. If that state never comes, it exits the application with code 3.
 */
#include "TWindowObserver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

namespace {

constexpr int PollInterval = 20;
constexpr int GiveUpAfter = 4500; // polls, a minute and a half

// Returns the first visible top-level widget with that object name, or null if none is visible.
QWidget* VisibleWindow(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Clicks from the event loop, so a dialog the click opens does not run inside this poll.
void ClickLater(QWidget* form, const char* name) {
    if (auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        QTimer::singleShot(0, button, &QAbstractButton::click);
}

// Finds the main form only while it is visible, so Poll keeps waiting while the window is still
// hidden during start-up.
QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("form_diffmain") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

// The elapsed timer starts when the plugin builds the observer, and elapsed_ms in the report is
// measured from that point.
TWindowObserver::TWindowObserver(const QString& reportFile) : FReportFile(reportFile) {
    FSinceStart.start();
    FTimer.setInterval(PollInterval);
    connect(&FTimer, &QTimer::timeout, this, &TWindowObserver::Poll);
    FTimer.start();
}

// The checks run in a fixed order: message box, tutorial, readiness, give-up. While the tutorial
// is unfinished Poll returns before the give-up check, so that phase never ends the program.
void TWindowObserver::Poll() {
    ++FPolls;
    // A message box would wait for a person: note it and answer it.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Each box adds one line to "<report>.dialogs", with its newlines turned into spaces so
        // the line count equals the box count.
        QFile file(FReportFile + QStringLiteral(".dialogs"));
        if (file.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&file) << box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
        // Rejecting works like Cancel, so the program continues as if the user had declined.
        box->reject();
        return;
    }
    if (FTutorialStep < 2 && qEnvironmentVariableIsSet("VANTREL_OBSERVER_TUTORIAL")) {
        WalkThroughOpening();
        return;
    }
    QWidget* window = MainWindow();
    // The program shows an override cursor while it is busy, so having none counts as idle.
    const bool idle = QApplication::overrideCursor() == nullptr;
    const auto* fileLabel =
        window ? window->findChild<QLabel*>(QStringLiteral("lab_file_1")) : nullptr;
    const bool opened = fileLabel != nullptr && fileLabel->isVisible();
    // FPolls above 3 means at least four polls, about 80 ms, since the start or since the
    // tutorial's Open.
    if (window != nullptr && idle && opened && FPolls > 3) {
        // The timer is stopped first so no further Poll runs while GrabEachView processes events
        // between its shots.
        FTimer.stop();
        WriteReport();
        window->grab().save(FReportFile + QStringLiteral(".png"));
        if (qEnvironmentVariableIsSet("VANTREL_OBSERVER_VIEWS"))
            GrabEachView(window);
        window->close();
        return;
    }
    if (FPolls > GiveUpAfter) {
        FTimer.stop();
        // Code 3 tells the test that the window never reached the opened, idle state.
        QApplication::exit(3);
    }
}

// Poll calls this only after MainWindow has returned a window, and the lines below use that window
// directly. It returns false only when the report file cannot be opened.
bool TWindowObserver::WriteReport() {
    QWidget* window = MainWindow();
    QFile file(FReportFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    // From the application's start to the pair shown and the window idle again.
    out << "elapsed_ms=" << FSinceStart.elapsed() << '\n';
    out << "title=" << window->windowTitle() << '\n';
    out << "maximized=" << (window->isMaximized() ? 1 : 0) << '\n';
    for (const char* name :
         {"lab_files", "lab_modified", "lab_size", "lab_file_1", "lab_file_sep", "lab_file_2",
          "lab_date_1", "lab_date_sep", "lab_date_2", "lab_size_1", "lab_size_sep", "lab_size_2"}) {
        const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        // A label that cannot be found is written as "<missing>", so the key still appears.
        out << name << '=' << (label != nullptr ? label->text() : QStringLiteral("<missing>"))
            << '\n';
    }
    for (const char* name : {"act_file_open", "act_refresh", "act_exit", "act_next_diff",
                             "act_prev_diff", "act_find", "act_both_diff", "act_line_nos"}) {
        const auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        // An action that cannot be found is reported as disabled.
        out << name << '=' << (action != nullptr && action->isEnabled() ? "enabled" : "disabled")
            << '\n';
    }
    // With no File menu the line is left out, and separators appear as "-". For example, two
    // actions around a separator give "A|-|B".
    if (const auto* menu = window->findChild<QMenu*>(QStringLiteral("menu_file"))) {
        QStringList items;
        for (const QAction* action : menu->actions())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        out << "menu_file=" << items.join(QLatin1Char('|')) << '\n';
    }
    return true;
}

// For a reviewer: the window in each view and display mode, as the user would choose them.
void TWindowObserver::GrabEachView(QWidget* window) {
    const auto trigger = [window](const char* name) {
        if (auto* action = window->findChild<QAction*>(QString::fromLatin1(name)))
            action->trigger();
    };
    const struct {
        const char* Name;
        const char* View;
        const char* Mode;
        bool LineNumbers;
    } shots[] = {{"both-full", "act_both_diff", "act_diff_full", false},
                 {"both-context-numbers", "act_both_diff", "act_diff_context", true},
                 {"both-only", "act_both_diff", "act_diff_only", false},
                 {"combined-full-numbers", "act_combined_diff", "act_diff_full", true},
                 {"combined-context", "act_combined_diff", "act_diff_context", false},
                 {"combined-only", "act_combined_diff", "act_diff_only", false}};
    for (const auto& shot : shots) {
        trigger(shot.View);
        trigger(shot.Mode);
        const auto* numbers = window->findChild<QAction*>(QStringLiteral("act_line_nos"));
        // Line numbers are toggled only when their state differs from the shot's, because
        // triggering the action flips it.
        if (numbers != nullptr && numbers->isChecked() != shot.LineNumbers)
            trigger("act_line_nos");
        // Lets the triggered changes lay out and repaint before the grab.
        QApplication::processEvents();
        window->grab().save(FReportFile + QLatin1Char('.') + QString::fromLatin1(shot.Name) +
                            QStringLiteral(".png"));
    }
    // Leave the choices as a fresh profile has them, so the settings written at close are the same.
    trigger("act_both_diff");
    trigger("act_diff_full");
    if (const auto* numbers = window->findChild<QAction*>(QStringLiteral("act_line_nos"));
        numbers != nullptr && numbers->isChecked())
        trigger("act_line_nos");
}

// The first comparison as a new user makes it, with a picture of each form on the way: the
// start-up wizard (New diff, Next), then the open-files dialog with the two names of
// VANTREL_OBSERVER_TUTORIAL ("first;second"), then Open.
void TWindowObserver::WalkThroughOpening() {
    const QString root = FReportFile + QStringLiteral(".tutorial-");
    if (FTutorialStep == 0) {
        QWidget* wizard = VisibleWindow("form_startup");
        // Waits at least ten polls, about 200 ms, so the wizard has settled before it is pictured.
        if (wizard == nullptr || FPolls < 10)
            return;
        if (auto* newDiff = wizard->findChild<QAbstractButton*>(QStringLiteral("rb_new")))
            newDiff->setChecked(true);
        wizard->grab().save(root + QStringLiteral("wizard.png"));
        // The step is set before the deferred click so the next Poll goes on to look for the
        // open-files dialog.
        FTutorialStep = 1;
        ClickLater(wizard, "but_next");
        return;
    }
    // Keeps returning on each poll until the dialog is visible.
    QWidget* open = VisibleWindow("form_open");
    if (open == nullptr)
        return;
    const QStringList names =
        qEnvironmentVariable("VANTREL_OBSERVER_TUTORIAL").split(QLatin1Char(';'));
    const char* boxes[] = {"edit_file_1", "edit_file_2"};
    for (int i = 0; i < 2 && i < names.size(); ++i) {
        // Each named box is a container, and the text goes into the line edit inside it.
        QWidget* box = open->findChild<QWidget*>(QString::fromLatin1(boxes[i]));
        if (auto* edit = box ? box->findChild<QLineEdit*>() : nullptr)
            edit->setText(names.at(i));
    }
    open->grab().save(root + QStringLiteral("open.png"));
    FTutorialStep = 2;
    // Resetting the count restarts both the readiness wait and the give-up count from Open.
    FPolls = 0;
    ClickLater(open, "but_open");
}
