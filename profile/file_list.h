#pragma once
// The profiles of one folder with their headers' classes and spaces and
// their descriptions, as the open dialog lists them.
#include <cstdint>

#include "hostapi/file_path_parts.h"

class icDataClass;

struct FileListItem {
    char fileName[256];
    char deviceClass[5];
    char colorSpace[5];
    char pcs[5];
    char description[81];  // empty when the profile has no 'desc' tag
    bool unreadable;       // listed though it cannot be read; description says why
    FileListItem* next;
};

class FileList {
public:
    FileList();
    virtual ~FileList();
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    int count;
    icDataClass* profile;  // required, not otherwise used
    FilePathParts paths;   // dir: the folder; path: the composed file path
    FileListItem* head;
    uint32_t deviceClassFilter;  // 0 lets every device class in
    // Files that cannot be opened, or are too short for a header, are left
    // out; with this set (and no device class filter) they are listed too,
    // each with the reason as its description.
    bool listUnreadable = false;

    void ClearFileList();
    // Lists the folder's .icm and/or .icc files; returns count. A folder
    // longer than `paths.dir` holds lists nothing.
    int LoadFileList(icDataClass* profile, const char* folder, bool includeIcc, bool includeIcm,
                     uint32_t deviceClassFilter);
    // Null when n is not below count; n of 0 or less gives the first item.
    FileListItem* GetItem(int n) const;
    // By description when key is 1, by file name otherwise; case ignored.
    void SortFileList(int key);
    // Reads one file of the folder and appends its item.
    bool _GetFileData(const char* name);

private:
    void ListMatching(const char* extension);
    FileListItem* AppendItem(const char* name);
    // True when the file is listed with `reason` (see listUnreadable).
    bool ListUnreadable(const char* name, const char* reason);
};
