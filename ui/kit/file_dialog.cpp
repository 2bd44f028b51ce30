/*
 * Runs the open and save dialogs on top of CDialog. The constructor parses the filter string and
 * strips a leading dot from the default extension, and RunModalLoop titles the window, clears the
 * chosen path and hands the dialog to the active backend. The backend reports the user's doings
 * through EnterFolder, ChangeFileName and SelectFile, each followed by its overridable. It
 * finishes with Confirm or ConfirmFile, which composes the full path, asks where the flags say,
 * lets OnFileNameOK refuse, and only then ends the dialog with IDOK.
 */
#include "ui/kit/file_dialog.h"

#include <filesystem>

#include "ui/kit/resource_lookup.h"
#include "ui/kit/backend.h"
#include "ui/kit/message_box.h"

namespace {

namespace fs = std::filesystem;

// The standard part alone: no controls of the dialog's own.
const DialogTemplate kNoChildTemplate{0, "", 0, 0, {}};

// Pairs are read name, bar, pattern, bar. Example: "Profiles (*.icm)|*.icm||" yields one filter,
// "Profiles (*.icm)" with "*.icm", and the remaining "|" has its bar at 0, which stops the loop. A
// name with no bar after it is dropped, and a null filter gives no filters.
std::vector<FileFilter> ParseFilter(const char* filter) {
    std::vector<FileFilter> filters;
    std::string_view rest = filter ? filter : "";
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        if (bar == std::string_view::npos || bar == 0) break;
        FileFilter f;
        f.name = rest.substr(0, bar);
        rest.remove_prefix(bar + 1);
        const size_t end = rest.find('|');
        f.pattern = rest.substr(0, end);
        filters.push_back(f);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return filters;
}

bool IsPattern(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

}  // namespace

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExt, const char* fileName,
                         unsigned flags, const char* filter, CWnd* parent)
    : CDialog(0, parent),
      m_open(openFileDialog),
      m_defaultExt(defaultExt ? defaultExt : ""),
      m_initialName(fileName ? fileName : ""),
      m_filters(ParseFilter(filter)) {
    m_ofn.Flags = flags;
    // Confirm adds "." plus the extension, so ".icm" is kept as "icm" to avoid a doubled dot.
    if (!m_defaultExt.empty() && m_defaultExt.front() == '.') m_defaultExt.erase(0, 1);
    m_readOnly = (flags & OFN_READONLY) != 0;
}

std::string CFileDialog::Title() const {
    if (m_ofn.lpstrTitle) return m_ofn.lpstrTitle;
    return m_open ? "Open" : "Save As";
}

// A folder in the initial name wins over lpstrInitialDir; with neither, the current folder, or an
// empty string when it cannot be read.
std::string CFileDialog::InitialFolder() const {
    const fs::path initial(m_initialName);
    if (initial.has_parent_path()) return initial.parent_path().string();
    if (m_ofn.lpstrInitialDir) return m_ofn.lpstrInitialDir;
    std::error_code error;
    return fs::current_path(error).string();
}

std::string CFileDialog::GetFileName() const {
    // After an accepted Confirm the name comes from the chosen path; before, it is the file name
    // box's text.
    if (!m_pathName.empty()) return fs::path(m_pathName).filename().string();
    return m_fileName;
}

const DialogTemplate* CFileDialog::LoadTemplate() {
    if (m_ofn.Flags & OFN_ENABLETEMPLATE) return FindDialogTemplate(m_ofn.templateId);
    return &kNoChildTemplate;
}

int CFileDialog::RunModalLoop() {
    SetWindowText(Title());
    // Cleared so that a dialog run again has no path unless this run is confirmed.
    m_pathName.clear();
    // A pattern in the initial name filters the list; it is not a file name.
    const std::string name = fs::path(m_initialName).filename().string();
    m_fileName = IsPattern(name) ? std::string() : name;
    return ActiveBackend().RunFileDialog(*this);
}

void CFileDialog::EnterFolder(std::string_view folder) {
    m_folder.assign(folder);
    OnFolderChange();
}

void CFileDialog::ChangeFileName(std::string_view name) {
    m_fileName.assign(name);
    OnFileNameChange();
}

void CFileDialog::SelectFile(std::string_view name) {
    ChangeFileName(name);
    if (onSelectFile) onSelectFile((fs::path(m_folder) / fs::path(name)).string());
}

bool CFileDialog::Confirm() {
    // An empty name or a typed pattern such as "*.icm" never ends the dialog.
    if (m_fileName.empty() || IsPattern(m_fileName)) return false;
    fs::path path(m_fileName);
    if (path.is_relative()) path = fs::path(m_folder) / path;
    // Example: "profile" in folder /data with default extension "icm" becomes /data/profile.icm,
    // while "profile.txt" keeps its own extension.
    if (!path.has_extension() && !m_defaultExt.empty()) path += "." + m_defaultExt;
    std::error_code error;
    // An error while checking is taken as the file not existing.
    const bool exists = fs::exists(path, error);
    const std::string title = Title();
    if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
        const std::string text = path.string() + "\nFile not found.\nCheck the file name and try again.";
        MessageBox(text, title, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists) {
        const std::string text =
            path.filename().string() + " already exists.\nDo you want to replace it?";
        if (MessageBox(text, title, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
    }
    // Set before OnFileNameOK so an override can read the composed path through GetPathName;
    // cleared again when it refuses.
    m_pathName = path.string();
    if (OnFileNameOK()) {
        m_pathName.clear();
        return false;
    }
    EndDialog(IDOK);
    return true;
}

bool CFileDialog::ConfirmFile(std::string_view path) {
    m_fileName.assign(path);
    return Confirm();
}
