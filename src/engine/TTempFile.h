#pragma once

#include <string>

// A new file in the user's temporary folder, named by the system with the prefix "Diff" and
// readable only by the user. The file is removed when the object goes, unless Release() handed it
// over.
class TTempFile {
public:
    // suffix ends the name ("Diff1a2B3c.jpg"), for readers that go by a file's extension; it must
    // hold no "/".
    explicit TTempFile(const std::string& suffix = {});
    ~TTempFile();
    TTempFile(TTempFile&& other) noexcept;
    TTempFile& operator=(TTempFile&& other) noexcept;
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    const std::string& Path() const { return FPath; }
    int Descriptor() const { return FFd; } // open for writing until Close()
    void Close();
    std::string Release(); // keeps the file; the caller deletes it

private:
    std::string FPath;
    int FFd = -1;
};

// The user's temporary folder: $TMPDIR when set, else /tmp.
std::string TemporaryFolder();
