#pragma once

#include <stdexcept>
#include <string>

// A print job that could not go on: the printer or PDF file could not be opened, or a new page
// could not be started.
class TPrintError : public std::runtime_error {
public:
    explicit TPrintError(const std::string& message) : std::runtime_error(message) {}
};
