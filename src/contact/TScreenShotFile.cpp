#include "TScreenShotFile.h"

#include "TContactError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A POSIX file descriptor closed on every way out of the scope that opened it.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor) : FDescriptor(descriptor) {}
    ~TFileDescriptor() {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return FDescriptor; }
    bool IsOpen() const { return FDescriptor >= 0; }
    // Closes now, so that a failure to write back the last bytes can be reported.
    bool Close() {
        const int descriptor = FDescriptor;
        FDescriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int FDescriptor;
};

std::string SystemError(int error) {
    return std::strerror(error);
}

std::string CannotSave(const QString& path, const std::string& reason) {
    return "The screen shot cannot be saved as " + path.toStdString() + ": " + reason;
}

// Takes away what holds the name in folder, if it may: only this user's entries that are not
// folders. unlinkat removes a link itself, never what it points to.
void ClearName(int folder, const QByteArray& name, const QString& path) {
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        throw TContactError(CannotSave(path, SystemError(errno)));
    }
    if (S_ISDIR(status.st_mode))
        throw TContactError(CannotSave(path, "a folder of that name is in the way."));
    if (status.st_uid != ::geteuid())
        throw TContactError(CannotSave(path, "another user's file of that name is in the way."));
    if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT)
        throw TContactError(CannotSave(path, SystemError(errno)));
}

// Writes all bytes, going on after interruptions and short writes; false with errno set on failure.
bool WriteAll(int descriptor, const std::vector<unsigned char>& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t count = ::write(descriptor, data.data() + written, data.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

std::vector<std::unique_ptr<TScreenShotFile>>& KeptFiles() {
    // Destroyed at normal process exit, which removes whatever is still kept.
    static std::vector<std::unique_ptr<TScreenShotFile>> files;
    return files;
}

} // namespace

TScreenShotFile::TScreenShotFile(const QString& folder, const QString& name,
                                 const std::vector<unsigned char>& data)
    : FPath(QDir(folder).filePath(name)), FEncodedPath(QFile::encodeName(FPath)) {
    const QByteArray encodedFolder = QFile::encodeName(folder);
    const QByteArray encodedName = QFile::encodeName(name);
    // Every step works relative to the folder opened once, so a folder swapped for a link half
    // way through changes nothing.
    const TFileDescriptor folderDescriptor(
        ::open(encodedFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderDescriptor.IsOpen())
        throw TContactError("The temporary folder " + folder.toStdString() +
                            " cannot be used: " + SystemError(errno));
    // An earlier file kept under this name is about to go; its record must not outlive it, or it
    // could take a new file that happens to get the same inode number.
    std::erase_if(KeptFiles(), [this](std::unique_ptr<TScreenShotFile>& kept) {
        if (kept->FPath != FPath)
            return false;
        kept->FRemoved = true;
        return true;
    });
    ClearName(folderDescriptor.Get(), encodedName, FPath);

    // O_EXCL fails on anything that took the name in the meantime, a link included.
    TFileDescriptor file(::openat(folderDescriptor.Get(), encodedName.constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  S_IRUSR | S_IWUSR));
    if (!file.IsOpen())
        throw TContactError(CannotSave(FPath, SystemError(errno)));

    struct stat status {};
    const bool written = ::fstat(file.Get(), &status) == 0 && WriteAll(file.Get(), data);
    const int writeError = errno;
    const bool closed = file.Close();
    if (!written || !closed) {
        ::unlinkat(folderDescriptor.Get(), encodedName.constData(), 0);
        throw TContactError(CannotSave(FPath, SystemError(written ? errno : writeError)));
    }
    FDevice = status.st_dev;
    FInode = status.st_ino;
}

TScreenShotFile::~TScreenShotFile() {
    Remove();
}

void TScreenShotFile::Remove() noexcept {
    if (FRemoved)
        return;
    FRemoved = true;
    struct stat status {};
    if (::lstat(FEncodedPath.constData(), &status) != 0)
        return;
    if (status.st_dev != FDevice || status.st_ino != FInode)
        return;
    ::unlink(FEncodedPath.constData());
}

QString ScreenShotFolder() {
    return QDir::tempPath();
}

QString ScreenShotFileName() {
    return QStringLiteral("VantrelScreenShot.jpg");
}

void KeepUntilExit(std::unique_ptr<TScreenShotFile> file) {
    if (!file)
        return;
    static bool connected = false;
    if (!connected && QCoreApplication::instance() != nullptr) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         &RemoveKeptFiles);
        connected = true;
    }
    KeptFiles().push_back(std::move(file));
}

void RemoveKeptFiles() {
    KeptFiles().clear();
}
