/*
 * Reads files in blocks through POSIX descriptors to answer three questions about their bytes.
 * IsTextFile samples the first 2000 bytes and calls the file binary when too large a share of them
 * is not a tab, a line break or printable ASCII. CompareFileBytes reads two files in step and
 * gives the 1-based position of their first difference, or 0 when they are equal. ByteLinesFile
 * writes every byte as a decimal line to a temporary file. Each reader closes its file when it
 * leaves scope, and failed reads throw TFileError.
 */
#include "BinaryCompare.h"

#include "EngineError.h"
#include "TDescriptor.h"
#include "TTempFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

class TReadFile {
public:
    explicit TReadFile(const std::string& name) : FName(name) {
        FFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~TReadFile() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;

    bool IsOpen() const { return FFd >= 0; }

    // Reads until the buffer is full or the file ends; returns the bytes read.
    std::size_t ReadFully(unsigned char* buffer, std::size_t size) {
        std::size_t done = 0;
        // Short reads and EINTR are retried, so only end of file or a full buffer ends the loop.
        // CompareFileBytes relies on this to keep both files' blocks aligned.
        while (done < size) {
            const ssize_t got = ::read(FFd, buffer + done, size - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw TFileError("Cannot read file \"" + FName + "\": " + std::strerror(errno));
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    std::string FName;
    int FFd = -1;
};

// Must run right after the TReadFile is made, so that errno still holds the failure of the open.
void OpenOrThrow(const TReadFile& file, const std::string& name) {
    if (!file.IsOpen())
        throw TFileError("Cannot open file \"" + name + "\": " + std::strerror(errno));
}

} // namespace

bool IsTextFile(const std::string& name) {
    TReadFile file(name);
    OpenOrThrow(file, name);
    unsigned char head[2000];
    const std::size_t n = file.ReadFully(head, sizeof head);
    std::size_t c = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = head[i];
        if (!(b == 9 || b == 10 || b == 13 || (b >= 32 && b <= 126)))
            ++c;
    }
    std::size_t share = 0;
    if (n != 0 && c != 0) {
        // 100 * c / n rounded to the nearest integer, halves to the even neighbour.
        share = 100 * c / n;
        const std::size_t twiceRest = 2 * (100 * c % n);
        if (twiceRest > n || (twiceRest == n && share % 2 == 1))
            ++share;
    }
    // Files over 100 bytes count as binary above 5 percent, shorter ones above 49. For example, n
    // = 200 and c = 11 gives 5.5, which rounds to 6, so the file is binary. An empty file is text.
    const bool binary = n > 100 ? share > 5 : share > 49;
    return !binary;
}

std::int64_t CompareFileBytes(const std::string& name1, const std::string& name2) {
    TReadFile file1(name1);
    if (!file1.IsOpen())
        throw TFileError("Could not open file \"" + name1 + "\"");
    TReadFile file2(name2);
    if (!file2.IsOpen())
        throw TFileError("Could not open file \"" + name2 + "\"");

    // Larger blocks than the classic 1 KiB give the same answer with far fewer calls.
    constexpr std::size_t block = 64 * 1024;
    std::vector<unsigned char> buffer1(block), buffer2(block);
    std::int64_t count = 0;
    for (;;) {
        const std::size_t read1 = file1.ReadFully(buffer1.data(), block);
        const std::size_t read2 = file2.ReadFully(buffer2.data(), block);
        if (read1 == 0 && read2 == 0)
            return 0;
        const std::size_t common = std::min(read1, read2);
        if (std::memcmp(buffer1.data(), buffer2.data(), common) != 0) {
            std::size_t k = 0;
            // k stays below common, because memcmp found a difference there; "abc" against "abd"
            // gives k = 2 and position 3.
            while (buffer1[k] == buffer2[k])
                ++k;
            return count + static_cast<std::int64_t>(k) + 1;
        }
        // One file ended first, so the position is one past the shorter file: "ab" against "abc"
        // gives 3.
        if (read1 != read2)
            return count + static_cast<std::int64_t>(common) + 1;
        count += static_cast<std::int64_t>(read1);
    }
}

std::string ByteLinesFile(const std::string& name) {
    TReadFile source(name);
    OpenOrThrow(source, name);
    TTempFile target;
    std::vector<unsigned char> in(64 * 1024);
    std::string out;
    // The longest line, "255\r\n", is 5 characters, so this one reserve covers any block.
    out.reserve(in.size() * 5);
    for (;;) {
        const std::size_t got = source.ReadFully(in.data(), in.size());
        if (got == 0)
            break;
        out.clear();
        for (std::size_t i = 0; i < got; ++i) {
            out += std::to_string(in[i]);
            out += "\r\n";
        }
        WriteAll(target.Descriptor(), out.data(), out.size(), target.Path());
    }
    return target.Release();
}
