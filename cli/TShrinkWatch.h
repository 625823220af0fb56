#pragma once

#include <array>
#include <string>
#include <sys/types.h>

// Large inputs are read through memory mappings. When one is cut short by another program while
// the tool still reads it, the engine's guard reads zeros for the lost part (TFileBytes), and a
// line handed to write() straight from a lost page fails with EFAULT ("Bad address"). Either way
// the input is to blame, not the output: the watch notes the inputs' sizes when the run begins,
// and Message() names the one that is shorter now.
class TShrinkWatch {
public:
    TShrinkWatch(const std::string& name1, const std::string& name2);

    // True when an input was cut short while it was read (the guard saw it). Clears the notice.
    static bool InputShrank();
    // "file "<name>" shrank while it was being read", for the first input shorter than it was;
    // a line naming no file when neither is.
    std::string Message() const;

private:
    struct TInput {
        std::string Name;
        off_t Size = -1;
    };
    std::array<TInput, 2> FInputs;
};
