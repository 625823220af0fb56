#include "TReportTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// The descriptor a name such as /dev/stdout or /dev/fd/3 stands for, or -1. Opening such a name
// anew would start a regular file behind it over from its beginning (or fail on a socket); the
// open descriptor writes where the caller's redirection points.
int InheritedDescriptor(const std::string& name) {
    if (name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string p(prefix);
        if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0)
            continue;
        char* end = nullptr;
        const long fd = std::strtol(name.c_str() + p.size(), &end, 10);
        if (*end == '\0' && fd >= 0 && fd <= INT_MAX)
            return static_cast<int>(fd);
    }
    return -1;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions a new file gets from the user's mask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

TReportTarget::TReportTarget(std::string name) : FName(std::move(name)) {
    FBuffer.reserve(BufferSize);
    const int inherited = InheritedDescriptor(FName);
    if (inherited >= 0) {
        FDescriptor = fcntl(inherited, F_DUPFD_CLOEXEC, 0);
        if (FDescriptor < 0)
            Fail(errno);
        return;
    }
    struct stat info {};
    if (stat(FName.c_str(), &info) != 0) {
        if (errno != ENOENT)
            Fail(errno);
        OpenReplacement(FName);
        return;
    }
    if (S_ISDIR(info.st_mode))
        Fail(EISDIR);
    if (!S_ISREG(info.st_mode)) {
        FDescriptor = open(FName.c_str(), O_WRONLY | O_CLOEXEC);
        if (FDescriptor < 0)
            Fail(errno);
        return;
    }
    // A symbolic link to a regular file: the file it points to is replaced, not the link.
    char* real = realpath(FName.c_str(), nullptr);
    if (real == nullptr)
        Fail(errno);
    const std::string path(real);
    std::free(real);
    if (access(path.c_str(), W_OK) != 0)
        Fail(errno);
    OpenReplacement(path);
    if (fchmod(FDescriptor, info.st_mode & 07777) != 0)
        Fail(errno);
}

TReportTarget::~TReportTarget() {
    if (FDescriptor >= 0)
        close(FDescriptor);
    if (!FTempPath.empty())
        unlink(FTempPath.c_str());
}

void TReportTarget::OpenReplacement(const std::string& path) {
    std::string pattern = FolderOf(path) + "/.vantrel-report-XXXXXX";
    FDescriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (FDescriptor < 0)
        Fail(errno);
    FTempPath = pattern;
    FFinalPath = path;
    if (fchmod(FDescriptor, NewFileMode()) != 0)
        Fail(errno);
}

void TReportTarget::Fail(int error) const {
    throw TReportTargetError("cannot write '" + FName + "': " + std::strerror(error));
}

void TReportTarget::Write(const char* data, std::size_t size) {
    if (FBuffer.size() + size > BufferSize)
        Flush();
    if (size >= BufferSize) {
        FBuffer.assign(data, data + size);
        Flush();
        return;
    }
    FBuffer.insert(FBuffer.end(), data, data + size);
}

void TReportTarget::Flush() {
    std::size_t done = 0;
    while (done < FBuffer.size()) {
        const ssize_t n = write(FDescriptor, FBuffer.data() + done, FBuffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(errno);
        if (n == 0)
            Fail(EIO);
        done += static_cast<std::size_t>(n);
    }
    FBuffer.clear();
}

void TReportTarget::Commit() {
    Flush();
    if (FTempPath.empty())
        return;
    // The data must be on disk before the name points at it, or a crash could leave an empty
    // report where the old one was.
    if (fsync(FDescriptor) != 0)
        Fail(errno);
    const int descriptor = std::exchange(FDescriptor, -1);
    if (close(descriptor) != 0)
        Fail(errno);
    if (rename(FTempPath.c_str(), FFinalPath.c_str()) != 0)
        Fail(errno);
    FTempPath.clear();
}
