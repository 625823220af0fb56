#include "TSupportShortCutFilter.h"

#include <QEvent>
#include <QKeyEvent>

TSupportShortCutFilter::TSupportShortCutFilter(std::function<void()> action, QObject* parent)
    : QObject(parent), FAction(std::move(action)) {}

bool TSupportShortCutFilter::IsShortCut(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return event.key() == Qt::Key_S && held.testFlag(Qt::ControlModifier) &&
           held.testFlag(Qt::ShiftModifier);
}

bool TSupportShortCutFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    if (!IsShortCut(*static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(watched, event);

    // Accepting the override keeps menu commands bound to the same keys from firing, so the key
    // press itself comes here, where it is answered and stopped.
    event->accept();
    if (type != QEvent::KeyPress || FRunning || !FAction)
        return true;
    FRunning = true;
    struct TRunningReset {
        bool& Running;
        ~TRunningReset() { Running = false; }
    } const reset{FRunning};
    FAction();
    return true;
}
