/*
 * Extends the standard open dialog with a list of the profiles in the current folder, shown
 * through a child template. OnInitDialog adds the four columns once. Each folder change reloads
 * m_fileList from the folder through m_pProfile, sorts it and refills the list control. Typing a
 * name selects its row, a click on a row hands its name to the standard part, and a double click
 * confirms it. On OK the chosen path is split into m_filePath, which the caller reads after
 * DoModal returns IDOK.
 */
#include "ui/main/file_list_dialog.h"

#include <iterator>
#include <string>

#include "hostapi/error.h"
#include "resources/dialog_1011_open_file_list_ids.h"
#include "ui/kit/controls.h"
#include "ui/kit/message_box.h"

namespace {

constexpr const char* kTitle = "Open ICC File";

// The list's columns, wide enough for a description of 60 characters and
// the header's four-character signatures.
struct ListColumn {
    const char* heading;
    int width;  // pixels
};
constexpr ListColumn kColumns[] = {
    {"File Name", 150}, {"Description", 360}, {"Device Class", 80}, {"Color Space", 80}};

}  // namespace

// Only clicks and double clicks on the file list are handled here. Every other message falls
// through to CFileDialog in OnMessage.
const MessageEntry<CFileListDlg> CFileListDlg::kMessages[] = {
    {ListClick, kIdFileList, &CFileListDlg::OnClickFileList},
    {ListDblClick, kIdFileList, &CFileListDlg::OnDblclkFileList},
};

CFileListDlg::CFileListDlg(const char* initialFile, CWnd* parent)
    : CFileDialog(true, ".icm", initialFile, OFN_ENABLETEMPLATE | OFN_EXPLORER, kProfileFilter, parent) {
    m_ofn.lpstrTitle = kTitle;
    m_ofn.templateId = kOpenFileListTemplate;
    m_fileList.listUnreadable = true;  // each with the reason as its description
}

CFileListDlg::~CFileListDlg() = default;

bool CFileListDlg::OnMessage(Message& m) {
    return DispatchMessageMap(this, kMessages, m) || CFileDialog::OnMessage(m);
}

std::span<const MessageEntry<CFileListDlg>> CFileListDlg::MessageMap() { return kMessages; }

bool CFileListDlg::OnInitDialog() {
    CFileDialog::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(kIdFileList));
    // Column indices follow kColumns' order, and OnFolderChange fills columns 1 to 3 in the same
    // order.
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        list->InsertColumn(i, kColumns[i].heading, LVCFMT_LEFT, kColumns[i].width);
    return true;
}

void CFileListDlg::OnFolderChange() {
    CFileDialog::OnFolderChange();
    const std::string folder = GetFolderPath();
    try {
        // m_pProfile must be set before DoModal. LoadFileList reads each profile of the folder
        // through it.
        m_fileList.LoadFileList(m_pProfile, folder.c_str(), true, true, 0);
    } catch (const Error& error) {
        // The list keeps the profiles read before the failure.
        MessageBox(error.what(), kTitle, MB_OK | MB_ICONSTOP);
    }
    // Sorting runs also after a failed load, so the profiles read before the failure are still
    // shown in order.
    m_fileList.SortFileList(0);

    auto* list = static_cast<CListCtrl*>(GetDlgItem(kIdFileList));
    // Clearing first keeps the previous folder's rows from staying above the new ones.
    list->DeleteAllItems();
    for (int i = 0; i < m_fileList.count; ++i) {
        const FileListItem* item = m_fileList.GetItem(i);
        list->InsertItem(i, item->fileName);
        list->SetItemText(i, 1, item->description);
        list->SetItemText(i, 2, item->deviceClass);
        list->SetItemText(i, 3, item->colorSpace);
    }
}

void CFileListDlg::OnFileNameChange() {
    CFileDialog::OnFileNameChange();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(kIdFileList));
    // FindItem gives a negative row when no row shows this name.
    const int row = list->FindItem(GetFileName());
    if (row < 0) {
        list->SetItemState(-1, 0, LVIS_SELECTED);  // a name not listed selects nothing
        return;
    }
    list->EnsureVisible(row);
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CFileListDlg::OnFileNameOK() {
    // Only the split path is recorded here; OnFileOpen reads it from m_filePath once DoModal has
    // returned IDOK.
    SplitFilePath(m_filePath, GetPathName());
    return false;
}

std::string CFileListDlg::FileNameOfRow(int row) const {
    const auto* list = static_cast<const CListCtrl*>(GetDlgItem(kIdFileList));
    // A click outside any row can report a row out of range; an empty name then makes both
    // handlers do nothing.
    return row >= 0 && row < list->GetItemCount() ? list->GetItemText(row, 0) : std::string();
}

void CFileListDlg::OnClickFileList(const Message& m) {
    const std::string name = FileNameOfRow(m.item);
    if (!name.empty()) SelectFile(name);
}

void CFileListDlg::OnDblclkFileList(const Message& m) {
    const std::string name = FileNameOfRow(m.item);
    if (!name.empty()) ConfirmFile(name);
}
