#include "ui/main/file_list_dialog.h"

#include "hostapi/error.h"
#include "resources/dialog_1011_open_file_list_ids.h"
#include "ui/kit/controls.h"
#include "ui/kit/message_box.h"

namespace {

constexpr const char* kTitle = "Open ICC File";

}  // namespace

const MessageEntry<CFileListDlg> CFileListDlg::kMessages[] = {
    {ListClick, kIdFileList, &CFileListDlg::OnClickFileList},
    {ListDblClick, kIdFileList, &CFileListDlg::OnDblclkFileList},
};

CFileListDlg::CFileListDlg(const char* initialFile, CWnd* parent)
    : CFileDialog(true, ".icm", initialFile, OFN_ENABLETEMPLATE | OFN_EXPLORER, kProfileFilter, parent) {
    m_ofn.lpstrTitle = kTitle;
    m_ofn.templateId = kOpenFileListTemplate;
}

CFileListDlg::~CFileListDlg() = default;

bool CFileListDlg::OnMessage(Message& m) {
    return DispatchMessageMap(this, kMessages, m) || CFileDialog::OnMessage(m);
}

std::span<const MessageEntry<CFileListDlg>> CFileListDlg::MessageMap() { return kMessages; }

bool CFileListDlg::OnInitDialog() {
    CFileDialog::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(kIdFileList));
    list->InsertColumn(0, "File Name", LVCFMT_LEFT, 150);
    list->InsertColumn(1, "Description", LVCFMT_LEFT, 300);
    return true;
}

void CFileListDlg::OnFolderChange() {
    CFileDialog::OnFolderChange();
    const std::string folder = GetFolderPath();
    try {
        m_fileList.LoadFileList(m_pProfile, folder.c_str(), true, true, 0);
    } catch (const Error& error) {
        // The list keeps the profiles read before the failure.
        MessageBox(error.what(), kTitle, MB_OK | MB_ICONSTOP);
    }
    m_fileList.SortFileList(0);

    auto* list = static_cast<CListCtrl*>(GetDlgItem(kIdFileList));
    list->DeleteAllItems();
    for (int i = 0; i < m_fileList.count; ++i) {
        const FileListItem* item = m_fileList.GetItem(i);
        list->InsertItem(i, item->fileName);
        list->SetItemText(i, 1, item->description);
    }
}

void CFileListDlg::OnFileNameChange() {
    CFileDialog::OnFileNameChange();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(kIdFileList));
    const int row = list->FindItem(GetFileName());
    if (row < 0) {
        list->SetItemState(-1, 0, LVIS_SELECTED);  // a name not listed selects nothing
        return;
    }
    list->EnsureVisible(row);
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CFileListDlg::OnFileNameOK() {
    SplitFilePath(m_filePath, GetPathName());
    return false;
}

void CFileListDlg::OnClickFileList() {
    // The list is for reading: a click leaves no row selected.
    auto* list = static_cast<CListCtrl*>(GetDlgItem(kIdFileList));
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) list->SetItemState(row, 0, LVIS_SELECTED);
}

void CFileListDlg::OnDblclkFileList() {}
