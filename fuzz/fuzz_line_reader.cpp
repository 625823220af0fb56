// Reads arbitrary bytes as a text file and holds the result to the loading rules, written out here
// the plain way: the text ends at its first Ctrl-Z (byte 26); it splits at every LF; a line break
// at the very end adds no line; every CR is dropped; there is at least one line. The codes found
// while reading must be the codes of the lines read.
#include "LineCode.h"
#include "TKELStringList.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> ExpectedLines(std::string_view text) {
    text = text.substr(0, text.find('\x1a'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', start);
        std::string line(text.substr(start, feed == std::string_view::npos ? feed : feed - start));
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(std::move(line));
        if (feed == std::string_view::npos)
            break;
        start = feed + 1;
    }
    if (lines.size() > 1 && text.ends_with('\n'))
        lines.pop_back();
    return lines;
}

// The input as a file with a name: a memory file, rewritten for every input.
const std::string& InputPath(int& fd) {
    static int descriptor = memfd_create("vantrel-fuzz-lines", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    if (descriptor < 0)
        std::abort();
    fd = descriptor;
    return path;
}

void Write(int fd, const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fd = -1;
    const std::string& path = InputPath(fd);
    Write(fd, data, size);

    std::vector<std::int32_t> codes;
    const TKELStringList list = TKELStringList::FromFile(path, &codes);
    const std::vector<std::string> expected =
        ExpectedLines({reinterpret_cast<const char*>(data), size});
    if (list.Size() != expected.size() || codes.size() != expected.size())
        std::abort();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string_view line = list[static_cast<std::int32_t>(i)];
        if (line != expected[i] || codes[i] != LineCode(line))
            std::abort();
    }
    if (list.LineCodes() != codes)
        std::abort();
    return 0;
}
