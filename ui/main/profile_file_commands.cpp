// The main window's file commands: open, save, save as, close, and the ways
// the window ends.
#include <string>

#include "document/profile_document.h"
#include "hostapi/error.h"
#include "hostapi/host_name.h"
#include "ui/kit/controls.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/message_box.h"
#include "ui/main/about_dialog.h"
#include "ui/main/file_list_dialog.h"
#include "ui/main/first_time_message.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

// Each {host} in these notices is replaced by WithHostName with the host's name.
constexpr const char* kDescriptionNotice =
    "You may need to restart {host} to see your description changes.\r\n\r\n"
    "{host} caches all the profile descriptions on startup.";
constexpr const char* kReloadNotice =
    "You may need to force {host} to reload the profile before seeing changes. {host} may "
    "cache the profile when you actually print with it. You will have to force {host} to "
    "reload it by using one of the two following methods:\r\n\r\n A) Restart {host}.\r\nOR\r\n"
    " B) Print using another profile and switch back.\r\n  You can use the print driver's Print "
    "Preview so you don't waste paper:\r\n  1) Select another profile.\r\n  2) Print using the "
    "printer driver's preview feature.\r\n  3) Cancel printing after seeing the preview.\r\n  4) "
    "Select the edited profile again and follow through with printing.";
constexpr const char* kNewProfileNotice =
    "You may need to restart {host} to see the new profile in the list of profiles.\r\n\r\n"
    "{host} caches all the profile descriptions on startup.";

// Each notice has its own bit in firstTimeMask, so each one is silenced on its own.
enum : uint16_t { kNoticeNewProfile = 1, kNoticeDescription = 2, kNoticeReload = 4 };

}  // namespace

// A notice shown until the user silences it, naming the host it speaks of.
void CProfileEditorDlg::ShowHostNotice(const char* text, const char* title, uint16_t notice) {
    ShowFirstTimeMessage(m_pSettings, WithHostName(text, m_pAppState->filterRecord).c_str(), title, notice);
}

bool CProfileEditorDlg::OpenICCFile(const FilePathParts& file, bool showError) {
    ProfileDocument& document = Document();
    try {
        // A false return shows the plain box only when showError is set. A thrown error is always
        // shown.
        if (!document.Open(file.path) && showError)
            MessageBox("Error opening file.", "Open", MB_OK | MB_ICONSTOP);
    } catch (const Error& error) {
        MessageBox(error.what(), "OpenICCFile", MB_OK | MB_ICONSTOP);
    }
    // The panel and the modified state are refreshed whether or not the open worked. The result is
    // document.open as it stands afterwards.
    UpdateFileInfo();
    SetModified(false);
    return document.open;
}

void CProfileEditorDlg::OnFileOpen() {
    if (GetActiveWindow() != this) {
        MessageBeep(MB_OK);
        return;
    }
    ProfileDocument& document = Document();
    // Cancel, or a failed save, keeps the profile and its changes and opens no dialog.
    if (document.open && document.modified) {
        switch (MessageBox("File is currently open, save data?", "Open", MB_YESNOCANCEL)) {
            case IDCANCEL: return;
            case IDYES:
                OnFileSave();
                if (document.modified) return;  // not saved: nothing is dropped
                break;
            default: break;
        }
    }
    // The dialog starts at the open file, or at the last file in the settings while no file name
    // is set.
    const char* initial = document.fileName.path[0] ? document.fileName.path : m_pSettings->lastFile.path;
    CFileListDlg dialog(initial);
    dialog.m_pProfile = &document.profile;
    if (dialog.DoModal() != IDOK) return;
    // The dialog's read-only choice applies only when the chosen file opened.
    if (OpenICCFile(dialog.m_filePath, true)) document.readOnly = dialog.GetReadOnlyPref();
}

void CProfileEditorDlg::OnFileSave() {
    // Saving from another window is refused with a message, not with the beep the other commands
    // give.
    if (GetActiveWindow() != this) {
        MessageBox("Please return to main window to save.", "Save", MB_OK | MB_ICONSTOP);
        return;
    }
    SaveICCFile(Document().fileName.path, Document().readOnly);
}

bool CProfileEditorDlg::SaveICCFile(const char* path, bool keepReadOnly) {
    // Only a positive result counts as write-protected. Declining the overwrite returns before
    // anything is written.
    if (IsFileReadOnly(path) > 0) {
        if (MessageBox("This file is write protected.\n\nOverwrite?", "Save", MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        SetReadOnlyAttribute(path, false);
    }
    ProfileDocument& document = Document();
    const std::string shown = GetDlgItemText(kIdCopyright);
    // Save gets a copy of the shown notice. Whenever the copy differs from the shown text
    // afterwards, showStamp puts the copy in the field.
    std::string copyright = shown;
    // The date and the marked notice are stamped before the write, so they
    // show also when it fails.
    const auto showStamp = [&] {
        ShowDateTime();
        if (copyright != shown) SetDlgItemText(kIdCopyright, copyright);
    };
    bool saved = false;
    try {
        // The description and the "same data" choice are taken from the controls before Save, so
        // the file gets what is shown.
        document.profile.SetTextDescriptionTag(icSigProfileDescriptionTag, GetDlgItemText(kIdDescription).c_str());
        document.profile.sharedB2A = IsDlgButtonChecked(kIdSameData) != 0;
        document.Save(path, copyright);
        showStamp();
        saved = true;
        // The description notice is shown only when the description was changed.
        if (m_pAppState->descriptionChanged)
            ShowHostNotice(kDescriptionNotice, "Information!", kNoticeDescription);
        ShowHostNotice(kReloadNotice, "Warning!", kNoticeReload);
        MessageBeep(MB_ICONSTOP);
    } catch (const Error& error) {
        showStamp();
        MessageBox(error.what(), "Save", MB_OK | MB_ICONSTOP);
    } catch (...) {
        MessageBox("Unknown error saving file.", "Save", MB_OK | MB_ICONSTOP);
    }
    // A save that failed leaves the file as it was, and the changes unsaved.
    SetModified(!saved);
    // The read-only attribute is set again after the write, whether or not the write worked.
    if (keepReadOnly) SetReadOnlyAttribute(path, true);
    // The box shows what the file now is: the save may have made it writable.
    CheckDlgButton(kIdReadOnly, IsFileReadOnly(path) > 0 ? BST_CHECKED : BST_UNCHECKED);
    return saved;
}

void CProfileEditorDlg::OnFileSaveAs() {
    ProfileDocument& document = Document();
    // The dialog starts from the open file's name and extension.
    CFileDialog dialog(false, document.fileName.ext, document.fileName.path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kProfileFilter);
    if (dialog.DoModal() != IDOK) return;
    FilePathParts chosen{};
    SplitFilePath(chosen, dialog.GetPathName());
    // SaveICCFile has already shown its own message. A decline or a failure adds "Error saving
    // file." and keeps the old file name.
    if (!SaveICCFile(chosen.path, document.readOnly)) {
        MessageBox("Error saving file.", "Save As", MB_OK | MB_ICONSTOP);
        return;
    }
    ShowHostNotice(kNewProfileNotice, "Warning!", kNoticeNewProfile);
    // The window takes the new name only after the save worked.
    document.fileName = chosen;
    m_strText = "File Name: ";
    m_strText += chosen.path;
    SetDlgItemText(kIdFileName, m_strText);
    SetModified(false);
}

void CProfileEditorDlg::OnFileClose() {
    ProfileDocument& document = Document();
    if (document.open && document.modified) {
        switch (MessageBox("Save data?", "Exit", MB_YESNOCANCEL | MB_ICONWARNING)) {
            case IDCANCEL: return;
            case IDYES:
                OnFileSave();
                if (document.modified) return;  // not saved: the profile stays open
                break;
            default: break;
        }
    }
    // Close runs only after the changes were saved or dropped. The panel then shows the empty
    // document.
    document.Close();
    SetModified(false);
    UpdateFileInfo();
}

// Exit with no unsaved changes goes through OnOK, which ends the window with IDOK.
void CProfileEditorDlg::OnFileExit() { EndAsking(IDOK); }

void CProfileEditorDlg::OnOK() {
    // OK saves unsaved changes without asking, and stays open when the save fails.
    if (Document().open && Document().modified) {
        OnFileSave();
        if (Document().modified) return;  // not saved: the window stays open
    }
    EndWindow(IDOK);
}

// Cancel, Escape and the close box ask before unsaved changes are dropped,
// as Exit does.
void CProfileEditorDlg::OnCancel() { EndAsking(IDCANCEL); }

void CProfileEditorDlg::EndAsking(int unchangedResult) {
    // With no unsaved changes nothing is asked: IDOK goes through OnOK, and anything else ends
    // with IDCANCEL.
    if (!(Document().open && Document().modified)) {
        if (unchangedResult == IDOK) OnOK();
        else EndWindow(IDCANCEL);
        return;
    }
    switch (MessageBox("Save data?", "Exit", MB_YESNOCANCEL | MB_ICONWARNING)) {
        // Yes saves through OnOK and ends with IDOK, or stays open when the save fails. No drops
        // the changes and ends with IDCANCEL. Cancel keeps the window open.
        case IDYES: OnOK(); break;
        case IDNO: EndWindow(IDCANCEL); break;
        default: break;
    }
}

void CProfileEditorDlg::EndWindow(int result) {
    // Both ways of ending store the "Open Last File" box. The last file is replaced only while a
    // file name is set.
    m_pSettings->openLastFile = IsDlgButtonChecked(kIdOpenLastFile) ? 1 : 0;
    if (Document().fileName.path[0]) m_pSettings->lastFile = Document().fileName;
    // The tables are released before the dialog ends.
    Document().ReleaseTables();
    EndDialog(result);
}

// The close box takes the same path as Cancel.
void CProfileEditorDlg::OnClose() { OnCancel(); }

void CProfileEditorDlg::OnShowFirstTimeMessages() {
    if (MessageBox("Show all first time messages?", "First Time Messages", MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_pSettings->firstTimeMask = 0;
}

void CProfileEditorDlg::OnHelpAbout() {
    CAboutDlg about(nullptr);
    // While the About box is open, paints skip the preview.
    m_bChildOpen = 1;
    about.DoModal();
    m_bChildOpen = 0;
}
