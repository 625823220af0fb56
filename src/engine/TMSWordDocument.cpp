#include "TMSWordDocument.h"

#include "TListCounter.h"
#include "WordText.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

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

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // Damaged compound files make libgsf log assertion failures before it reports the error
        // we turn into our own; they are noise for the user.
        auto quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
        const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                                        G_LOG_LEVEL_MESSAGE);
        g_log_set_handler("libgsf:msole", levels, quiet, nullptr);
        g_log_set_handler("libgsf", levels, quiet, nullptr);
        // Its "Unable to get child" warnings carry no domain of their own.
        g_log_set_handler(nullptr, G_LOG_LEVEL_WARNING, quiet, nullptr);
    });
}

class TCompoundFile {
public:
    explicit TCompoundFile(std::string_view bytes) {
        InitGsf();
        FInput.reset(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                          static_cast<gsf_off_t>(bytes.size()), FALSE));
        if (!FInput)
            throw TStreamError("it could not be opened");
        GError* error = nullptr;
        FFile.reset(gsf_infile_msole_new(FInput.get(), &error));
        if (error != nullptr)
            g_error_free(error);
        if (!FFile)
            throw TStreamError("it is not a Word 97 or later document (no compound file)");
        FFileSize = bytes.size();
    }

    bool Has(const char* name) const {
        TGPtr<GsfInput> stream(gsf_infile_child_by_name(FFile.get(), name));
        return stream != nullptr;
    }

    std::string Read(const char* name) const {
        TGPtr<GsfInput> stream(gsf_infile_child_by_name(FFile.get(), name));
        if (!stream)
            throw TStreamError(std::string("the stream \"") + name + "\" is missing");
        const gsf_off_t size = gsf_input_size(stream.get());
        // A stream cannot be larger than the file that holds it.
        if (size < 0 || static_cast<std::uint64_t>(size) > FFileSize)
            throw TStreamError(std::string("the stream \"") + name + "\" is damaged");
        std::string data(static_cast<std::size_t>(size), '\0');
        if (size > 0 && gsf_input_read(stream.get(), static_cast<size_t>(size),
                                       reinterpret_cast<guint8*>(data.data())) == nullptr)
            throw TStreamError(std::string("the stream \"") + name + "\" cannot be read");
        return data;
    }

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
    PairStyleSheet = 1,
    PairFootnoteRefs = 2,
    PairFootnoteTexts = 3,
    PairCharacterBins = 12,
    PairParagraphBins = 13,
    PairFonts = 15,
    PairPieceTable = 33,
    PairEndnoteRefs = 46,
    PairEndnoteTexts = 47,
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

TFib ReadFib(const TBytes& stream) {
    if (stream.Size() < 34 || stream.U16(0) != WordSignature)
        throw TStreamError("it is not a Word 97 or later document (no Word signature)");
    if (stream.U16(2) < FirstWord97Version)
        throw TStreamError("it was saved by Word 95 or an older version, whose format is not "
                           "supported; save it again in a newer Word format");
    const std::uint16_t flags = stream.U16(10);
    if ((flags & 0x0100) != 0 || (flags & 0x8000) != 0)
        throw TStreamError("it is encrypted (protected by a password)");

    TFib fib;
    fib.UseTable1 = (flags & 0x0200) != 0;
    std::uint64_t offset = 32;
    const std::uint16_t shorts = stream.U16(offset);
    offset += 2 + 2ULL * shorts;
    const std::uint16_t longs = stream.U16(offset);
    offset += 2;
    for (std::uint16_t i = 0; i < longs; ++i, offset += 4)
        fib.Counts.push_back(stream.U32(offset));
    const std::uint16_t pairs = stream.U16(offset);
    offset += 2;
    for (std::uint16_t i = 0; i < pairs; ++i, offset += 8)
        fib.Pairs.push_back({stream.U32(offset), stream.U32(offset + 4)});
    if (fib.Counts.size() <= CountEndnotes || fib.Pairs.size() <= PairPieceTable)
        throw TStreamError("its file information block is too short");
    return fib;
}

// ---------------------------------------------------------------------------------------------
// The piece table: where each run of character positions is stored and how.

struct TPiece {
    std::uint32_t CpStart = 0;
    std::uint32_t CpEnd = 0;
    std::uint32_t Fc = 0; // byte offset in the document stream
    bool Compressed = false;
};

std::vector<TPiece> ReadPieces(const TBytes& table, TRange clx, const TBytes& document) {
    table.Check(clx.Offset, clx.Length);
    std::uint64_t offset = clx.Offset;
    const std::uint64_t end = std::uint64_t{clx.Offset} + clx.Length;
    // Property runs come first and are skipped; the piece table follows.
    while (offset < end && table.U8(offset) == 0x01)
        offset += 3U + table.U16(offset + 1);
    if (offset >= end || table.U8(offset) != 0x02)
        throw TStreamError("its piece table is missing");
    const std::uint32_t length = table.U32(offset + 1);
    offset += 5;
    table.Check(offset, length);
    if (length < 16 || (length - 4) % 12 != 0)
        throw TStreamError("its piece table is damaged");
    const std::uint32_t count = (length - 4) / 12;
    std::vector<TPiece> pieces;
    pieces.reserve(count);
    const std::uint64_t descriptors = offset + 4ULL * (count + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        TPiece piece;
        piece.CpStart = table.U32(offset + 4ULL * i);
        piece.CpEnd = table.U32(offset + 4ULL * (i + 1));
        const std::uint32_t fc = table.U32(descriptors + 8ULL * i + 2);
        piece.Compressed = (fc & 0x40000000U) != 0;
        piece.Fc = piece.Compressed ? (fc & 0x3FFFFFFFU) / 2 : (fc & 0x3FFFFFFFU);
        if (piece.CpEnd < piece.CpStart || (i > 0 && piece.CpStart != pieces.back().CpEnd))
            throw TStreamError("its piece table is damaged");
        const std::uint64_t bytes =
            std::uint64_t{piece.CpEnd - piece.CpStart} * (piece.Compressed ? 1 : 2);
        document.Check(piece.Fc, bytes);
        pieces.push_back(piece);
    }
    return pieces;
}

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
std::uint16_t Le16At(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
}

// The operand of the last modifier with the given code; nullopt when it is absent. Modifiers whose
// size cannot be told end the search.
std::optional<std::string_view> FindSprm(std::string_view sprms, std::uint16_t wanted) {
    std::optional<std::string_view> found;
    std::size_t i = 0;
    while (i + 2 <= sprms.size()) {
        const auto code = Le16At(sprms, i);
        i += 2;
        std::size_t size = 0;
        std::size_t skip = 0; // bytes before the operand proper
        switch (code >> 13) {
        case 0:
        case 1:
            size = 1;
            break;
        case 2:
        case 4:
        case 5:
            size = 2;
            break;
        case 3:
            size = 4;
            break;
        case 7:
            size = 3;
            break;
        default: // 6: the operand states its size
            if (code == 0xD608 || code == 0xD606) {
                if (i + 2 > sprms.size())
                    return found;
                const std::size_t stated = Le16At(sprms, i);
                skip = 2;
                size = stated > 0 ? stated - 1 : 0;
            } else {
                if (i + 1 > sprms.size())
                    return found;
                const std::size_t stated = static_cast<std::uint8_t>(sprms[i]);
                if (code == 0xC615 && stated == 255)
                    return found;
                skip = 1;
                size = stated;
            }
        }
        if (i + skip + size > sprms.size())
            return found;
        if (code == wanted)
            found = sprms.substr(i + skip, size);
        i += skip + size;
    }
    return found;
}

// Toggle properties: 1 is on, 0x81 is the opposite of the style, which we take to be off.
bool SprmOn(std::string_view sprms, std::uint16_t code) {
    const auto operand = FindSprm(sprms, code);
    if (!operand || operand->empty())
        return false;
    const auto value = static_cast<std::uint8_t>(operand->front());
    return value == 1 || value == 0x81;
}

constexpr std::uint16_t SprmParagraphHugeProperties = 0x6646;
constexpr std::uint16_t SprmCharacterFont = 0x4A4F; // the font of ASCII text

void TPropertyRuns::ExpandHugeProperties(const TBytes& data) {
    for (TPropertyRun& run : FRuns) {
        const auto huge = FindSprm(run.Sprms, SprmParagraphHugeProperties);
        if (!huge || huge->size() != 4)
            continue;
        const std::uint32_t offset = Le16At(*huge, 0) | (std::uint32_t{Le16At(*huge, 2)} << 16);
        run.Sprms = data.Slice(std::uint64_t{offset} + 2, data.U16(offset));
    }
}

// The symbol fonts among the document's fonts, by font index. Each entry of the font table is its
// size less one, 39 bytes of font metrics and the name in UTF-16, ended by a zero.
std::vector<TSymbolFont> ReadSymbolFonts(const TBytes& table, TRange range) {
    std::vector<TSymbolFont> fonts;
    if (range.Length < 4)
        return fonts;
    table.Check(range.Offset, range.Length);
    const std::uint64_t end = std::uint64_t{range.Offset} + range.Length;
    const std::uint16_t count = table.U16(range.Offset);
    std::uint64_t at = std::uint64_t{range.Offset} + 4;
    for (std::uint16_t i = 0; i < count && at < end; ++i) {
        const std::uint64_t next = at + 1 + table.U8(at);
        std::string name;
        for (std::uint64_t c = at + 40; c + 2 <= std::min(next, end); c += 2) {
            const std::uint16_t unit = table.U16(c);
            if (unit == 0 || unit > 0x7F)
                break;
            name.push_back(static_cast<char>(unit));
        }
        fonts.push_back(SymbolFontOf(name));
        at = next;
    }
    return fonts;
}

constexpr std::uint16_t SprmParagraphInTable = 0x2416;
constexpr std::uint16_t SprmParagraphTableRowEnd = 0x2417;
constexpr std::uint16_t SprmParagraphTableDepth = 0x6649;
constexpr std::uint16_t SprmCharacterDeleted = 0x0800;
constexpr std::uint16_t SprmCharacterHidden = 0x083C;
constexpr std::uint16_t SprmCharacterSpecial = 0x0855;
constexpr std::uint16_t SprmCharacterSymbol = 0x6A09;

// Note references of one kind: their positions in the main text.
std::set<std::uint32_t> ReadReferences(const TBytes& table, TRange references) {
    std::set<std::uint32_t> positions;
    if (references.Length < 4)
        return positions;
    table.Check(references.Offset, references.Length);
    const std::uint32_t count = (references.Length - 4) / 6;
    for (std::uint32_t i = 0; i < count; ++i)
        positions.insert(table.U32(std::uint64_t{references.Offset} + 4ULL * i));
    return positions;
}

// ---------------------------------------------------------------------------------------------
// The style sheet: the paragraph styles' own modifiers and the styles they are based on.

class TDocStyles {
public:
    TDocStyles(const TBytes& table, TRange sheet) {
        if (sheet.Length >= 4)
            Read(table, sheet);
    }

    // The last modifier with the given code in the style or the styles it is based on.
    std::optional<std::string_view> Find(std::uint16_t style, std::uint16_t code) const {
        for (int hops = 0; hops < 16 && style < FStyles.size(); ++hops) {
            const TStyle& entry = FStyles[style];
            if (const auto found = FindSprm(entry.Sprms, code))
                return found;
            style = entry.Base;
        }
        return std::nullopt;
    }

private:
    struct TStyle {
        std::uint16_t Base = 0x0FFF; // none
        std::string_view Sprms;
    };

    static constexpr std::uint16_t ParagraphKind = 1;

    void Read(const TBytes& table, TRange sheet) {
        table.Check(sheet.Offset, sheet.Length);
        const std::uint64_t end = std::uint64_t{sheet.Offset} + sheet.Length;
        const std::uint16_t headerSize = table.U16(sheet.Offset);
        const std::uint64_t header = sheet.Offset + 2ULL;
        CheckWithin(header, 4, end);
        const std::uint16_t count = table.U16(header);
        const std::uint16_t baseSize = table.U16(header + 2);
        std::uint64_t offset = header + headerSize;
        for (std::uint16_t i = 0; i < count; ++i) {
            CheckWithin(offset, 2, end);
            const std::uint16_t size = table.U16(offset);
            offset += 2;
            CheckWithin(offset, size, end);
            FStyles.push_back(
                size == 0 ? TStyle{}
                          : ReadStyle(TBytes(table.Slice(offset, size), "style"), baseSize));
            offset += size;
        }
    }

    static TStyle ReadStyle(const TBytes& style, std::uint16_t baseSize) {
        TStyle result;
        if (style.Size() < 10)
            return result;
        const std::uint16_t kindAndBase = style.U16(2);
        result.Base = static_cast<std::uint16_t>(kindAndBase >> 4);
        if ((kindAndBase & 0x0F) != ParagraphKind || baseSize > style.Size())
            return result;
        // After the fixed part: the name (length, characters, terminating zero), then the
        // paragraph properties (length, style index, modifiers).
        std::uint64_t offset = baseSize;
        if (offset + 2 > style.Size())
            return result;
        offset += 2 + 2ULL * style.U16(offset) + 2;
        if (offset + 2 > style.Size())
            return result;
        const std::uint16_t size = style.U16(offset);
        if (size < 2 || offset + 2 + size > style.Size())
            return result;
        result.Sprms = style.Slice(offset + 4, size - 2U);
        return result;
    }

    static void CheckWithin(std::uint64_t offset, std::uint64_t length, std::uint64_t end) {
        if (offset > end || length > end - offset)
            throw TStreamError("its style sheet is damaged");
    }

    std::vector<TStyle> FStyles;
};

// ---------------------------------------------------------------------------------------------
// Lists: the list definitions, the overrides that paragraphs refer to, and their labels.

constexpr std::uint16_t SprmParagraphListLevel = 0x260A;
constexpr std::uint16_t SprmParagraphListOverride = 0x460B;

std::string NumberFormat(std::uint8_t code) {
    switch (code) {
    case 1:
        return "upperRoman";
    case 2:
        return "lowerRoman";
    case 3:
        return "upperLetter";
    case 4:
        return "lowerLetter";
    case 22:
        return "decimalZero";
    case 23:
        return "bullet";
    case 255:
        return "none";
    default:
        return "decimal";
    }
}

class TDocLists {
public:
    TDocLists(const TBytes& table, TRange lists, TRange overrides) {
        if (lists.Length >= 2)
            ReadLists(table, lists);
        if (overrides.Length >= 4)
            ReadOverrides(table, overrides);
    }

    // The label of a paragraph that refers to override ilfo (from 1) at level ilvl, counted.
    std::string Label(std::uint16_t ilfo, std::uint8_t ilvl) {
        if (ilfo == 0 || ilfo > FOverrides.size() || ilvl > 8)
            return {};
        const TOverride& override = FOverrides[ilfo - 1U];
        const auto list = FLists.find(override.Lsid);
        if (list == FLists.end())
            return {};
        TListCounter::TLevels levels = list->second;
        for (const auto& [index, level] : override.Levels)
            levels[index] = level;
        for (const auto& [index, start] : override.Starts)
            levels[index].Start = start;
        const bool own = !override.Starts.empty() || !override.Levels.empty();
        const std::string key = own ? "#" + std::to_string(ilfo) : std::to_string(override.Lsid);
        return FCounter.Count(key, levels, ilvl);
    }

private:
    struct TOverride {
        std::uint32_t Lsid = 0;
        std::map<std::size_t, int> Starts;
        std::map<std::size_t, TListCounter::TLevel> Levels;
    };

    void ReadLists(const TBytes& table, TRange range) {
        table.Check(range.Offset, range.Length);
        std::uint64_t end = std::uint64_t{range.Offset} + range.Length;
        const std::uint16_t count = table.U16(range.Offset);
        std::uint64_t offset = range.Offset + 2ULL;
        std::vector<std::pair<std::uint32_t, bool>> lists; // id and whether it has one level
        for (std::uint16_t i = 0; i < count; ++i, offset += 28) {
            CheckWithin(offset, 28, end);
            lists.emplace_back(table.U32(offset), (table.U8(offset + 26) & 0x01) != 0);
        }
        // The levels of all lists follow the list records, list by list, outside the stated
        // length of the list table.
        end = table.Size();
        for (const auto& [id, simple] : lists) {
            TListCounter::TLevels levels;
            const std::size_t levelCount = simple ? 1 : levels.size();
            for (std::size_t level = 0; level < levelCount; ++level)
                levels[level] = ReadLevel(table, offset, end);
            FLists[id] = levels;
        }
    }

    void ReadOverrides(const TBytes& table, TRange range) {
        table.Check(range.Offset, range.Length);
        const std::uint64_t end = std::uint64_t{range.Offset} + range.Length;
        const std::uint32_t count = table.U32(range.Offset);
        if (count > range.Length / 16)
            throw TStreamError("its list tables are damaged");
        std::uint64_t offset = range.Offset + 4ULL;
        std::vector<std::uint8_t> levelCounts;
        for (std::uint32_t i = 0; i < count; ++i, offset += 16) {
            TOverride override;
            override.Lsid = table.U32(offset);
            levelCounts.push_back(table.U8(offset + 12));
            FOverrides.push_back(std::move(override));
        }
        // Then for each override its position and its level overrides.
        for (std::uint32_t i = 0; i < count && offset < end; ++i) {
            offset += 4;
            for (std::uint8_t k = 0; k < levelCounts[i]; ++k) {
                CheckWithin(offset, 8, end);
                const auto start = static_cast<std::int32_t>(table.U32(offset));
                const std::uint32_t flags = table.U32(offset + 4);
                offset += 8;
                const std::size_t level = flags & 0x0F;
                if ((flags & 0x20) != 0) {
                    TListCounter::TLevel read = ReadLevel(table, offset, end);
                    if (level <= 8)
                        FOverrides[i].Levels[level] = read;
                }
                if ((flags & 0x10) != 0 && level <= 8)
                    FOverrides[i].Starts[level] = start;
            }
        }
    }

    static void CheckWithin(std::uint64_t offset, std::uint64_t length, std::uint64_t end) {
        if (offset > end || length > end - offset)
            throw TStreamError("its list tables are damaged");
    }

    static TListCounter::TLevel ReadLevel(const TBytes& table, std::uint64_t& offset,
                                          std::uint64_t end) {
        CheckWithin(offset, 28, end);
        TListCounter::TLevel level;
        level.Start = static_cast<std::int32_t>(table.U32(offset));
        level.Format = NumberFormat(table.U8(offset + 4));
        level.Legal = (table.U8(offset + 5) & 0x04) != 0;
        const std::uint64_t properties =
            std::uint64_t{table.U8(offset + 24)} + table.U8(offset + 25);
        offset += 28 + properties;
        CheckWithin(offset, 2, end);
        const std::uint16_t length = table.U16(offset);
        offset += 2;
        CheckWithin(offset, 2ULL * length, end);
        // Code points 0 to 8 in the text already stand for the level numbers.
        for (std::uint16_t i = 0; i < length; ++i, offset += 2)
            level.Text.push_back(table.U16(offset));
        return level;
    }

    std::map<std::uint32_t, TListCounter::TLevels> FLists;
    std::vector<TOverride> FOverrides;
    TListCounter FCounter;
};

// ---------------------------------------------------------------------------------------------
// The text of the stories.

constexpr char32_t CellMark = 0x07;
constexpr char32_t ParagraphMark = 0x0D;
constexpr char32_t LineBreak = 0x0B;
constexpr char32_t PageBreak = 0x0C;
constexpr char32_t ColumnBreak = 0x0E;
constexpr char32_t NoteMark = 0x02;
constexpr char32_t FieldBegin = 0x13;
constexpr char32_t FieldSeparator = 0x14;
constexpr char32_t FieldEnd = 0x15;
constexpr char32_t NonBreakingHyphen = 0x1E;
constexpr char32_t OptionalHyphen = 0x1F;

// Receives the text as it is told apart: characters and the ends of lines.
class TTextSink {
public:
    virtual ~TTextSink() = default;
    virtual void Character(char32_t c) = 0;
    virtual void LineEnd() = 0;
};

class TDocReader {
public:
    TDocReader(const TBytes& document, const TBytes& table, const TBytes& data, TTextSink& sink)
        : FDocument(document), FTable(table), FFib(ReadFib(document)), FSink(sink),
          FPieces(ReadPieces(table, FFib.Pair(PairPieceTable), document)),
          FParagraphs(table, FFib.Pair(PairParagraphBins), document, true),
          FCharacters(table, FFib.Pair(PairCharacterBins), document, false),
          FFootnoteRefs(ReadReferences(table, FFib.Pair(PairFootnoteRefs))),
          FEndnoteRefs(ReadReferences(table, FFib.Pair(PairEndnoteRefs))),
          FStyles(table, FFib.Pair(PairStyleSheet)),
          FLists(table, FFib.Pair(PairLists), FFib.Pair(PairListOverrides)),
          FFonts(ReadSymbolFonts(table, FFib.Pair(PairFonts))) {
        FParagraphs.ExpandHugeProperties(data);
    }

    void Read() {
        std::int64_t start = 0;
        const std::int64_t text = Story(CountText);
        const std::int64_t footnotes = Story(CountFootnotes);
        const std::int64_t endnotesStart =
            text + footnotes + Story(CountHeaders) + Story(CountMacros) + Story(CountComments);
        const std::int64_t endnotes = Story(CountEndnotes);
        const std::uint32_t last = FPieces.empty() ? 0 : FPieces.back().CpEnd;
        if (endnotesStart + endnotes > last)
            throw TStreamError("its text is shorter than its file information block states");

        FStory = TStoryKind::Main;
        Emit(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text));
        start = text;
        FStory = TStoryKind::Footnotes;
        FNextMark = 0;
        EmitNotes(start, footnotes, FFib.Pair(PairFootnoteTexts));
        FStory = TStoryKind::Endnotes;
        FNextMark = 0;
        EmitNotes(endnotesStart, endnotes, FFib.Pair(PairEndnoteTexts));
    }

private:
    enum class TStoryKind { Main, Footnotes, Endnotes };

    std::int64_t Story(std::size_t index) const {
        const std::int64_t count = FFib.Count(index);
        if (count < 0)
            throw TStreamError("its file information block is damaged");
        return count;
    }

    // The notes' texts, from the positions where each note starts; the last range of those
    // positions is a closing paragraph mark that belongs to no note.
    void EmitNotes(std::int64_t start, std::int64_t length, TRange texts) {
        if (length == 0)
            return;
        std::int64_t end = start + length;
        if (texts.Length >= 8) {
            FTable.Check(texts.Offset, texts.Length);
            const std::uint32_t count = texts.Length / 4;
            const std::uint32_t guard =
                FTable.U32(std::uint64_t{texts.Offset} + 4ULL * (count - 2));
            end = std::min(end, start + std::int64_t{guard});
        }
        Emit(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end));
    }

    // Walks the characters of [cpStart, cpEnd) across the pieces that hold them.
    void Emit(std::uint32_t cpStart, std::uint32_t cpEnd) {
        auto piece =
            std::upper_bound(FPieces.begin(), FPieces.end(), cpStart,
                             [](std::uint32_t cp, const TPiece& p) { return cp < p.CpEnd; });
        for (; piece != FPieces.end() && piece->CpStart < cpEnd; ++piece) {
            const std::uint32_t from = std::max(cpStart, piece->CpStart);
            const std::uint32_t to = std::min(cpEnd, piece->CpEnd);
            FUnitSize = piece->Compressed ? 1 : 2;
            for (std::uint32_t cp = from; cp < to; ++cp) {
                const std::uint32_t offset = cp - piece->CpStart;
                if (piece->Compressed) {
                    const std::uint32_t fc = piece->Fc + offset;
                    Unit(static_cast<char16_t>(Cp1252ToUnicode(FDocument.U8(fc))), fc, cp);
                } else {
                    const std::uint32_t fc = piece->Fc + 2 * offset;
                    Unit(static_cast<char16_t>(FDocument.U16(fc)), fc, cp);
                }
            }
        }
        EndStory();
    }

    // Pairs UTF-16 surrogates, so that a character outside the basic plane passes the same tests
    // of properties and fields as any other; a lone half becomes U+FFFD.
    void Unit(char16_t unit, std::uint32_t fc, std::uint32_t cp) {
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            FlushSurrogate();
            FHighSurrogate = unit;
            FHighFc = fc;
            FHighCp = cp;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (FHighSurrogate == 0) {
                Character(0xFFFD, fc, cp);
                return;
            }
            const char32_t c = 0x10000 + ((static_cast<char32_t>(FHighSurrogate) - 0xD800) << 10) +
                               (static_cast<char32_t>(unit) - 0xDC00);
            FHighSurrogate = 0;
            Character(c, FHighFc, FHighCp);
            return;
        }
        FlushSurrogate();
        Character(unit, fc, cp);
    }

    void FlushSurrogate() {
        if (FHighSurrogate == 0)
            return;
        FHighSurrogate = 0;
        Character(0xFFFD, FHighFc, FHighCp);
    }

    void Character(char32_t c, std::uint32_t fc, std::uint32_t cp) {
        if (FParagraphStart) {
            FParagraphStart = false;
            ListLabel(fc);
        }
        if (c == ParagraphMark || c == CellMark || (c == PageBreak && EndsParagraph(fc)))
            FParagraphStart = true;
        const std::string_view chp = FCharacters.At(fc);
        if (!chp.empty() && (SprmOn(chp, SprmCharacterDeleted) || SprmOn(chp, SprmCharacterHidden)))
            return;
        switch (c) {
        case FieldBegin:
            FFieldCode.push_back(true);
            return;
        case FieldSeparator:
            if (!FFieldCode.empty())
                FFieldCode.back() = false;
            return;
        case FieldEnd:
            if (!FFieldCode.empty())
                FFieldCode.pop_back();
            return;
        default:
            break;
        }
        if (InFieldCode())
            return;
        switch (c) {
        case CellMark:
            TableMark(fc);
            return;
        case ParagraphMark:
        case LineBreak:
            if (InTable(fc))
                Text(U' ');
            else
                LineEnd();
            return;
        case PageBreak:
        case ColumnBreak:
            if (FLineOpen)
                LineEnd();
            return;
        case NoteMark:
            NoteReference(cp);
            return;
        case NonBreakingHyphen:
            Text(0x2011);
            return;
        case OptionalHyphen:
            return;
        default:
            break;
        }
        if (!chp.empty() && SprmOn(chp, SprmCharacterSpecial)) {
            Special(c, chp);
            return;
        }
        Text(MapFontCharacter(c, FontOf(chp, SprmCharacterFont, 0)));
    }

    // A section mark stands where a paragraph mark would and ends the paragraph as one does; a
    // page break within a paragraph does not. The paragraph's properties end with its mark.
    bool EndsParagraph(std::uint32_t fc) const {
        const TPropertyRun* run = FParagraphs.RunAt(fc);
        return run != nullptr && run->FcEnd == fc + FUnitSize;
    }

    // The symbol font named by a font index in the operand of a character modifier.
    TSymbolFont FontOf(std::string_view chp, std::uint16_t sprm, std::size_t at) const {
        const auto operand = FindSprm(chp, sprm);
        if (!operand || operand->size() < at + 2)
            return TSymbolFont::Unknown;
        const std::uint16_t index = Le16At(*operand, at);
        return index < FFonts.size() ? FFonts[index] : TSymbolFont::Unknown;
    }

    // A paragraph's list comes from its own properties or else from its style.
    void ListLabel(std::uint32_t fc) {
        const TPropertyRun* run = FParagraphs.RunAt(fc);
        if (run == nullptr)
            return;
        auto ilfo = FindSprm(run->Sprms, SprmParagraphListOverride);
        if (!ilfo)
            ilfo = FStyles.Find(run->Style, SprmParagraphListOverride);
        if (!ilfo || ilfo->size() != 2)
            return;
        auto ilvl = FindSprm(run->Sprms, SprmParagraphListLevel);
        if (!ilvl)
            ilvl = FStyles.Find(run->Style, SprmParagraphListLevel);
        const std::uint8_t level =
            ilvl && ilvl->size() == 1 ? static_cast<std::uint8_t>(ilvl->front()) : 0;
        const std::string label = FLists.Label(Le16At(*ilfo, 0), level);
        // A space follows the label, as in the plain-text export of word processors.
        if (!label.empty())
            TextString(label + " ");
    }

    // A special character stands for a symbol or an object; only symbols have text.
    void Special(char32_t c, std::string_view chp) {
        const auto symbol = FindSprm(chp, SprmCharacterSymbol);
        if (symbol && symbol->size() == 4) {
            const char32_t code = Le16At(*symbol, 2);
            const TSymbolFont font = FontOf(chp, SprmCharacterSymbol, 0);
            Text(MapSymbolCharacter(code < 0x100 ? code + 0xF000 : code, font));
            return;
        }
        if (c >= 0x20)
            Text(c);
    }

    bool InFieldCode() const {
        return std::find(FFieldCode.begin(), FFieldCode.end(), true) != FFieldCode.end();
    }

    bool InTable(std::uint32_t fc) const {
        const std::string_view pap = FParagraphs.At(fc);
        if (SprmOn(pap, SprmParagraphInTable))
            return true;
        const auto depth = FindSprm(pap, SprmParagraphTableDepth);
        return depth && depth->size() == 4 && (*depth)[0] != 0;
    }

    // A cell mark ends a cell, or the row when its paragraph carries the row-end property.
    // Without paragraph properties a mark right after another one is taken as the row end.
    void TableMark(std::uint32_t fc) {
        const bool rowEnd = FParagraphs.Empty()
                                ? FAfterCellMark
                                : SprmOn(FParagraphs.At(fc), SprmParagraphTableRowEnd);
        if (rowEnd) {
            FCellPending = false;
            FAfterCellMark = false;
            FSink.LineEnd();
            FLineOpen = false;
            return;
        }
        if (FCellPending)
            FSink.Character(U'\t');
        FCellPending = true;
        FAfterCellMark = true;
        FLineOpen = true;
    }

    void NoteReference(std::uint32_t cp) {
        if (FStory == TStoryKind::Main) {
            if (FFootnoteRefs.count(cp) != 0)
                TextString(std::to_string(++FFootnoteCount));
            else if (FEndnoteRefs.count(cp) != 0)
                TextString(RomanNumber(++FEndnoteCount));
            return;
        }
        // Each note starts with its own mark, in the order of the references.
        ++FNextMark;
        TextString(FStory == TStoryKind::Footnotes ? std::to_string(FNextMark)
                                                   : RomanNumber(FNextMark));
    }

    void TextString(const std::string& utf8) {
        for (char32_t c : DecodeUtf8(utf8))
            Text(c);
    }

    void Text(char32_t c) {
        FAfterCellMark = false;
        if (FCellPending) {
            FSink.Character(U'\t');
            FCellPending = false;
        }
        FSink.Character(c);
        FLineOpen = true;
    }

    void LineEnd() {
        FAfterCellMark = false;
        FCellPending = false;
        FSink.LineEnd();
        FLineOpen = false;
    }

    // A story that ends inside a table row or a field does not carry it into the next story.
    void EndStory() {
        FlushSurrogate();
        if (FLineOpen)
            LineEnd();
        FFieldCode.clear();
        FParagraphStart = true;
        FCellPending = false;
        FAfterCellMark = false;
    }

    const TBytes& FDocument;
    const TBytes& FTable;
    TFib FFib;
    TTextSink& FSink;
    std::vector<TPiece> FPieces;
    TPropertyRuns FParagraphs;
    TPropertyRuns FCharacters;
    std::set<std::uint32_t> FFootnoteRefs;
    std::set<std::uint32_t> FEndnoteRefs;
    TDocStyles FStyles;
    TDocLists FLists;
    std::vector<TSymbolFont> FFonts; // by font index

    TStoryKind FStory = TStoryKind::Main;
    std::vector<bool> FFieldCode; // per open field: true while in its code, false in its result
    char16_t FHighSurrogate = 0;  // the first half of a pair, with where it stands
    std::uint32_t FHighFc = 0;
    std::uint32_t FHighCp = 0;
    bool FCellPending = false; // a cell ended; its tab goes out before the next cell's text
    bool FAfterCellMark = false;
    bool FLineOpen = false;
    bool FParagraphStart = true;
    int FFootnoteCount = 0;
    int FEndnoteCount = 0;
    int FNextMark = 0;
    std::uint32_t FUnitSize = 1; // bytes per character of the piece being read
};

// Passes the reader's text on to the document's lines.
class TMSWordDocumentSink : public TTextSink {
public:
    explicit TMSWordDocumentSink(std::u32string& line, std::vector<std::u32string>& lines)
        : FLine(line), FLines(lines) {}
    void Character(char32_t c) override { FLine.push_back(c); }
    void LineEnd() override {
        FLines.push_back(std::move(FLine));
        FLine.clear();
    }

private:
    std::u32string& FLine;
    std::vector<std::u32string>& FLines;
};

} // namespace

void TMSWordDocument::Parse(std::string_view bytes) {
    if (SignatureOf(bytes) == TSignature::ZipPackage)
        Fail("it is a zip package, perhaps a Word XML document (.docx) with the wrong extension");
    if (SignatureOf(bytes) == TSignature::RichText)
        Fail("it is a Rich Text Format document, not a binary Word document");
    std::u32string line;
    std::vector<std::u32string> lines;
    try {
        const TCompoundFile file(bytes);
        if (!file.Has("WordDocument"))
            throw TStreamError("it is not a Word document (no Word text stream)");
        const std::string documentData = file.Read("WordDocument");
        const TBytes document(documentData, "document stream");
        // The table stream is named by a flag of the file information block.
        const bool table1 = document.Size() > 11 && (document.U16(10) & 0x0200) != 0;
        const char* tableName = table1 ? "1Table" : "0Table";
        std::string tableData;
        if (file.Has(tableName))
            tableData = file.Read(tableName);
        const TBytes table(tableData, "table stream");
        // Properties too large for their page are kept in the data stream.
        const std::string dataData = file.Has("Data") ? file.Read("Data") : std::string();
        const TBytes data(dataData, "data stream");
        TMSWordDocumentSink sink(line, lines);
        TDocReader reader(document, table, data, sink);
        reader.Read();
    } catch (const TStreamError& error) {
        Fail(error.what());
    }
    for (const std::u32string& text : lines) {
        for (char32_t c : text)
            AppendCharacter(c);
        EndLine();
    }
}
