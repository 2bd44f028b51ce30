#pragma once
// A file path together with its parts, each a terminated character array,
// as the open dialog, AppState and the settings record keep files.
#include <string_view>

struct FilePathParts {
    char path[260];
    char drive[3];     // always empty here: paths have no drive letter
    char dir[256];     // up to and including the last '/'
    char fname[256];   // name without extension
    char ext[256];     // from the last '.' of the name, or empty
};
static_assert(sizeof(FilePathParts) == 1031);

// Fills every part of `parts` from `path`; parts that do not fit are cut,
// every array stays terminated.
void SplitFilePath(FilePathParts& parts, std::string_view path);

// Copies `text` into a fixed character array, cut to fit and terminated.
void CopyTerminated(char* dst, std::size_t capacity, std::string_view text);
