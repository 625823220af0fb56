#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// A report could not be written where it was to go. The message is one line: "cannot write
// '<name>': <reason>".
class TReportTargetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a report file goes, without Qt. A regular file (or a new one) is replaced only once the
// report is whole: it is written to a temporary file in the same folder, which Commit() renames
// over it and which is removed on every other way out. Anything else that is there already - a
// FIFO, a terminal, a device, /dev/stdout - is written into directly and never replaced, so that
// "--pdf /dev/stdout | ..." works. A folder, a missing folder or no permission is an error at
// once; a write error (a full disk, a closed pipe) is an error from Write() or Commit().
class TReportTarget {
public:
    explicit TReportTarget(std::string name);
    ~TReportTarget();
    TReportTarget(const TReportTarget&) = delete;
    TReportTarget& operator=(const TReportTarget&) = delete;

    void Write(const char* data, std::size_t size);
    // Writes what is buffered and puts the report in place.
    void Commit();

    const std::string& Name() const { return FName; }

private:
    [[noreturn]] void Fail(int error) const;
    void Flush();
    void OpenReplacement(const std::string& path);

    std::string FName;
    std::string FFinalPath; // the regular file to replace; empty when written directly
    std::string FTempPath;  // the temporary file while it exists
    int FDescriptor = -1;
    std::vector<char> FBuffer;
};
