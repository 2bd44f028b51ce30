#pragma once
// A C stream closed when it goes out of scope; release() it to close it
// explicitly and check the result.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

struct StdioClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioClose>;

// Opens a regular file for reading; anything else (a folder, a FIFO, a
// device) gives none with errno EINVAL. Opened without blocking, so a FIFO
// with no writer cannot hang the reader, and judged on the open descriptor,
// so the file checked is the file read.
inline StdioFile OpenRegularFile(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return StdioFile(file);
}
