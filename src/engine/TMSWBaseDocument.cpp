/*
 * Reads a Word file into memory and collects its text as lines. Load accepts only a regular file,
 * reads it in 64 KiB chunks under the MaxFileSize cap, then passes the bytes to LoadFromMemory.
 * LoadFromMemory clears earlier lines and runs the derived Parse. Parse feeds text through
 * AppendText, AppendCharacter and EndLine. Finish closes a last line left open, and text-limit
 * errors become errors that name the file.
 */
#include "TMSWBaseDocument.h"

#include "EngineError.h"
#include "WordText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a file descriptor on every way out.
class TFdCloser {
public:
    explicit TFdCloser(int fd) : FFd(fd) {}
    ~TFdCloser() { ::close(FFd); }
    // Copying is disabled so the descriptor is closed only once.
    TFdCloser(const TFdCloser&) = delete;
    TFdCloser& operator=(const TFdCloser&) = delete;

private:
    int FFd;
};

std::string ReadError(const std::string& name, int error) {
    return "Cannot read file \"" + name + "\": " + std::strerror(error);
}

} // namespace

void TMSWBaseDocument::Load() {
    struct stat info {};
    // A directory is reported as not found, the same as a missing path.
    if (::stat(FFileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        throw TFileError("File " + FFileName + " is not found.");
    // A pipe or a device would block or never end; only plain files are documents.
    if (!S_ISREG(info.st_mode))
        Fail("it is not a regular file");
    const int fd = ::open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw TFileError(ReadError(FFileName, errno));
    TFdCloser closer(fd);
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw TFileError(ReadError(FFileName, errno));
        if (got == 0)
            break;
        FBudget.Poll();
        // The check comes before appending, so bytes never grows past MaxFileSize; MaxFileSize >>
        // 20 gives 512 for the message.
        if (bytes.size() + static_cast<std::size_t>(got) > MaxFileSize)
            Fail("the file is larger than " + std::to_string(MaxFileSize >> 20) + " MB");
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    LoadFromMemory(bytes);
}

void TMSWBaseDocument::LoadFromMemory(std::string_view bytes) {
    // Clears the results of an earlier load.
    FLines.clear();
    FCurrent.clear();
    FCurrentOpen = false;
    if (bytes.empty())
        Fail("the file is empty");
    FBudget.Reset();
    try {
        Parse(bytes);
    } catch (const TTextLimitError& error) {
        Fail(error.what());
    }
    Finish();
}

void TMSWBaseDocument::Fail(const std::string& reason) const {
    throw TEngineError("Cannot read the Word document \"" + FFileName + "\": " + reason + ".");
}

void TMSWBaseDocument::AppendText(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8))
        AppendCharacter(c);
}

void TMSWBaseDocument::AppendCharacter(char32_t codePoint) {
    // Each of CR, LF and the two Unicode separators ends a line, so a CR LF pair also leaves an
    // empty line after the text.
    if (codePoint == U'\r' || codePoint == U'\n' || codePoint == 0x2028 || codePoint == 0x2029) {
        EndLine();
        return;
    }
    // Other C0 controls, DEL and the byte-order mark are dropped, while tab is kept.
    if ((codePoint < 0x20 && codePoint != U'\t') || codePoint == 0x7F || codePoint == 0xFEFF)
        return;
    AppendUtf8(FCurrent, codePoint);
    // Marks the line open, so Finish still emits text that no break closed.
    FCurrentOpen = true;
}

void TMSWBaseDocument::EndLine() {
    // An empty current line is pushed too, so blank paragraphs stay as lines.
    FLines.push_back(std::move(FCurrent));
    FCurrent.clear();
    FCurrentOpen = false;
}

void TMSWBaseDocument::Finish() {
    if (FCurrentOpen)
        EndLine();
}

TMSWBaseDocument::TSignature TMSWBaseDocument::SignatureOf(std::string_view bytes) {
    // substr clamps to short inputs, which then just compare unequal.
    if (bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return TSignature::CompoundFile;
    if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4))
        return TSignature::ZipPackage;
    if (bytes.substr(0, 5) == "{\\rtf")
        return TSignature::RichText;
    return TSignature::Other;
}
