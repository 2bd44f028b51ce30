#pragma once
// The open dialog's file list template (1011) and its controls.

enum OpenFileListId : int {
    kOpenFileListTemplate = 1011,

    kIdFileList = 1029,
    kIdFileListStandardArea = 1119,  // where the file dialog's own controls go
};
