#pragma once

#include <functional>

// Runs a command handler and shows what it throws as an error dialog instead of letting it reach
// the event loop, where it would end the program. Returns false when the handler threw.
bool ReportErrors(const std::function<void()>& handler);
