#pragma once

#include <QString>

#include <exception>
#include <functional>

// Runs a command handler and shows what it throws as an error dialog instead of letting it reach
// the event loop, where it would end the program. Returns false when the handler threw.
bool ReportErrors(const std::function<void()>& handler);

// What the user is told of an exception: its own text, or a sentence for running out of memory,
// whose library text ("std::bad_alloc") means nothing to a user.
QString ErrorText(const std::exception& error);
