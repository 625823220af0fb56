#pragma once

#include <cstddef>
#include <string>

// An open file descriptor, closed when the object goes; -1 stands for none (a failed open).
class TDescriptor {
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor();
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Writes every byte, retrying after signals and short writes; throws TFileError naming the file.
void WriteAll(int fd, const char* data, std::size_t size, const std::string& name);
