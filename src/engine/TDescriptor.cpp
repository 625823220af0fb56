/*
 * Closes owned descriptors and writes whole buffers, turning write errors into TFileError.
 */
#include "TDescriptor.h"

#include "EngineError.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

TDescriptor::~TDescriptor() {
    if (FFd >= 0)
        ::close(FFd);
}

void WriteAll(int fd, const char* data, std::size_t size, const std::string& name) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        // An interrupted write wrote nothing and is retried; a short write advances data and loops
        // for the rest.
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            throw TFileError("Cannot write file \"" + name + "\": " + std::strerror(errno));
        data += put;
        size -= static_cast<std::size_t>(put);
    }
}
