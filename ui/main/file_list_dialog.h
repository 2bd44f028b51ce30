#pragma once
// The "Open ICC File" dialog: the standard open dialog with a child
// template listing every profile of the current folder with its
// description, device class and colour space above the standard controls
// (a file that cannot be read with the reason instead). A click on a row
// picks that file, a double click opens it.
#include <string>

#include "hostapi/file_path_parts.h"
#include "profile/file_list.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/messages.h"

class icDataClass;

// The open and save dialogs' filter: profiles end in .icc or .icm alike.
inline constexpr const char* kProfileFilter = "ICC profiles (*.icc, *.icm)|*.icc;*.icm||";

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

    // A click on a row picks its file in the standard part; a double click
    // opens it.
    void OnClickFileList(const Message& m);
    void OnDblclkFileList(const Message& m);

private:
    static const MessageEntry<CFileListDlg> kMessages[];

    // The file name shown in `row`, empty for no row.
    std::string FileNameOfRow(int row) const;
};
