/*
 * Takes the extension from the last dot unless that dot comes before the last slash; lowering
 * changes only ASCII A to Z and leaves other bytes as they are.
 */
#include "FileNames.h"

std::string FileExtension(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return name.substr(dot);
}

std::string LowerFileExtension(const std::string& name) {
    std::string extension = FileExtension(name);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}
