#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

// The program-wide short-cut Ctrl+Shift+S (with or without Alt), seen before any window, menu
// command or control gets the key. Installed as an event filter on the application. The key is
// always taken, whatever the action does, and reaches nothing else; while the action runs (its
// question is open, the mail program is starting) the short-cut is taken and ignored.
class TSupportShortCutFilter : public QObject {
    Q_OBJECT
public:
    explicit TSupportShortCutFilter(std::function<void()> action, QObject* parent = nullptr);

    static bool IsShortCut(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> FAction;
    bool FRunning = false;
};
