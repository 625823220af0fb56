#pragma once

#include "TMSWordXDocument.h"

#include <pugixml.hpp>
#include <zip.h>

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The zip package of a Word XML document and its XML parts, read from memory.

// A fault in the package or its XML; the document turns it into its own error naming the file.
class TPackageError : public std::runtime_error {
public:
    explicit TPackageError(const std::string& reason) : std::runtime_error(reason) {}
};

// The zip package, read from memory.

struct TZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class TZipPackage {
public:
    explicit TZipPackage(std::string_view bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source == nullptr) {
            zip_error_fini(&error);
            throw TPackageError("it could not be opened as a zip package");
        }
        FArchive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (!FArchive) {
            zip_source_free(source);
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            // A file that begins as a zip package and cannot be opened as one was cut short or
            // spoiled on its way.
            if (bytes.starts_with(std::string_view("PK\x03\x04", 4)))
                throw TPackageError(
                    "it is damaged or truncated (not a valid zip package: " + reason + ")");
            throw TPackageError("it is not a valid zip package (" + reason + ")");
        }
        zip_error_fini(&error);
    }

    bool Has(const std::string& name) const {
        return zip_name_locate(FArchive.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // The inflated part; its size is checked while inflating, since the size the archive states
    // may be false.
    std::string Read(const std::string& name) const {
        const zip_int64_t index = zip_name_locate(FArchive.get(), name.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            throw TPackageError("the part \"" + name + "\" is missing");
        std::unique_ptr<zip_file_t, TZipFileCloser> file(
            zip_fopen_index(FArchive.get(), static_cast<zip_uint64_t>(index), 0));
        if (!file)
            throw TPackageError("the part \"" + name + "\" cannot be unpacked (" +
                                zip_strerror(FArchive.get()) + ")");
        std::string data;
        std::array<char, 65536> buffer{};
        while (true) {
            const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
            if (got < 0)
                throw TPackageError("the part \"" + name + "\" is damaged (" +
                                    zip_file_strerror(file.get()) + ")");
            if (got == 0)
                break;
            if (data.size() + static_cast<std::size_t>(got) > TMSWordXDocument::MaxPartSize)
                throw TPackageError("the part \"" + name + "\" unpacks to more than " +
                                    std::to_string(TMSWordXDocument::MaxPartSize >> 20) + " MB");
            data.append(buffer.data(), static_cast<std::size_t>(got));
        }
        return data;
    }

private:
    std::unique_ptr<zip_t, TZipCloser> FArchive;
};

// Relationship type (its last path segment) to resolved target, for the internal targets of one
// relationships part. Missing relationships parts give an empty map.
std::map<std::string, std::string> ReadRelationships(const TZipPackage& package,
                                                     const std::string& part);

// One XML part of the document, with the prefix its root gives the word processing namespace.

class TWordPart {
public:
    TWordPart() = default;
    // Parses the part; throws TPackageError when it is missing or not well-formed.
    TWordPart(const TZipPackage& package, const std::string& name);

    pugi::xml_node Root() const { return FDocument.document_element(); }

    // The local name of a word processing element; empty for elements of other namespaces.
    std::string_view Name(pugi::xml_node node) const { return LocalName(node, FPrefix); }
    // The same for Office Math elements and for markup compatibility elements.
    std::string_view MathName(pugi::xml_node node) const { return LocalName(node, FMathPrefix); }
    std::string_view MarkupName(pugi::xml_node node) const {
        return LocalName(node, FMarkupPrefix);
    }

    pugi::xml_node Child(pugi::xml_node node, std::string_view local) const {
        for (pugi::xml_node child : node.children())
            if (Name(child) == local)
                return child;
        return {};
    }
    pugi::xml_node MarkupChild(pugi::xml_node node, std::string_view local) const {
        for (pugi::xml_node child : node.children())
            if (MarkupName(child) == local)
                return child;
        return {};
    }

    pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local) const {
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name.size() > FPrefix.size() && name.substr(0, FPrefix.size()) == FPrefix &&
                name.substr(FPrefix.size()) == local)
                return attribute;
        }
        return {};
    }

    std::string_view Value(pugi::xml_node node, std::string_view local = "val") const {
        return Attribute(node, local).value();
    }

    // An on/off property: present and not switched off.
    bool IsOn(pugi::xml_node node) const {
        if (!node)
            return false;
        const std::string_view value = Value(node);
        return value != "false" && value != "0" && value != "off";
    }

private:
    static std::string_view LocalName(pugi::xml_node node, std::string_view prefix) {
        const std::string_view name = node.name();
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            return {};
        const std::string_view local = name.substr(prefix.size());
        return local.find(':') == std::string_view::npos ? local : std::string_view();
    }

    pugi::xml_document FDocument;
    std::string FPrefix = "w:";
    std::string FMathPrefix = "m:";
    std::string FMarkupPrefix = "mc:";
};
