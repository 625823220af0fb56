/*
 * Reads the binary structures of a Word 97 or later document held in memory. TCompoundFile opens
 * the bytes as a compound file through libgsf and hands out whole streams. ReadFib parses the file
 * information block, whose offset/length pairs locate the tables that ReadPieces, ReadSymbolFonts,
 * ReadReferences and ReadTextBoxes parse. FindSprm and SprmOn scan runs of property modifiers, and
 * ExpandHugeProperties uses FindSprm to follow paragraph properties kept in the data stream. Every
 * field is read through TBytes, so an offset outside its stream throws TStreamError instead of
 * reading past the data.
 */
#include "DocFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <map>
#include <mutex>

namespace {

void InitGsf() {
    // call_once runs the libgsf setup and the handler registration exactly once, even when several
    // threads open documents at the same time.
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

} // namespace

TCompoundFile::TCompoundFile(std::string_view bytes) {
    InitGsf();
    // With FALSE libgsf does not free the buffer, and the input refers to the caller's bytes, so
    // they must outlive this object.
    FInput.reset(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                      static_cast<gsf_off_t>(bytes.size()), FALSE));
    if (!FInput)
        throw TStreamError("it could not be opened");
    GError* error = nullptr;
    FFile.reset(gsf_infile_msole_new(FInput.get(), &error));
    // The libgsf error text is dropped; whether to throw depends only on FFile being null.
    if (error != nullptr)
        g_error_free(error);
    if (!FFile)
        throw TStreamError("it is damaged or truncated, or not a Word 97 or later "
                           "document (no compound file)");
    // Kept so that Read can reject stream sizes no real stream could have.
    FFileSize = bytes.size();
}

bool TCompoundFile::Has(const char* name) const {
    // The child is only opened to test for it; TGPtr releases it on return.
    TGPtr<GsfInput> stream(gsf_infile_child_by_name(FFile.get(), name));
    return stream != nullptr;
}

std::string TCompoundFile::Read(const char* name) const {
    TGPtr<GsfInput> stream(gsf_infile_child_by_name(FFile.get(), name));
    if (!stream)
        throw TStreamError(std::string("the stream \"") + name + "\" is missing");
    const gsf_off_t size = gsf_input_size(stream.get());
    // A stream cannot be larger than the file that holds it.
    if (size < 0 || static_cast<std::uint64_t>(size) > FFileSize)
        throw TStreamError(std::string("the stream \"") + name + "\" is damaged");
    std::string data(static_cast<std::size_t>(size), '\0');
    // A zero-length stream skips the read and returns an empty string.
    if (size > 0 && gsf_input_read(stream.get(), static_cast<size_t>(size),
                                   reinterpret_cast<guint8*>(data.data())) == nullptr)
        throw TStreamError(std::string("the stream \"") + name + "\" cannot be read");
    return data;
}

TFib ReadFib(const TBytes& stream) {
    // At least 34 bytes are required because the variable part begins at 32 and its first count is
    // read there.
    if (stream.Size() < 34 || stream.U16(0) != WordSignature)
        throw TStreamError("it is not a Word 97 or later document (no Word signature)");
    if (stream.U16(2) < FirstWord97Version)
        throw TStreamError("it was saved by Word 95 or an older version, whose format is not "
                           "supported; save it again in a newer Word format");
    const std::uint16_t flags = stream.U16(10);
    if ((flags & 0x0100) != 0 || (flags & 0x8000) != 0)
        throw TStreamError("it is encrypted (protected by a password)");

    TFib fib;
    // Flag bit 0x0200 selects UseTable1.
    fib.UseTable1 = (flags & 0x0200) != 0;
    // Example: with 14 shorts the longs' count is read at 32 + 2 + 28 = 62; with 22 longs the
    // pairs' count sits at 64 + 88 = 152.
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
    // Needs at least 9 counts and 34 pairs, so later lookups of CountEndnotes and PairPieceTable
    // hit stored entries.
    if (fib.Counts.size() <= CountEndnotes || fib.Pairs.size() <= PairPieceTable)
        throw TStreamError("its file information block is too short");
    return fib;
}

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
    // n pieces take n + 1 positions of 4 bytes and n descriptors of 8, that is 12n + 4 bytes; for
    // example 40 gives 3 pieces.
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
        // The file position sits 2 bytes into each 8-byte descriptor.
        const std::uint32_t fc = table.U32(descriptors + 8ULL * i + 2);
        piece.Compressed = (fc & 0x40000000U) != 0;
        // With bit 0x40000000 set the text is one byte per character and the stored position is
        // doubled: 0x40000800 masks to 0x800 and yields Fc 0x400.
        piece.Fc = piece.Compressed ? (fc & 0x3FFFFFFFU) / 2 : (fc & 0x3FFFFFFFU);
        // Pieces must be contiguous, each starting where the one before ended.
        if (piece.CpEnd < piece.CpStart || (i > 0 && piece.CpStart != pieces.back().CpEnd))
            throw TStreamError("its piece table is damaged");
        const std::uint64_t bytes =
            std::uint64_t{piece.CpEnd - piece.CpStart} * (piece.Compressed ? 1 : 2);
        // Checking the piece's byte span here lets later text reads stay within the document
        // stream.
        document.Check(piece.Fc, bytes);
        pieces.push_back(piece);
    }
    return pieces;
}

std::optional<std::string_view> FindSprm(std::string_view sprms, std::uint16_t wanted) {
    std::optional<std::string_view> found;
    std::size_t i = 0;
    while (i + 2 <= sprms.size()) {
        const auto code = Le16At(sprms, i);
        i += 2;
        std::size_t size = 0;
        std::size_t skip = 0; // bytes before the operand proper
        // The top three bits of the code give the operand's size; class 6 states it in the bytes
        // that follow.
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
            // For these two codes a 16-bit size follows, and the operand is taken as that size
            // less one.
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
                // This code with a size byte of 255 cannot be sized, so the scan ends with what
                // was found so far.
                if (code == 0xC615 && stated == 255)
                    return found;
                skip = 1;
                size = stated;
            }
        }
        // A truncated operand ends the scan the same way.
        if (i + skip + size > sprms.size())
            return found;
        // The scan goes on after a match, so a later modifier with the same code replaces the
        // earlier one.
        if (code == wanted)
            found = sprms.substr(i + skip, size);
        i += skip + size;
    }
    return found;
}

bool SprmOn(std::string_view sprms, std::uint16_t code) {
    const auto operand = FindSprm(sprms, code);
    // Only the operand's first byte is looked at; an absent or empty operand counts as off.
    if (!operand || operand->empty())
        return false;
    const auto value = static_cast<std::uint8_t>(operand->front());
    return value == 1 || value == 0x81;
}

constexpr std::uint16_t SprmParagraphHugeProperties = 0x6646;

void TPropertyRuns::ExpandHugeProperties(const TBytes& data) {
    for (TPropertyRun& run : FRuns) {
        const auto huge = FindSprm(run.Sprms, SprmParagraphHugeProperties);
        if (!huge || huge->size() != 4)
            continue;
        // The 4-byte operand is a 32-bit offset in two little-endian halves: 10 00 02 00 gives
        // 0x20010.
        const std::uint32_t offset = Le16At(*huge, 0) | (std::uint32_t{Le16At(*huge, 2)} << 16);
        // At that offset a 16-bit size precedes the modifiers themselves.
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
    // The loop stops at the range's end even when the stored count promises more fonts.
    for (std::uint16_t i = 0; i < count && at < end; ++i) {
        const std::uint64_t next = at + 1 + table.U8(at);
        std::string name;
        for (std::uint64_t c = at + 40; c + 2 <= std::min(next, end); c += 2) {
            const std::uint16_t unit = table.U16(c);
            // Only ASCII is collected; a unit above 0x7F ends the name there.
            if (unit == 0 || unit > 0x7F)
                break;
            name.push_back(static_cast<char>(unit));
        }
        fonts.push_back(SymbolFontOf(name));
        at = next;
    }
    return fonts;
}

std::set<std::uint32_t> ReadReferences(const TBytes& table, TRange references) {
    // A set sorts the positions and merges duplicates.
    std::set<std::uint32_t> positions;
    if (references.Length < 4)
        return positions;
    table.Check(references.Offset, references.Length);
    // n references take n + 1 positions of 4 bytes and n records of 2 bytes, 6n + 4 in all; only
    // the first n positions are used, so 22 bytes give 3.
    const std::uint32_t count = (references.Length - 4) / 6;
    for (std::uint32_t i = 0; i < count; ++i)
        positions.insert(table.U32(std::uint64_t{references.Offset} + 4ULL * i));
    return positions;
}

std::vector<TTextBox> ReadTextBoxes(const TBytes& table, TRange anchors, TRange texts) {
    std::vector<TTextBox> boxes;
    if (anchors.Length < 4 || texts.Length < 4)
        return boxes;
    table.Check(anchors.Offset, anchors.Length);
    table.Check(texts.Offset, texts.Length);
    // The shapes: n + 1 positions, then n shape records of 26 bytes that start with the shape's
    // identifier.
    std::map<std::uint32_t, std::uint32_t> anchorOf;
    // Each shape takes 4 bytes of position and 26 of record, 30 in all; 64 bytes give 2 shapes.
    const std::uint32_t shapes = (anchors.Length - 4) / 30;
    const std::uint64_t shapeRecords = anchors.Offset + 4ULL * (shapes + 1);
    for (std::uint32_t i = 0; i < shapes; ++i)
        anchorOf.emplace(table.U32(shapeRecords + 26ULL * i), table.U32(anchors.Offset + 4ULL * i));
    // The texts: n + 1 positions in the story, then n records of 22 bytes: whether the slot is
    // free for reuse at 8, the identifier of the shape showing the text at 14.
    const std::uint32_t count = (texts.Length - 4) / 26;
    const std::uint64_t records = texts.Offset + 4ULL * (count + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t record = records + 22ULL * i;
        if (table.U16(record + 8) != 0)
            continue;
        const auto anchor = anchorOf.find(table.U32(record + 14));
        if (anchor == anchorOf.end())
            continue;
        const std::uint32_t start = table.U32(texts.Offset + 4ULL * i);
        const std::uint32_t end = table.U32(texts.Offset + 4ULL * (i + 1));
        // Text boxes whose stretch is empty or reversed are left out.
        if (end > start)
            boxes.push_back({anchor->second, start, end});
    }
    return boxes;
}
