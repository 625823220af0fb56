/*
 * Owns one temporary file from creation to removal. The constructor makes the file with mkstemps
 * and keeps its path and open descriptor. The caller writes through Descriptor() and calls
 * Close(), and then either takes the file with Release() or lets the destructor unlink it. Moves
 * pass both path and descriptor along and leave the source empty, so the source's destructor
 * removes nothing.
 */
#include "TTempFile.h"

#include "EngineError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

std::string TemporaryFolder() {
    // An empty TMPDIR counts as unset; otherwise the pattern would become "/DiffXXXXXX" at the
    // root.
    const char* dir = std::getenv("TMPDIR");
    if (dir != nullptr && *dir != '\0')
        return dir;
    return "/tmp";
}

TTempFile::TTempFile(const std::string& suffix) {
    // mkstemps creates the file exclusively with mode 0600, so no other user can take the name
    // first.
    std::string pattern = TemporaryFolder() + "/DiffXXXXXX" + suffix;
    // mkstemps rewrites the six X in place, so the pattern goes into a writable, null-terminated
    // buffer; with suffix ".jpg" the length 4 tells it the X stand just before the last four
    // characters.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FFd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (FFd < 0)
        throw TFileError("Cannot create a temporary file in \"" + TemporaryFolder() +
                         "\": " + std::strerror(errno));
    // The path is stored only after success: a throwing constructor leaves no object, so no
    // destructor runs to unlink anything.
    FPath = name.data();
}

TTempFile::~TTempFile() {
    Close();
    // An empty path means Release() or a move took the file, which is then left in place.
    if (!FPath.empty())
        ::unlink(FPath.c_str());
}

TTempFile::TTempFile(TTempFile&& other) noexcept
    : FPath(std::exchange(other.FPath, {})), FFd(std::exchange(other.FFd, -1)) {}

TTempFile& TTempFile::operator=(TTempFile&& other) noexcept {
    if (this != &other) {
        // The file this object held moves into old, whose destructor closes and unlinks it as the
        // block ends.
        TTempFile old(std::move(*this));
        FPath = std::exchange(other.FPath, {});
        FFd = std::exchange(other.FFd, -1);
    }
    return *this;
}

void TTempFile::Close() {
    if (FFd >= 0)
        ::close(FFd);
    // Always resetting to -1 makes a second Close() do nothing.
    FFd = -1;
}

std::string TTempFile::Release() {
    Close();
    // Closing first hands over a finished file; the emptied path keeps the destructor from
    // unlinking it.
    return std::exchange(FPath, {});
}
