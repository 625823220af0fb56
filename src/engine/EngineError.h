#pragma once

#include <stdexcept>
#include <string>

// Errors raised by the comparison engine and the file component; the message is meant for the user.
class TEngineError : public std::runtime_error {
public:
    explicit TEngineError(const std::string& message) : std::runtime_error(message) {}
};

// A file could not be opened, read or written; the message names the file.
class TFileError : public TEngineError {
public:
    explicit TFileError(const std::string& message) : TEngineError(message) {}
};
