#pragma once

#include <string>
#include <utility>
#include <vector>

// Zip packages and Word XML documents made in memory for the reader tests.

using TZipParts = std::vector<std::pair<std::string, std::string>>; // name, content

std::string BuildZip(const TZipParts& parts);

// The parts of a small Word XML document; each is the inner XML of its part's root element, and
// the empty ones are left out of the package.
struct TDocxParts {
    std::string Body;
    std::string Numbering;
    std::string Styles;
    std::string Footnotes;
    std::string Endnotes;
    std::string Settings;
};

std::string BuildDocx(const TDocxParts& parts);

// A part of the given root element name in the word processing namespace (prefix w); the Office
// Math (m) and markup compatibility (mc) namespaces are declared too.
std::string WordXml(const std::string& root, const std::string& inner);
