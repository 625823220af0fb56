#pragma once

#include "TDialogPresenter.h"

#include <QMessageBox>

#include <memory>

// Shows the standard dialogs as modal QMessageBoxes: the kind's icon and caption, "OK" or "&Yes"
// and
// "&No", "&Help" after them when there is a help context, the requested default button focused and
// the "Don't show this again" check box below the buttons when offered. Before showing, a
// minimised program is restored and brought to the front.
class TMessageBoxPresenter : public TDialogPresenter {
public:
    TDialogResult Present(const TDialogRequest& request) override;

    // The box Present shows, built but not shown (for tests of its look).
    static std::unique_ptr<QMessageBox> Build(const TDialogRequest& request,
                                              QWidget* parent = nullptr);
    // How a finished box was closed.
    static TDialogResult ResultOf(const QMessageBox& box);
};
