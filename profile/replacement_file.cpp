#include "profile/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

ReplacementFile::ReplacementFile(const char* target) : target_(target) {
    // Saving through a symbolic link replaces the file it names.
    struct stat st;
    if (lstat(target, &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(target, resolved)) target_ = resolved;
    }
    mode_t mode;
    if (stat(target_.c_str(), &st) == 0) {
        // Refuse what opening the target for writing would refuse.
        if (S_ISDIR(st.st_mode) || access(target_.c_str(), W_OK) != 0) return;
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    temporary_ = target_ + ".XXXXXX";
    fd_ = mkstemp(temporary_.data());
    if (fd_ < 0) return;
    created_ = true;
    if (fchmod(fd_, mode) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !committed_) unlink(temporary_.c_str());
}

bool ReplacementFile::Write(const void* data, std::size_t size) {
    auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

bool ReplacementFile::WriteZeros(std::size_t size) {
    static const char zeros[64] = {};
    for (std::size_t n; size > 0; size -= n) {
        n = size < sizeof zeros ? size : sizeof zeros;
        if (!Write(zeros, n)) return false;
    }
    return true;
}

bool ReplacementFile::Close() {
    const bool synced = fsync(fd_) == 0;
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    return synced && closed;
}

bool ReplacementFile::Commit() {
    committed_ = fd_ < 0 && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    return committed_;
}
