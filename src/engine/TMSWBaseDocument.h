#pragma once

#include "TTextBudget.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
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
    // document of this reader's format or its text would pass MaxTextSize. The error message
    // always names the file. Throws TConversionCancelled when the keep-going callback says stop.
    void Load();
    // Reads a document held in memory; FileName() only names it in error messages.
    void LoadFromMemory(std::string_view bytes);

    const std::vector<std::string>& Lines() const { return FLines; }

    // Documents above this size are refused rather than read into memory.
    static constexpr std::size_t MaxFileSize = std::size_t{512} << 20;
    // No document may produce more text than this (UTF-8 bytes, two for each line end). Real
    // documents of thousands of pages produce a few megabytes; only a document that repeats its
    // own structures (list labels) gets anywhere near. At the default wrap column this is about
    // 3.3 million lines, well within what a comparison holds, and the conversion's working copies
    // of the text then stay near a gigabyte and a half.
    static constexpr std::size_t MaxTextSize = std::size_t{256} << 20;
    // A lower bound, for callers with less memory to spare.
    void SetMaxTextSize(std::size_t bytes) { FBudget.SetLimit(bytes); }
    // Asked now and then while the document is read; returning false cancels the reading.
    void SetKeepGoing(TTextBudget::TKeepGoing keepGoing) {
        FBudget.SetKeepGoing(std::move(keepGoing));
    }

protected:
    TMSWBaseDocument() { FBudget.SetLimit(MaxTextSize); }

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

    // The readers charge their text here while it grows.
    TTextBudget& Budget() { return FBudget; }

private:
    void Finish();

    std::string FFileName;
    std::vector<std::string> FLines;
    std::string FCurrent;
    bool FCurrentOpen = false; // something was appended since the last EndLine
    TTextBudget FBudget;
};
