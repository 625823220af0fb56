#include "TStreamReader.h"

#include "EngineError.h"
#include "FileNames.h"
#include "TDescriptor.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// From linux/magic.h, which is not always installed.
constexpr long ProcMagic = 0x9fa0;
constexpr long SysfsMagic = 0x62656572;

// How long one wait for more bytes lasts before the caller is asked whether to go on.
constexpr int WaitMilliseconds = 100;

[[noreturn]] void Fail(const std::string& what, const std::string& name, int error) {
    throw TFileError(what + " \"" + name + "\": " + std::strerror(error));
}

// Waits until the stream has bytes (or its end) to read; false when proceed says stop.
bool WaitForBytes(int fd, const TStreamReader::TProceed& proceed) {
    for (;;) {
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, WaitMilliseconds);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true; // not pollable: the read below blocks or fails on its own
        if (!proceed())
            return false;
    }
}

// The extension a stream's copy keeps, so that its type is still told by its name; none when it
// is too long to be a file type's.
std::string CopyExtension(const std::string& name) {
    constexpr std::size_t MaxExtension = 16;
    std::string extension = FileExtension(name);
    return extension.size() > MaxExtension ? std::string() : extension;
}

} // namespace

bool TStreamReader::IsStream(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    if (!S_ISREG(info.st_mode))
        return true;
    struct statfs system {};
    if (::statfs(name.c_str(), &system) != 0)
        return false;
    return system.f_type == ProcMagic || system.f_type == SysfsMagic;
}

std::optional<TTempFile> TStreamReader::Copy(const std::string& name, const TProceed& proceed) {
    // Non-blocking, so that a FIFO without a writer yet does not hold the open itself.
    TDescriptor in(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.Get() < 0)
        Fail("Cannot open file", name, errno);
    TTempFile copy(CopyExtension(name));
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        if (!WaitForBytes(in.Get(), proceed))
            return std::nullopt;
        const ssize_t got = ::read(in.Get(), chunk.data(), chunk.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            Fail("Cannot read file", name, errno);
        if (got == 0)
            break;
        WriteAll(copy.Descriptor(), chunk.data(), static_cast<std::size_t>(got), copy.Path());
        if (!proceed())
            return std::nullopt;
    }
    copy.Close();
    return copy;
}
