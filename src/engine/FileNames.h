#pragma once

#include <string>

// The extension of a file's name with its dot, as written: ".Docx" of "/tmp/Report.Docx"; empty
// when the last part of the name has no dot.
std::string FileExtension(const std::string& name);

// FileExtension in ASCII lower case, for comparing with the extensions of a file type.
std::string LowerFileExtension(const std::string& name);
