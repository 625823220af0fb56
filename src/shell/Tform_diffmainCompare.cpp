// The main window's side of what comparisons ignore: the Compare menu, whose commands change the
// comparison component's options and compare the pair on the screen again at once, and the header
// text that says what the comparison shown ignores.

#include "Tform_diffmain.h"

#include "BusyState.h"
#include "CompareOptionItems.h"
#include "ReportErrors.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

void Tform_diffmain::CreateCompareCommands() {
    for (const TCompareOptionItem& item : CompareOptionItems()) {
        auto* action = new QAction(QString::fromLatin1(item.MenuCaption), this);
        action->setObjectName(QStringLiteral("act_") + QString::fromLatin1(item.Name));
        const QString hint = QString::fromLatin1(item.CheckCaption).remove(QLatin1Char('&'));
        action->setStatusTip(hint);
        action->setToolTip(hint);
        action->setCheckable(true);
        const auto field = item.Field;
        connect(action, &QAction::triggered, this, [this, field](bool checked) {
            ReportErrors([this, field, checked] { IgnoreCommandExecute(field, checked); });
        });
        FIgnoreActions.emplace_back(action, field);
        addAction(action);
    }
}

void Tform_diffmain::CreateCompareMenu() {
    menu_compare = menuBar()->addMenu(QStringLiteral("&Compare"));
    menu_compare->setObjectName(QStringLiteral("menu_compare"));
    for (const auto& [action, field] : FIgnoreActions)
        menu_compare->addAction(action);
}

// A running comparison keeps the options it started with: while busy the command is undone.
void Tform_diffmain::IgnoreCommandExecute(bool TCompareOptions::*field, bool checked) {
    if (IsBusy()) {
        ShowIgnoreChoices();
        return;
    }
    TCompareOptions options = Diff.CompareOptions();
    options.*field = checked;
    Diff.SetCompareOptions(options);
    act_refreshExecute();
}

void Tform_diffmain::ShowIgnoreChoices() {
    for (const auto& [action, field] : FIgnoreActions)
        action->setChecked(Diff.CompareOptions().*field);
}
