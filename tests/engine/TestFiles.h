#pragma once

#include "TCompareOptions.h"

#include <initializer_list>
#include <string>
#include <string_view>

// A temporary folder for one test, removed with everything in it when the test ends.
class TTestFolder {
public:
    TTestFolder();
    ~TTestFolder();
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    const std::string& Path() const { return FPath; }
    // Writes a file of the given bytes into the folder and returns its full name.
    std::string Write(const std::string& name, std::string_view bytes) const;

private:
    std::string FPath;
};

// Files in the temporary folder whose names start with "Diff".
int CountDiffTempFiles(const std::string& folder);

// Names a parameterised test case by the Name field of its row.
struct TCaseName {
    template <class TInfo> std::string operator()(const TInfo& row) const { return row.param.Name; }
};

// Compare options with the given ones on.
TCompareOptions Ignoring(std::initializer_list<bool TCompareOptions::*> fields);
