/*
 * Builds zip packages and small Word XML documents in memory. BuildZip writes named parts into a
 * libzip archive backed by a memory buffer, then reads the finished archive back into a string.
 * BuildDocx wraps the body in the document part and adds each nonempty optional part together with
 * a relationship entry. It then passes all parts to BuildZip.
 */
#include "DocxBuilder.h"

#include <zip.h>

#include <stdexcept>

std::string BuildZip(const TZipParts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr)
        throw std::runtime_error("zip buffer");
    // The extra reference keeps the buffer alive after zip_close frees the archive, so the written
    // bytes can still be read back.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(buffer);
        throw std::runtime_error("zip open");
    }
    for (const auto& [name, content] : parts) {
        // The source points at the part's bytes without taking ownership; libzip reads them at
        // zip_close, so parts must outlive that call.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry instead of failing.
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip add " + name);
    }
    if (zip_close(archive) < 0)
        throw std::runtime_error("zip close");
    std::string bytes;
    // Reopening the buffer reads the completed archive from its start.
    if (zip_source_open(buffer) < 0)
        throw std::runtime_error("zip reopen");
    char chunk[4096];
    zip_int64_t got = 0;
    while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

std::string WordXml(const std::string& root, const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:" + root +
           " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
           " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
           " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">" +
           inner + "</w:" + root + ">";
}

std::string BuildDocx(const TDocxParts& parts) {
    TZipParts zip;
    zip.emplace_back("word/document.xml",
                     WordXml("document", "<w:body>" + parts.Body + "</w:body>"));
    std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // Relationship ids follow the order of added parts; with only styles and settings present,
    // styles gets rId1 and settings rId2.
    int id = 0;
    auto add = [&](const std::string& kind, const std::string& root, const std::string& inner) {
        // An empty part adds neither a zip entry nor a relationship.
        if (inner.empty())
            return;
        zip.emplace_back("word/" + kind + ".xml", WordXml(root, inner));
        rels += "<Relationship Id=\"rId" + std::to_string(++id) + "\" Type=\"" + type + kind +
                "\" Target=\"" + kind + ".xml\"/>";
    };
    add("numbering", "numbering", parts.Numbering);
    add("styles", "styles", parts.Styles);
    add("footnotes", "footnotes", parts.Footnotes);
    add("endnotes", "endnotes", parts.Endnotes);
    add("settings", "settings", parts.Settings);
    rels += "</Relationships>";
    // The relationships part is always written, even when it lists no relationships.
    zip.emplace_back("word/_rels/document.xml.rels", rels);
    return BuildZip(zip);
}
