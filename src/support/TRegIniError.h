#pragma once

#include <stdexcept>
#include <string>

// A settings file could not be read or written. Message() names the section or value ("Failed to
// set data for 'FormTop'"); what() adds the settings file it concerns, so a report tells the user
// which file to look at.
class TRegIniError : public std::runtime_error {
public:
    explicit TRegIniError(const std::string& message, const std::string& fileName = {})
        : std::runtime_error(fileName.empty() ? message
                                              : "Settings file \"" + fileName + "\": " + message),
          FMessage(message) {}

    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};
