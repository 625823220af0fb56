/*
 * Helpers for engine tests. TTestFolder makes a unique folder under the system temporary
 * directory, writes binary files into it, and deletes it with all its contents when destroyed.
 * CountDiffTempFiles counts the entries whose names start with "Diff", and Ignoring builds compare
 * options with the chosen boolean fields switched on.
 */
#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <vector>

TTestFolder::TTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, nul-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a test folder");
    FPath = name.data();
}

TTestFolder::~TTestFolder() {
    // Errors are swallowed so the destructor never throws, for example when the folder is already
    // gone.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

std::string TTestFolder::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = FPath + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked after the write, so a file that could not be opened or written throws
    // with its path.
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

int CountDiffTempFiles(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("Diff", 0) == 0)
            ++count;
    return count;
}

TCompareOptions Ignoring(std::initializer_list<bool TCompareOptions::*> fields) {
    TCompareOptions options;
    // Each member pointer picks one bool of a default-constructed options object; a field named
    // twice is simply set twice.
    for (bool TCompareOptions::*field : fields)
        options.*field = true;
    return options;
}
