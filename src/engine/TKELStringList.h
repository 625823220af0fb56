#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TLineStore;
struct TCompareOptions;

// The lines of a file as read for comparison. The text lives in one buffer per file and every line
// is a view into it, so a list of a million lines costs one allocation for the text and eight bytes
// a line. Lists are immutable values: copies share the buffer.
//
// Loading rules: a line ends at LF or CR LF; a CR not followed by LF is dropped from the line; a
// byte 26 (Ctrl-Z) ends the file; a line break at the very end adds no empty line; a file yields
// at least one line.
class TKELStringList {
public:
    // Called now and then while a large file is read or its lines coded (after every mebibyte of
    // text or byte lines, after every 65,536 text lines coded through options), so that a caller
    // can keep its window alive and stop the work: returning false stops it.
    using TProceed = std::function<bool()>;

    TKELStringList();
    // With codes, also the code of every line (what LineCodes gives), found while reading.
    static TKELStringList FromFile(const std::string& name,
                                   std::vector<std::int32_t>* codes = nullptr);
    // FromFile, calling proceed on the way; nothing once proceed stopped the reading.
    static std::optional<TKELStringList>
    FromFile(const std::string& name, std::vector<std::int32_t>* codes, const TProceed& proceed);
    static TKELStringList FromLines(std::initializer_list<std::string_view> lines);
    static TKELStringList FromLines(const std::vector<std::string>& lines);
    // A binary file as one line per byte, each the byte's value in decimal ("0" to "255").
    static TKELStringList FromFileBytes(const std::string& name);

    void LoadFromFile(const std::string& name) { *this = FromFile(name); }
    void Clear();

    std::int32_t Count() const;
    std::size_t Size() const; // the line count without narrowing, for the size check
    bool Empty() const { return Count() == 0; }
    std::string_view operator[](std::int32_t i) const;

    // Text lines only: whether the file went on after the Ctrl-Z that ended its text, bytes the
    // lines leave out. A Ctrl-Z as the file's last byte leaves nothing out.
    bool HasBytesAfterEndMark() const;

    // Byte lines only: the byte behind line i, and all bytes.
    bool IsByteLines() const;
    std::string_view Bytes() const;

    std::vector<std::int32_t> LineCodes() const;
    // Text lines only: the codes as the options see them (TLineCoder).
    std::vector<std::int32_t> LineCodes(const TCompareOptions& options) const;
    // LineCodes, or with options LineCodes(options), calling proceed on the way; nothing once
    // proceed stopped the coding.
    std::optional<std::vector<std::int32_t>> LineCodes(const TCompareOptions* options,
                                                       const TProceed& proceed) const;

private:
    explicit TKELStringList(std::shared_ptr<const TLineStore> store);
    std::shared_ptr<const TLineStore> FStore;
};
