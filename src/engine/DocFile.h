#pragma once

#include "WordText.h"

#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The containers and tables of a binary Word document: the compound file, the file information
// block, the piece table, the property runs of paragraphs and characters and their modifiers, and
// the smaller tables the text reader looks things up in. Every offset read from the file is
// checked before it is followed.

// A fault in the compound file or the document streams; the document turns it into its own error
// naming the file.
class TStreamError : public std::runtime_error {
public:
    explicit TStreamError(const std::string& reason) : std::runtime_error(reason) {}
};

// ---------------------------------------------------------------------------------------------
// The compound file, through libgsf.

struct TGObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using TGPtr = std::unique_ptr<T, TGObjectUnref>;

class TCompoundFile {
public:
    explicit TCompoundFile(std::string_view bytes);

    bool Has(const char* name) const;
    std::string Read(const char* name) const;

private:
    TGPtr<GsfInput> FInput;
    TGPtr<GsfInfile> FFile;
    std::uint64_t FFileSize = 0;
};

// ---------------------------------------------------------------------------------------------
// Little-endian fields with bounds checks.

class TBytes {
public:
    TBytes(std::string_view data, const char* what) : FData(data), FWhat(what) {}

    std::size_t Size() const { return FData.size(); }

    void Check(std::uint64_t offset, std::uint64_t length) const {
        if (offset > FData.size() || length > FData.size() - offset)
            throw TStreamError(std::string("its ") + FWhat +
                               " holds offsets that point outside it");
    }
    std::uint8_t U8(std::uint64_t offset) const {
        Check(offset, 1);
        return static_cast<std::uint8_t>(FData[offset]);
    }
    std::uint16_t U16(std::uint64_t offset) const {
        Check(offset, 2);
        return static_cast<std::uint16_t>(U8(offset) | (U8(offset + 1) << 8));
    }
    std::uint32_t U32(std::uint64_t offset) const {
        Check(offset, 4);
        return static_cast<std::uint32_t>(U16(offset)) |
               (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
    }
    std::string_view Slice(std::uint64_t offset, std::uint64_t length) const {
        Check(offset, length);
        return FData.substr(offset, length);
    }

private:
    std::string_view FData;
    const char* FWhat;
};

// ---------------------------------------------------------------------------------------------
// The file information block: the fields this reader needs.

constexpr std::uint16_t WordSignature = 0xA5EC;
constexpr std::uint16_t FirstWord97Version = 0x00C0;

// Indexes into the list of counts and into the list of offset/length pairs.
enum : std::size_t {
    CountText = 3,
    CountFootnotes = 4,
    CountHeaders = 5,
    CountMacros = 6,
    CountComments = 7,
    CountEndnotes = 8,
    CountTextBoxes = 9,
    PairStyleSheet = 1,
    PairFootnoteRefs = 2,
    PairFootnoteTexts = 3,
    PairCharacterBins = 12,
    PairParagraphBins = 13,
    PairFonts = 15,
    PairPieceTable = 33,
    PairShapeAnchors = 40,
    PairEndnoteRefs = 46,
    PairEndnoteTexts = 47,
    PairTextBoxTexts = 56,
    PairLists = 73,
    PairListOverrides = 74,
};

struct TRange {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
};

struct TFib {
    bool UseTable1 = false;
    std::vector<std::uint32_t> Counts;
    std::vector<TRange> Pairs;

    std::int64_t Count(std::size_t index) const {
        if (index >= Counts.size())
            return 0;
        return static_cast<std::int32_t>(Counts[index]); // stored signed
    }
    TRange Pair(std::size_t index) const { return index < Pairs.size() ? Pairs[index] : TRange{}; }
};

TFib ReadFib(const TBytes& stream);

// ---------------------------------------------------------------------------------------------
// The piece table: where each run of character positions is stored and how.

struct TPiece {
    std::uint32_t CpStart = 0;
    std::uint32_t CpEnd = 0;
    std::uint32_t Fc = 0; // byte offset in the document stream
    bool Compressed = false;
};

std::vector<TPiece> ReadPieces(const TBytes& table, TRange clx, const TBytes& document);

// ---------------------------------------------------------------------------------------------
// Property runs (paragraphs and characters) from their bin tables and 512-byte pages.

struct TPropertyRun {
    std::uint32_t FcStart = 0;
    std::uint32_t FcEnd = 0;
    std::string_view Sprms;  // the property modifiers of the run
    std::uint16_t Style = 0; // paragraph runs: the index of the paragraph's style
};

class TPropertyRuns {
public:
    // Paragraph pages store an extra style index before the modifiers; character pages do not.
    TPropertyRuns(const TBytes& table, TRange bins, const TBytes& document, bool paragraphs) {
        if (bins.Length < 4)
            return;
        table.Check(bins.Offset, bins.Length);
        if ((bins.Length - 4) % 8 != 0)
            throw TStreamError("its property tables are damaged");
        const std::uint32_t count = (bins.Length - 4) / 8;
        const std::uint64_t pages = std::uint64_t{bins.Offset} + 4ULL * (count + 1);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t page = table.U32(pages + 4ULL * i) & 0x3FFFFFU;
            ReadPage(document, std::uint64_t{page} * 512, paragraphs);
        }
        std::sort(FRuns.begin(), FRuns.end(), [](const TPropertyRun& a, const TPropertyRun& b) {
            return a.FcStart < b.FcStart;
        });
    }

    // The modifiers of the run holding the byte at fc; empty when none is known.
    std::string_view At(std::uint32_t fc) const {
        const TPropertyRun* run = RunAt(fc);
        return run != nullptr ? run->Sprms : std::string_view();
    }

    // The run holding the byte at fc; nullptr when none is known.
    const TPropertyRun* RunAt(std::uint32_t fc) const {
        auto after = std::upper_bound(
            FRuns.begin(), FRuns.end(), fc,
            [](std::uint32_t value, const TPropertyRun& run) { return value < run.FcStart; });
        if (after == FRuns.begin())
            return nullptr;
        const TPropertyRun& run = *(after - 1);
        return fc < run.FcEnd ? &run : nullptr;
    }

    bool Empty() const { return FRuns.empty(); }

    // Paragraph runs whose properties did not fit their page point into the data stream for
    // them; this replaces those pointers by the properties they point to.
    void ExpandHugeProperties(const TBytes& data);

private:
    void ReadPage(const TBytes& document, std::uint64_t base, bool paragraphs) {
        const TBytes page(document.Slice(base, 512), "property page");
        const std::uint8_t runs = page.U8(511);
        const std::uint64_t entries = 4ULL * (runs + 1);
        const std::uint64_t entrySize = paragraphs ? 13 : 1;
        for (std::uint8_t i = 0; i < runs; ++i) {
            TPropertyRun run;
            run.FcStart = page.U32(4ULL * i);
            run.FcEnd = page.U32(4ULL * (i + 1));
            const std::uint64_t at = 2ULL * page.U8(entries + entrySize * i);
            if (at != 0 && paragraphs)
                ReadParagraphProperties(page, at, run);
            else if (at != 0)
                run.Sprms = page.Slice(at + 1, page.U8(at));
            if (run.FcEnd > run.FcStart)
                FRuns.push_back(run);
        }
    }

    // The style index and the modifiers; the size is stated in words, in one of two forms.
    static void ReadParagraphProperties(const TBytes& page, std::uint64_t at, TPropertyRun& run) {
        std::uint64_t size = page.U8(at);
        std::uint64_t start = at + 1;
        if (size == 0) {
            size = 2ULL * page.U8(at + 1);
            start = at + 2;
        } else {
            size = 2 * size - 1;
        }
        if (size < 2)
            return;
        run.Style = page.U16(start);
        run.Sprms = page.Slice(start + 2, size - 2);
    }

    std::vector<TPropertyRun> FRuns;
};

// The little-endian 16-bit value at i of a checked byte range.
inline std::uint16_t Le16At(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
}

// The operand of the last modifier with the given code; nullopt when it is absent. Modifiers whose
// size cannot be told end the search.
std::optional<std::string_view> FindSprm(std::string_view sprms, std::uint16_t wanted);

// Toggle properties: 1 is on, 0x81 is the opposite of the style, which we take to be off.
bool SprmOn(std::string_view sprms, std::uint16_t code);

// The symbol fonts among the document's fonts, by font index.
std::vector<TSymbolFont> ReadSymbolFonts(const TBytes& table, TRange range);

// Note references of one kind: their positions in the main text.
std::set<std::uint32_t> ReadReferences(const TBytes& table, TRange references);

// A text box of the main text: the position of the character that anchors its shape in the main
// text, and the stretch of the text-box story that holds its text (positions from the story's
// start).
struct TTextBox {
    std::uint32_t Anchor = 0;
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
};

// The main text's text boxes in the order of the text-box story, each tied to its anchor through
// the shape's identifier. Slots of deleted boxes kept for reuse, and boxes whose shape has no
// anchor in the main text, are left out.
std::vector<TTextBox> ReadTextBoxes(const TBytes& table, TRange anchors, TRange texts);
