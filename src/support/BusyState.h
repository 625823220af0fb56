#pragma once

#include <QString>

// The process-wide busy state: a nesting depth with one status text per level and the wait cursor
// while any level is open. Long operations hold one level (use TBusyGuard); commands and forms test
// IsBusy() and ignore input meanwhile. User-interface thread only.

// Enters one more level. An empty text at an inner level repeats the text of the level below, so
// the status line keeps showing what the outer operation is doing.
void PushBusyStatus(const QString& text);
// Leaves one level; at depth 0 it only makes sure the normal cursor is back.
void PopBusyStatus();
bool IsBusy();
int BusyDepth();
// The innermost status text; empty when not busy.
QString CurrentBusyStatus();
