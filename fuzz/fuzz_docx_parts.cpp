// Packs arbitrary XML into the parts of a Word XML document and reads it, so that the fuzzer works
// on the document structure rather than on compressed bytes. The input holds the main document,
// numbering, styles, footnotes, endnotes and settings parts, separated by zero bytes.
#include "EngineError.h"
#include "TMSWordXDocument.h"

#include <zip.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<const char*, 6> Kinds = {"document",  "numbering", "styles",
                                              "footnotes", "endnotes",  "settings"};

std::string Relationships() {
    std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "relationships\">";
    for (std::size_t i = 1; i < Kinds.size(); ++i)
        rels += std::string("<Relationship Id=\"r") + Kinds[i] +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
                Kinds[i] + "\" Target=\"" + Kinds[i] + ".xml\"/>";
    return rels + "</Relationships>";
}

// A stored (uncompressed) zip of the parts; empty when libzip refuses.
std::string Pack(const std::vector<std::string>& parts) {
    static const std::string rels = Relationships();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    auto add = [archive](const std::string& name, const std::string& content) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    };
    for (std::size_t i = 0; i < parts.size(); ++i)
        add(std::string("word/") + Kinds[i] + ".xml", parts[i]);
    add("word/_rels/document.xml.rels", rels);
    std::string bytes;
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t got = 0;
        while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, static_cast<std::size_t>(got));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < Kinds.size() && start <= input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos)
            end = input.size();
        parts.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::string package = Pack(parts);
    if (package.empty())
        return 0;
    TMSWordXDocument document;
    // As in the whole-file target: a lower bound on the text keeps every run short.
    document.SetMaxTextSize(std::size_t{16} << 20);
    document.SetKeepGoing([] { return true; });
    document.SetFileName("fuzz.docx");
    try {
        document.LoadFromMemory(package);
    } catch (const TEngineError&) {
    }
    return 0;
}
