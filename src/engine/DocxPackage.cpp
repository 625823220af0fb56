/*
 * Opens the XML parts of a Word package. ParseXml parses a part's bytes, keeping whitespace-only
 * text, and names the part in its error. ReadRelationships finds a part's relationships part in
 * the _rels folder beside it. It maps each internal relationship's type to a target resolved into
 * a package path. TWordPart parses one part and learns from its root's namespace declarations
 * which prefixes Name, MathName and MarkupName must match.
 */
#include "DocxPackage.h"

#include <vector>

namespace {

constexpr std::string_view WordNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view StrictWordNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view MathNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/math";
constexpr std::string_view StrictMathNamespace = "http://purl.oclc.org/ooxml/officeDocument/math";
constexpr std::string_view MarkupNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// Part names and relationships.

std::string FolderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Resolves a relationship target against the folder of its source part, folding "." and "..".
std::string ResolveTarget(const std::string& folder, const std::string& target) {
    // A target starting with a slash is taken from the package root, and any other target is
    // joined to the source folder. "../media/a.png" from "word/" gives "media/a.png", and a ".."
    // at the root is dropped.
    std::string path =
        (!target.empty() && target.front() == '/') ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Using <= visits the last segment even when no slash follows it. Empty segments from doubled
    // or trailing slashes are skipped.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& segment : segments)
        result += (result.empty() ? "" : "/") + segment;
    return result;
}

// Relationship elements are matched by local name, whatever prefix the part gives them.
std::string_view LocalPart(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_document ParseXml(const std::string& data, const std::string& part) {
    pugi::xml_document document;
    // Whitespace-only text is kept: a run's text may be a single space.
    const pugi::xml_parse_result result =
        document.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result)
        throw TPackageError("the part \"" + part + "\" is not well-formed XML (" +
                            result.description() + ")");
    return document;
}

} // namespace

// Relationship type (its last path segment) to resolved target, for the internal targets of one
// relationships part. Missing relationships parts give an empty map.
std::map<std::string, std::string> ReadRelationships(const TZipPackage& package,
                                                     const std::string& part) {
    std::map<std::string, std::string> targets;
    const std::string folder = FolderOf(part);
    const std::string name = part.substr(folder.size());
    // "word/document.xml" looks for "word/_rels/document.xml.rels".
    const std::string relsPart = folder + "_rels/" + name + ".rels";
    if (!package.Has(relsPart))
        return targets;
    const pugi::xml_document rels = ParseXml(package.Read(relsPart), relsPart);
    for (pugi::xml_node node : rels.document_element().children()) {
        if (LocalPart(node.name()) != "Relationship")
            continue;
        if (std::string_view(node.attribute("TargetMode").value()) == "External")
            continue;
        const std::string_view type = node.attribute("Type").value();
        const std::size_t slash = type.rfind('/');
        const std::string key(slash == std::string_view::npos ? type : type.substr(slash + 1));
        // emplace keeps the first target when two relationships share a type.
        targets.emplace(key, ResolveTarget(folder, node.attribute("Target").value()));
    }
    return targets;
}

TWordPart::TWordPart(const TZipPackage& package, const std::string& name)
    : FDocument(ParseXml(package.Read(name), name)) {
    const pugi::xml_node root = FDocument.document_element();
    for (pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view attributeName = attribute.name();
        const std::string_view value = attribute.value();
        std::string* prefix = nullptr;
        if (value == WordNamespace || value == StrictWordNamespace)
            prefix = &FPrefix;
        else if (value == MathNamespace || value == StrictMathNamespace)
            prefix = &FMathPrefix;
        else if (value == MarkupNamespace)
            prefix = &FMarkupPrefix;
        if (prefix == nullptr)
            continue;
        // A default declaration means unprefixed names. The transitional and strict URIs set the
        // same prefix, and a later declaration of one namespace replaces an earlier one. Without
        // any declaration, the defaults w:, m: and mc: stand.
        if (attributeName == "xmlns")
            prefix->clear();
        else if (attributeName.substr(0, 6) == "xmlns:")
            *prefix = std::string(attributeName.substr(6)) + ":";
    }
}
