#pragma once

#include <stdexcept>
#include <string>

// A settings file could not be read or written. The message names the section or value and is meant
// for the user ("Failed to set data for 'FormTop'").
class TRegIniError : public std::runtime_error {
public:
    explicit TRegIniError(const std::string& message) : std::runtime_error(message) {}
};
