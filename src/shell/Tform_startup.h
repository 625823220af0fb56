#pragma once

#include "TKELForm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TKELFileOpenHistory;

// The start-up wizard: shown when the program starts without file names, it asks "What do you want
// to do ?" and offers a new comparison (through the open-files dialog) or one of the recent ones.
// It opens the chosen pair itself, through the main window, which runs the comparison while the
// wizard is still on the screen. Built as a page-by-page wizard with a single page, so only Next,
// Close and Help ever show.
//
// Its own history reads the main window's stored entries once, when the wizard is created, and
// never changes them: an entry the main window drops stays listed here. Files dropped on the
// wizard start a new comparison.
class Tform_startup : public TKELForm {
    Q_OBJECT
public:
    explicit Tform_startup(QWidget* parent = nullptr);
    ~Tform_startup() override;

    // What the wizard asks of the main window. Each does nothing while unset.
    // Asks for a new pair with the open-files dialog (under the main window's comparison mode,
    // which the dialog may change); false when the user cancelled.
    std::function<bool(QString& name1, QString& name2)> OnShowOpenFilesDialog;
    // Opens a pair in the main window, which records it in the history; true when it opened.
    std::function<bool(const QString& name1, const QString& name2)> OnOpenPair;
    // Stops the running comparison; harmless when none runs.
    std::function<void()> OnCancelComparison;

    TKELFileOpenHistory* OpenHistory = nullptr;

    // Controls.
    QWidget* panel_bottom = nullptr;
    QPushButton* but_back = nullptr;
    QPushButton* but_next = nullptr;
    QPushButton* but_start = nullptr;
    QPushButton* but_close = nullptr;
    QPushButton* but_help = nullptr;
    QStackedWidget* pc_wizard = nullptr;
    QWidget* tab_open = nullptr;
    QLabel* lab_caption = nullptr;
    QRadioButton* rb_new = nullptr;
    QRadioButton* rb_recent = nullptr;
    QListWidget* list_recent = nullptr;
    QPushButton* but_help_tutorial = nullptr;

    // Handlers.
    void but_nextClick();
    void but_backClick();
    void but_closeClick();
    void but_helpClick();
    void but_help_tutorialClick();
    void pc_wizardChange();
    // Files dropped on the wizard: two open as a pair, as Next does for a new diff; one goes to the
    // open-files dialog as the first file.
    void FilesDropped(const QStringList& names);

    // The indices of the pages visited, the current one last.
    const QList<int>& PageTrail() const { return FPageTrail; }

    static QString Question() { return QStringLiteral("What do you want to do ?"); }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateButtons();
    void CreatePage();
    void ResetWizard();
    void ActivatePage(int index);
    void NewComparison();
    void OpenNewPair(const QString& name1, const QString& name2);
    void RecentComparison();
    void Finish();
    // The visible default button, clicked by Enter.
    QPushButton* DefaultButton() const;

    QList<int> FPageTrail;
};
