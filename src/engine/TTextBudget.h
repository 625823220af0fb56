#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

// The caller of a Word conversion asked it to stop (Escape in the window, an interrupt in the
// command-line tool). Not a failure: the comparison ends as cancelled.
class TConversionCancelled : public std::runtime_error {
public:
    TConversionCancelled() : std::runtime_error("the conversion was cancelled") {}
};

// A document's text outgrew a bound; the message says which, for the error that names the file.
class TTextLimitError : public std::runtime_error {
public:
    explicit TTextLimitError(const std::string& reason) : std::runtime_error(reason) {}
};

// What a document reader may still produce, charged while the text grows rather than measured
// afterwards: a few kilobytes of a document can repeat a list label or a field into gigabytes,
// and such text must stop long before it has taken the memory. The same ticks ask the caller now
// and then whether to go on, so that reading a document can be cancelled like a comparison.
class TTextBudget {
public:
    using TKeepGoing = std::function<bool()>;

    // Work between two questions to the caller: bytes charged, each call counting at least one.
    static constexpr std::size_t PollInterval = 64 * 1024;

    void SetLimit(std::size_t bytes) { FLimit = bytes; }
    std::size_t Limit() const { return FLimit; }
    void SetKeepGoing(TKeepGoing keepGoing) { FKeepGoing = std::move(keepGoing); }
    void Reset() { FUsed = FSincePoll = 0; }

    // Counts bytes of text. Throws TTextLimitError once the total passes the limit and
    // TConversionCancelled when the caller, asked, says stop.
    void Charge(std::size_t bytes) {
        FUsed += bytes;
        if (FUsed > FLimit)
            ThrowLimit();
        FSincePoll += bytes + 1;
        if (FSincePoll >= PollInterval)
            Poll();
    }
    // Asks the caller at once; for the steps between the charges.
    void Poll();

private:
    [[noreturn]] void ThrowLimit() const;

    std::size_t FLimit = static_cast<std::size_t>(-1);
    std::size_t FUsed = 0;
    std::size_t FSincePoll = 0;
    TKeepGoing FKeepGoing;
};
