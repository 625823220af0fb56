#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A Word document read for its text. The readers of the two formats derive from it; both give the
// document's text as lines in reading order, UTF-8, without line-break characters.
class TMSWBaseDocument {
public:
    virtual ~TMSWBaseDocument() = default;
    TMSWBaseDocument(const TMSWBaseDocument&) = delete;
    TMSWBaseDocument& operator=(const TMSWBaseDocument&) = delete;

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& name) { FFileName = name; }

    // Reads the file named by FileName(). Throws TFileError "File <name> is not found." for a
    // missing file, TFileError when it cannot be read, TEngineError when it is not a readable
    // document of this reader's format. The error message always names the file.
    void Load();
    // Reads a document held in memory; FileName() only names it in error messages.
    void LoadFromMemory(std::string_view bytes);

    const std::vector<std::string>& Lines() const { return FLines; }

    // Documents above this size are refused rather than read into memory.
    static constexpr std::size_t MaxFileSize = std::size_t{512} << 20;

protected:
    TMSWBaseDocument() = default;

    // Parses the bytes and appends the text through AppendText/EndLine.
    virtual void Parse(std::string_view bytes) = 0;

    [[noreturn]] void Fail(const std::string& reason) const;

    // What the first bytes say the file is, for errors that tell a renamed file apart.
    enum class TSignature { CompoundFile, ZipPackage, RichText, Other };
    static TSignature SignatureOf(std::string_view bytes);

    // Appends text to the current line; CR, LF and the other control characters but tab never
    // reach a line (line breaks end the line, the rest is dropped).
    void AppendText(std::string_view utf8);
    void AppendCharacter(char32_t codePoint);
    void EndLine();

private:
    void Finish();

    std::string FFileName;
    std::vector<std::string> FLines;
    std::string FCurrent;
    bool FCurrentOpen = false; // something was appended since the last EndLine
};
