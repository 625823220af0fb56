#pragma once

#include <stdexcept>
#include <string>

// Something on the way to a support e-mail failed: the screen could not be captured or encoded,
// the screen-shot file could not be written, or the mail composer refused the message. The message
// is meant for the user; it follows "There was a problem sending the email: ".
class TContactError : public std::runtime_error {
public:
    explicit TContactError(const std::string& message) : std::runtime_error(message) {}
};
