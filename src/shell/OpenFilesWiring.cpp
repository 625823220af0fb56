/*
 * Fills callbacks on the main window and the wizard with closures that hold references to both, so
 * the open-files dialog, the wizard and dropped files all end in the window's OpenPair. A drop
 * filter on the window passes its names to OpenDroppedFiles. That function opens two names at
 * once, or first runs a single name through the dialog and keeps the mode the user chose.
 */
#include "OpenFilesWiring.h"

#include "BusyState.h"
#include "ReportErrors.h"
#include "TCompareWorkflow.h"
#include "TFileDropFilter.h"
#include "TKELFileOpenHistory.h"
#include "Tform_diffmain.h"
#include "Tform_open.h"
#include "Tform_startup.h"

namespace {

// Errors thrown by the opening become an error dialog here, so a drop never lets an exception
// reach the event loop.
void OpenPair(Tform_diffmain& window, const QString& name1, const QString& name2) {
    ReportErrors([&] { window.OpenPair(name1, name2); });
}

} // namespace

void ConnectOpenFiles(Tform_diffmain& window, Tform_startup& wizard) {
    window.OnShowOpenFilesDialog = [&window](QString& name1, QString& name2, TDiffMode& mode) {
        return ShowOpenFilesDialog(name1, name2, mode, &window);
    };
    window.OnShowStartupWizard = [&wizard] { wizard.ShowFormModal(); };

    wizard.OnShowOpenFilesDialog = [&window, &wizard](QString& name1, QString& name2) {
        // The dialog starts from the workflow's current mode. The mode is written back only when
        // the dialog is accepted, so a cancelled dialog leaves it unchanged.
        TDiffMode mode = window.Workflow().DiffModeChoice();
        if (!ShowOpenFilesDialog(name1, name2, mode, &wizard))
            return false;
        window.Workflow().SetDiffModeChoice(mode);
        return true;
    };
    wizard.OnOpenPair = [&window](const QString& name1, const QString& name2) {
        return window.OpenPair(name1, name2);
    };
    wizard.OnCancelComparison = [&window] { window.Diff.Cancel(); };

    // Parented to the window, so Qt frees it with the window.
    auto* drop = new TFileDropFilter(&window, 2);
    drop->OnDropFiles = [&window](const QStringList& names) { OpenDroppedFiles(window, names); };
}

void OpenDroppedFiles(Tform_diffmain& window, const QStringList& names) {
    if (IsBusy() || names.isEmpty())
        return;
    // The drag came from another program; the comparison and its Escape belong here now.
    window.activateWindow();
    // Names past the second are ignored: three dropped files open the first two.
    if (names.size() >= 2) {
        OpenPair(window, names.at(0), names.at(1));
        return;
    }
    if (!window.OnShowOpenFilesDialog)
        return;
    // As the Open command: the dialog starts from Auto and its choice stays for later openings.
    window.Workflow().SetDiffModeChoice(TDiffMode::dmAuto);
    QString name1 = names.at(0);
    QString name2;
    TDiffMode mode = TDiffMode::dmAuto;
    if (!window.OnShowOpenFilesDialog(name1, name2, mode))
        return;
    window.Workflow().SetDiffModeChoice(mode);
    OpenPair(window, name1, name2);
}
