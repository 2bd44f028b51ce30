#pragma once
// The "Open ICC File" dialog: the standard open dialog with a child
// template listing every profile of the current folder with its
// description above the standard controls.
#include "hostapi/file_path_parts.h"
#include "profile/file_list.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/messages.h"

class icDataClass;

class CFileListDlg : public CFileDialog {
public:
    // `initialFile` names the file (and through it the folder) to start with.
    explicit CFileListDlg(const char* initialFile, CWnd* parent = nullptr);
    ~CFileListDlg() override;

    icDataClass* m_pProfile = nullptr;  // set by the caller before the run
    FilePathParts m_filePath{};         // the chosen file, after OK
    FileList m_fileList;

    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CFileListDlg>> MessageMap();

protected:
    bool OnInitDialog() override;
    void OnFolderChange() override;
    void OnFileNameChange() override;
    bool OnFileNameOK() override;

    void OnClickFileList();
    void OnDblclkFileList();

private:
    static const MessageEntry<CFileListDlg> kMessages[];
};
