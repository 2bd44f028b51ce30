/*
 * Copies a path into fixed, terminated arrays and splits it at its last '/' and at the last '.' of
 * the name.
 */
#include "hostapi/file_path_parts.h"

#include <algorithm>
#include <cstring>

void CopyTerminated(char* dst, std::size_t capacity, std::string_view text) {
    if (capacity == 0) return;
    // One byte is kept for the terminator: capacity 3 and "abcd" give "ab".
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

void SplitFilePath(FilePathParts& parts, std::string_view path) {
    CopyTerminated(parts.path, sizeof parts.path, path);
    parts.drive[0] = '\0';
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    CopyTerminated(parts.dir, sizeof parts.dir, path.substr(0, nameStart));
    const std::string_view name = path.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    // Without a dot the extension is empty; "a.tar.gz" gives fname "a.tar" and ext ".gz".
    const std::size_t extStart = dot == std::string_view::npos ? name.size() : dot;
    CopyTerminated(parts.fname, sizeof parts.fname, name.substr(0, extStart));
    CopyTerminated(parts.ext, sizeof parts.ext, name.substr(extStart));
}
