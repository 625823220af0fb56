#include "BusyState.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStringList>

namespace {

struct TBusyState {
    int Depth = 0;
    QStringList Texts;
    bool CursorOverridden = false; // we hold one entry on Qt's override cursor stack
};

TBusyState& State() {
    static TBusyState state;
    return state;
}

bool HasGuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Qt's override cursors nest, but the busy cursor is one state: the first level sets it, later
// levels only make sure it is still the wait cursor, and the last pop gives it back.
void ShowWaitCursor() {
    TBusyState& state = State();
    if (!HasGuiApplication())
        return;
    if (state.CursorOverridden) {
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    state.CursorOverridden = true;
}

void ShowNormalCursor() {
    TBusyState& state = State();
    if (!state.CursorOverridden || !HasGuiApplication())
        return;
    QGuiApplication::restoreOverrideCursor();
    state.CursorOverridden = false;
}

} // namespace

void PushBusyStatus(const QString& text) {
    TBusyState& state = State();
    ShowWaitCursor();
    ++state.Depth;
    if (!text.isEmpty() || state.Texts.isEmpty())
        state.Texts.append(text);
    else
        state.Texts.append(state.Texts.last());
}

void PopBusyStatus() {
    TBusyState& state = State();
    if (state.Depth > 0) {
        --state.Depth;
        state.Texts.removeLast();
    }
    if (state.Depth == 0)
        ShowNormalCursor();
}

bool IsBusy() {
    return State().Depth > 0;
}

int BusyDepth() {
    return State().Depth;
}

QString CurrentBusyStatus() {
    const TBusyState& state = State();
    return state.Texts.isEmpty() ? QString() : state.Texts.last();
}
