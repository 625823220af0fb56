/*
 * Reads one folder into a list of names, each with the kind, size and modification time fstatat
 * gives, sorted by bytes, and reads the text of a symbolic link. ListFolder also records the
 * folder's own device and inode so a caller can notice a folder met again on its path.
 */
#include "TFolderContents.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Closes the stream on every return of ListFolder, error paths included.
class TOpenFolder {
public:
    explicit TOpenFolder(const std::string& path) : FDir(::opendir(path.c_str())) {}
    ~TOpenFolder() {
        if (FDir != nullptr)
            ::closedir(FDir);
    }
    TOpenFolder(const TOpenFolder&) = delete;
    TOpenFolder& operator=(const TOpenFolder&) = delete;
    DIR* Get() const { return FDir; }

private:
    DIR* FDir;
};

TFileKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return TFileKind::Regular;
    if (S_ISDIR(mode))
        return TFileKind::Folder;
    if (S_ISLNK(mode))
        return TFileKind::Link;
    if (S_ISFIFO(mode))
        return TFileKind::Fifo;
    if (S_ISSOCK(mode))
        return TFileKind::Socket;
    if (S_ISCHR(mode))
        return TFileKind::CharDevice;
    if (S_ISBLK(mode))
        return TFileKind::BlockDevice;
    return TFileKind::Other;
}

TFolderSide SideOf(const struct stat& info) {
    TFolderSide side;
    side.Kind = KindOf(info.st_mode);
    side.Size = static_cast<std::int64_t>(info.st_size);
    // Nanoseconds since the epoch: st_mtim of 2 s and 5 ns gives 2000000005.
    side.ModifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                      static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return side;
}

bool IsDotName(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

TFolderListing ListFolder(const std::string& path, bool followLinks) {
    TFolderListing listing;
    const TOpenFolder folder(path);
    if (folder.Get() == nullptr) {
        listing.Error = std::strerror(errno);
        return listing;
    }
    const int fd = ::dirfd(folder.Get());
    struct stat self {};
    // If fstat fails, Self keeps its zero default.
    if (::fstat(fd, &self) == 0)
        listing.Self = {self.st_dev, self.st_ino};
    // Without following, fstatat describes a link itself, which then shows as kind Link.
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    for (;;) {
        // readdir returns null both at the end and on error; clearing errno first tells the two
        // apart after the loop.
        errno = 0;
        const dirent* item = ::readdir(folder.Get());
        if (item == nullptr)
            break;
        if (IsDotName(item->d_name))
            continue;
        TListedName listed;
        listed.Name = item->d_name;
        struct stat info {};
        if (::fstatat(fd, item->d_name, &info, flags) == 0)
            listed.Side = SideOf(info);
        else
            listed.Error = std::strerror(errno);
        listing.Items.push_back(std::move(listed));
    }
    // A read error drops the names listed so far, so a listing is either whole or empty with an
    // error.
    if (errno != 0) {
        listing.Error = std::strerror(errno);
        listing.Items.clear();
        return listing;
    }
    // std::string compares as unsigned bytes: the C locale's order, which diff -r uses there.
    std::sort(listing.Items.begin(), listing.Items.end(),
              [](const TListedName& a, const TListedName& b) { return a.Name < b.Name; });
    return listing;
}

std::string ReadLinkTarget(const std::string& path, std::string& error) {
    // readlink neither ends the text with a null nor reports truncation, so a result filling the
    // buffer may be cut short; the buffer doubles, 256 then 512 and so on, until the text fits
    // with room to spare.
    std::string target(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
        if (got < 0) {
            error = std::strerror(errno);
            return {};
        }
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            return target;
        }
        target.resize(target.size() * 2);
    }
}
