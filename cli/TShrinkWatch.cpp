#include "TShrinkWatch.h"

#include "TFileBytes.h"

#include <sys/stat.h>

namespace {

off_t SizeOf(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : -1;
}

} // namespace

TShrinkWatch::TShrinkWatch(const std::string& name1, const std::string& name2)
    : FInputs{{{name1, SizeOf(name1)}, {name2, SizeOf(name2)}}} {
    // A notice left from an earlier pair (a folder comparison runs many) is not this pair's.
    TFileBytes::TakeShrinkNotice();
}

bool TShrinkWatch::InputShrank() {
    return TFileBytes::TakeShrinkNotice();
}

std::string TShrinkWatch::Message() const {
    for (const TInput& input : FInputs)
        if (input.Size >= 0 && SizeOf(input.Name) < input.Size)
            return "file \"" + input.Name + "\" shrank while it was being read";
    return "an input file shrank while it was being read";
}
