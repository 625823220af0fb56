#pragma once

#include <functional>

class QAbstractButton;

// Connects a button's click to handler, which then runs only while the program is not busy and
// never inside a previous click of the same button that is still being handled (a handler that
// pumps the message queue, as a comparison does, would otherwise start again inside itself). What
// the handler throws is shown to the user as an error instead of reaching the event loop.
void ConnectGuardedClick(QAbstractButton* button, std::function<void()> handler);
