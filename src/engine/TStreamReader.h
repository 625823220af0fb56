#pragma once

#include "TTempFile.h"

#include <functional>
#include <optional>
#include <string>

// Files whose size says nothing about their contents: pipes, FIFOs, character devices such as
// /dev/null or a terminal, and the files under /proc and /sys, which report 0 or 4096 bytes
// whatever they hold. They are read once, to their end, into a temporary file that every later step
// (the content tests, the line reading, a byte comparison) can read as often as it needs.
class TStreamReader {
public:
    // Called while the reader waits for more bytes (about ten times a second) and after every
    // chunk; returning false stops the copy.
    using TProceed = std::function<bool()>;

    // Whether the name must be read as a stream. Folders and missing files are not streams.
    static bool IsStream(const std::string& name);

    // The stream's bytes in a new temporary file, or nothing when proceed stopped the copy. The
    // copy's name ends in the stream name's extension, so that a FIFO called "a.jpg" or "a.docx"
    // is taken for a picture or a Word document by its bytes, never by reading the FIFO again.
    // Throws TFileError naming the file when it cannot be opened or read.
    static std::optional<TTempFile> Copy(const std::string& name, const TProceed& proceed);
};
