#pragma once

#include <cstddef>
#include <memory>
#include <string>

// The bytes of a file as loaded for comparison. Large files are mapped from the page cache instead
// of copied into fresh memory, which halves the cost of loading them. A mapped file that another
// program shrinks while we hold it would make the next read of a lost page fatal (SIGBUS); a
// process-wide guard maps zero bytes over the lost part instead, so the text reads as zeros.
class TFileBytes {
public:
    TFileBytes() = default;
    ~TFileBytes();
    TFileBytes(TFileBytes&& other) noexcept;
    TFileBytes& operator=(TFileBytes&& other) noexcept;
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;

    // Maps the file where it can, else reads it. Throws TFileError naming the file.
    static TFileBytes Load(const std::string& name);
    // A private, writable copy of the file.
    static TFileBytes Read(const std::string& name);
    // A private buffer of the given size, contents undefined.
    static TFileBytes Buffer(std::size_t size);
    // Whether the guard has put zeros over a shrunk file since the last call: what was read of it
    // is then not the file. Clears the notice.
    static bool TakeShrinkNotice();

    const char* Data() const { return FData; }
    std::size_t Size() const { return FSize; }
    bool Mapped() const { return FMapped; }
    // Writable bytes: only for private buffers.
    char* MutableData() { return FMapped ? nullptr : FOwned.get(); }
    // A private copy of these bytes; the mapping, if any, is released.
    TFileBytes ToPrivate() const;
    void ShrinkTo(std::size_t size) { FSize = size < FSize ? size : FSize; }

private:
    void Release();

    std::unique_ptr<char[]> FOwned;
    const char* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FMappedLength = 0;
    bool FMapped = false;
};
