#include "profile/replacement_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// The temporary file of the save in progress, removed should SIGINT or
// SIGTERM end the process before the save does. One save at a time is
// watched; the handler only unlinks, puts the previous action back and
// raises the signal again.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM};
char g_pending[PATH_MAX];
volatile sig_atomic_t g_watching = 0;
struct sigaction g_previous[std::size(kEndingSignals)];
struct sigaction g_previousFileSize;

void RemovePendingAndEnd(int signal) {
    if (g_watching) unlink(g_pending);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i] == signal) sigaction(signal, &g_previous[i], nullptr);
    raise(signal);
}

// Blocks the ending signals while the watch changes.
class EndingSignalsBlocked {
public:
    EndingSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kEndingSignals) sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

// Starts watching `path`; false when another save is watched already.
bool Watch(const std::string& path) {
    if (g_watching || path.size() >= sizeof g_pending) return false;
    std::memcpy(g_pending, path.c_str(), path.size() + 1);
    struct sigaction action{};
    action.sa_handler = RemovePendingAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &action, &g_previous[i]);
    // Past a file size limit the write fails (EFBIG) instead of the
    // signal ending the process.
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &g_previousFileSize);
    g_watching = 1;
    return true;
}

void Unwatch() {
    g_watching = 0;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    sigaction(SIGXFSZ, &g_previousFileSize, nullptr);
}

// `target` with ".XXXXXX" added, its last part shortened to fit the
// longest name a folder takes.
std::string TemporaryTemplate(const std::string& target) {
    constexpr std::string_view kSuffix = ".XXXXXX";
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t nameMax = NAME_MAX - kSuffix.size();
    const std::size_t nameLength = std::min(target.size() - nameStart, nameMax);
    return target.substr(0, nameStart + nameLength) + std::string(kSuffix);
}

}  // namespace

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
    temporary_ = TemporaryTemplate(target_);
    EndingSignalsBlocked blocked;
    fd_ = mkstemp(temporary_.data());
    if (fd_ < 0) {
        folderNotWritable_ = errno == EACCES || errno == EROFS;
        return;
    }
    created_ = true;
    watched_ = Watch(temporary_);
    if (fchmod(fd_, mode) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) close(fd_);
    EndingSignalsBlocked blocked;
    if (created_ && !committed_) unlink(temporary_.c_str());
    if (watched_) Unwatch();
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
