/*
 * Builds binary Word documents in memory for reader tests. BuildDoc fills a 1024-byte header at
 * the start of the document stream and appends each piece's text in the storage order. It then
 * adds optional pages of character and paragraph runs and gathers the piece table and further
 * tables into a table stream, writing each table's offset and length into the header.
 * BuildCompoundFile packs the named streams into a compound file with libgsf, and Le16 and Le32
 * give the little-endian bytes used throughout.
 */
#include "DocBuilder.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <numeric>
#include <stdexcept>

// The low byte comes first: Le16(0x1234) gives the bytes 0x34, 0x12.
std::string Le16(std::uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The low half comes first, so Le32(0x01020304) gives the bytes 04 03 02 01.
std::string Le32(std::uint32_t value) {
    return Le16(static_cast<std::uint16_t>(value & 0xFFFF)) +
           Le16(static_cast<std::uint16_t>(value >> 16));
}

namespace {

// Overwrites four bytes in place; the string keeps its size while offset + 4 lies within it.
void Put32(std::string& data, std::size_t offset, std::uint32_t value) {
    data.replace(offset, 4, Le32(value));
}

// Pair i sits at PairBase + 8 * i and holds a 32-bit table offset followed by a 32-bit length.
constexpr std::size_t PairBase = 154; // after the base, the shorts and the longs
constexpr std::size_t PairCount = 93;
// Text follows the fixed header, so with the default order piece 0 is stored at offset 1024.
constexpr std::size_t TextStart = 1024;

// Appends one 512-byte page of property runs to the stream and returns the bin table that points
// to it. Properties are placed from the end of the page downwards.
std::string AddPropertyPage(const std::vector<TDocPropertyRun>& runs, bool paragraphs,
                            const TDocPlan& plan, std::uint32_t pieceOffset,
                            std::string& document) {
    // Bytes per character are taken from the first piece, and every run position is turned into a
    // stream offset from pieceOffset, so runs must lie within piece 0.
    const std::uint32_t unit = plan.Pieces.front().Compressed ? 1 : 2;
    // Padding to a 512-byte boundary makes the page number size / 512; a size of 1050 grows to
    // 1536, which is page 3.
    document.resize((document.size() + 511) / 512 * 512, '\0');
    const auto pageNumber = static_cast<std::uint32_t>(document.size() / 512);
    std::string page(512, '\0');
    const auto count = static_cast<std::uint8_t>(runs.size());
    // The page starts with count + 1 four-byte offsets. After them comes one byte per run for
    // character pages, or 13 bytes per run for paragraph pages, of which only the first is
    // written.
    const std::size_t entries = 4U * (count + 1U);
    // Properties are packed downwards from byte 510, because byte 511 holds the run count.
    std::size_t free = 511;
    for (std::uint8_t i = 0; i < count; ++i) {
        const TDocPropertyRun& run = runs[i];
        page.replace(4U * i, 4, Le32(pieceOffset + run.CpStart * unit));
        std::string properties;
        if (paragraphs) {
            // The paragraph modifiers are preceded by the style index and padded to an even
            // length. Their record is a zero byte, then the length in 16-bit words, then the
            // bytes.
            std::string grpprl = Le16(run.Style) + run.Sprms;
            if (grpprl.size() % 2 != 0)
                grpprl += '\0';
            properties = std::string(1, '\0') + static_cast<char>(grpprl.size() / 2) + grpprl;
        } else {
            properties = static_cast<char>(run.Sprms.size()) + run.Sprms;
        }
        // Rounding down to an even position lets free / 2 address the record in one byte. With
        // free 511 and 3 bytes, free becomes 508 and 254 is stored.
        free = (free - properties.size()) & ~std::size_t{1};
        page.replace(free, properties.size(), properties);
        page[entries + (paragraphs ? 13U : 1U) * i] = static_cast<char>(free / 2);
    }
    // The closing offset is the end of the last run. The returned bin table is the first run's
    // start, this end, and the page number.
    const std::uint32_t end = pieceOffset + runs.back().CpEnd * unit;
    page.replace(4U * count, 4, Le32(end));
    page[511] = static_cast<char>(count);
    document += page;
    return Le32(pieceOffset + runs.front().CpStart * unit) + Le32(end) + Le32(pageNumber);
}

} // namespace

std::string BuildCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams) {
    // Order matters here. Each child is closed before the file, and the file is closed before the
    // memory bytes are read so the compound structure is complete. The bytes are copied before the
    // memory output is released.
    gsf_init();
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* file = gsf_outfile_msole_new(memory);
    for (const auto& [name, data] : streams) {
        GsfOutput* child = gsf_outfile_new_child(file, name.c_str(), FALSE);
        gsf_output_write(child, data.size(), reinterpret_cast<const guint8*>(data.data()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(file));
    g_object_unref(file);
    const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
    const auto size = static_cast<std::size_t>(gsf_output_size(memory));
    std::string result(reinterpret_cast<const char*>(bytes), size);
    g_object_unref(memory);
    return result;
}

std::string BuildDoc(const TDocPlan& plan) {
    std::string document(TextStart, '\0');
    document.replace(0, 2, Le16(0xA5EC));
    document.replace(2, 2, Le16(plan.Version));
    document.replace(10, 2, Le16(plan.Flags));
    document.replace(32, 2, Le16(14));
    document.replace(62, 2, Le16(22));
    document.replace(152, 2, Le16(PairCount));

    // An empty StoreOrder means storing the pieces as given, 0, 1, 2 and so on.
    std::vector<std::size_t> order = plan.StoreOrder;
    if (order.empty()) {
        order.resize(plan.Pieces.size());
        std::iota(order.begin(), order.end(), 0);
    }
    std::vector<std::uint32_t> offsets(plan.Pieces.size());
    for (std::size_t index : order) {
        // Offsets are indexed by piece but taken in storage order, so descriptors can point to
        // pieces stored out of text order.
        offsets[index] = static_cast<std::uint32_t>(document.size());
        for (char16_t unit : plan.Pieces[index].Text) {
            if (plan.Pieces[index].Compressed)
                document += static_cast<char>(unit & 0xFF);
            else
                document += Le16(unit);
        }
    }

    // Both property pages go after the text and use piece 0's offset and compression.
    const std::string characterBins =
        plan.CharacterRuns.empty()
            ? std::string()
            : AddPropertyPage(plan.CharacterRuns, false, plan, offsets[0], document);
    const std::string paragraphBins =
        plan.ParagraphRuns.empty()
            ? std::string()
            : AddPropertyPage(plan.ParagraphRuns, true, plan, offsets[0], document);

    std::string cps;
    std::string descriptors;
    std::uint32_t cp = 0;
    // cps collects n + 1 cumulative character positions: pieces of 5 and 7 characters give 0, 5,
    // 12.
    for (std::size_t i = 0; i < plan.Pieces.size(); ++i) {
        cps += Le32(cp);
        cp += static_cast<std::uint32_t>(plan.Pieces[i].Text.size());
        // FirstPieceOffset only changes the stored descriptor; the text itself stays where it was
        // written.
        std::uint32_t fc = (i == 0 && plan.FirstPieceOffset) ? *plan.FirstPieceOffset : offsets[i];
        // For an 8-bit piece the offset is stored doubled, with bit 30 set.
        if (plan.Pieces[i].Compressed)
            fc = (fc * 2) | 0x40000000U;
        descriptors += Le16(0) + Le32(fc) + Le16(0);
    }
    cps += Le32(cp);
    // The default record is a byte 2, a 32-bit length, then positions and descriptors. One piece
    // gives 8 + 8 bytes and so a length of 16.
    const std::string pieceTable =
        plan.PieceTable ? *plan.PieceTable
                        : std::string(1, '\x02') +
                              Le32(static_cast<std::uint32_t>(cps.size() + descriptors.size())) +
                              cps + descriptors;

    const std::uint32_t total = cp;
    // MainLength defaults to the characters of all pieces together.
    Put32(document, 64 + 4 * 3, plan.MainLength.value_or(total));
    Put32(document, 64 + 4 * 4, plan.FootnoteLength);
    Put32(document, 64 + 4 * 8, plan.EndnoteLength);
    Put32(document, 64 + 4 * 9, plan.TextBoxLength);

    // Sixteen leading zero bytes ensure no placed table gets offset 0.
    std::string table(16, '\0'); // no table starts at offset 0
    auto place = [&](std::size_t pair, const std::string& bytes) {
        Put32(document, PairBase + 8 * pair, static_cast<std::uint32_t>(table.size()));
        Put32(document, PairBase + 8 * pair + 4, static_cast<std::uint32_t>(bytes.size()));
        table += bytes;
    };
    place(33, pieceTable);
    if (!characterBins.empty())
        place(12, characterBins);
    if (!paragraphBins.empty())
        place(13, paragraphBins);
    // The map places tables in ascending pair order after the built-in ones. A key of 12, 13 or 33
    // repoints that pair, while the earlier bytes stay in the stream.
    for (const auto& [pair, bytes] : plan.TableParts)
        place(pair, bytes);

    std::vector<std::pair<std::string, std::string>> streams = {{"WordDocument", document}};
    // Header flag bit 0x0200 picks which table stream name the table gets.
    if (plan.WithTable)
        streams.emplace_back((plan.Flags & 0x0200) != 0 ? "1Table" : "0Table", table);
    if (!plan.DataStream.empty())
        streams.emplace_back("Data", plan.DataStream);
    return BuildCompoundFile(streams);
}
