// The main window's file commands: open, save, save as, close, and the ways
// the window ends.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "colour/lut_evaluation.h"
#include "hostapi/error.h"
#include "profile/device_table.h"
#include "profile/icc_profile.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/message_box.h"
#include "ui/main/about_dialog.h"
#include "ui/main/file_list_dialog.h"
#include "ui/main/first_time_message.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

constexpr const char* kFilter = "Icc Color Profiles (*.icm)|*.icm||";
constexpr const char* kModifiedMark = " (modified by Korvid)";

constexpr const char* kDescriptionNotice =
    "You may need to restart Photoshop to see your description changes.\r\n\r\n"
    "Photoshop caches all the profile descriptions on startup.";
constexpr const char* kReloadNotice =
    "You may need to force Photoshop to reload the profile before seeing changes. Photoshop may "
    "cache the profile when you actually print with it. You will have to force Photoshop to "
    "reload it by using one of the two following methods:\r\n\r\n A) Restart Photoshop.\r\nOR\r\n"
    " B) Print using another profile and switch back.\r\n  You can use the print driver's Print "
    "Preview so you don't waste paper:\r\n  1) Select another profile.\r\n  2) Print using the "
    "printer driver's preview feature.\r\n  3) Cancel printing after seeing the preview.\r\n  4) "
    "Select the edited profile again and follow through with printing.";
constexpr const char* kNewProfileNotice =
    "You may need to restart Photoshop to see the new profile in the list of profiles.\r\n\r\n"
    "Photoshop caches all the profile descriptions on startup.";

enum : uint16_t { kNoticeNewProfile = 1, kNoticeDescription = 2, kNoticeReload = 4 };

// The read-only attribute: no write permission for anyone; cleared, the
// owner may write again.
void SetReadOnlyAttribute(const char* path, bool readOnly) {
    struct stat s;
    if (stat(path, &s) != 0) return;
    const mode_t write = S_IWUSR | S_IWGRP | S_IWOTH;
    chmod(path, readOnly ? (s.st_mode & ~write) : (s.st_mode | S_IWUSR));
}

void StampLocalTime(icDateTimeNumber& date) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date.year = static_cast<uint16_t>(local.tm_year + 1900);
    date.month = static_cast<uint16_t>(local.tm_mon + 1);
    date.day = static_cast<uint16_t>(local.tm_mday);
    date.hours = static_cast<uint16_t>(local.tm_hour);
    date.minutes = static_cast<uint16_t>(local.tm_min);
    date.seconds = static_cast<uint16_t>(local.tm_sec);
}

}  // namespace

int CProfileEditorDlg::IsFileReadOnly(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        if (errno == ENOENT) return -1;
        throw Error("IsFileReadOnly: Error checking file.");
    }
    struct stat s;
    const int result = fstat(fileno(file), &s) != 0 ? 0 : (s.st_mode & S_IWUSR) ? 0 : 1;
    std::fclose(file);
    return result;
}

void CProfileEditorDlg::ReleaseLutTags() {
    m_pAppState->profileLut = LutTag{};
    LutTagFree(&m_pAppState->workLut);
}

bool CProfileEditorDlg::OpenICCFile(const FilePathParts& file, bool showError) {
    AppState& state = *m_pAppState;
    const FilePathParts chosen = file;  // `file` may be state.fileName itself
    state.profileLut.precision = 0;
    try {
        state.fileOpen = m_pProfile->ReadProfile(chosen.path);
        if (state.fileOpen) {
            m_bReadOnly = IsFileReadOnly(chosen.path) > 0;
            ReleaseLutTags();
            state.fileName = chosen;
            SplitFilePath(state.fileName, chosen.path);
            m_pProfile->GetLutTag(&state.profileLut, DeviceTableSig(m_pProfile->header.renderingIntent));
            LutTagCopy(&state.workLut, &state.profileLut, true, true, true, true);
        } else {
            state.fileName = FilePathParts{};
            if (showError) MessageBox("Error opening file.", "Open", MB_OK | MB_ICONSTOP);
        }
    } catch (const char* message) {
        MessageBox(message, "OpenICCFile", MB_OK | MB_ICONSTOP);
        state.fileOpen = 0;
    }
    UpdateFileInfo();
    SetModified(false);
    return state.fileOpen;
}

void CProfileEditorDlg::OnFileOpen() {
    if (GetActiveWindow() != this) {
        MessageBeep(MB_OK);
        return;
    }
    AppState& state = *m_pAppState;
    if (state.fileOpen && state.modified) {
        switch (MessageBox("File is currently open, save data?", "Open", MB_YESNOCANCEL)) {
            case IDCANCEL: return;
            case IDYES:
                OnFileSave();
                if (state.modified) return;  // not saved: nothing is dropped
                break;
            default: break;
        }
    }
    const char* initial = state.fileName.path[0] ? state.fileName.path : m_pSettings->lastFile.path;
    CFileListDlg dialog(initial);
    dialog.m_pProfile = m_pProfile;
    if (dialog.DoModal() != IDOK) return;
    ReleaseLutTags();
    if (OpenICCFile(dialog.m_filePath, true)) m_bReadOnly = dialog.GetReadOnlyPref();
}

void CProfileEditorDlg::OnFileSave() {
    if (GetActiveWindow() != this) {
        MessageBox("Please return to main window to save.", "Save", MB_OK | MB_ICONSTOP);
        return;
    }
    SaveICCFile(m_pAppState->fileName.path, m_bReadOnly);
}

bool CProfileEditorDlg::SaveICCFile(const char* path, bool keepReadOnly) {
    if (IsFileReadOnly(path) > 0) {
        if (MessageBox("This file is write protected.\n\nOverwrite?", "Save", MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        SetReadOnlyAttribute(path, false);
    }
    AppState& state = *m_pAppState;
    bool saved = false;
    try {
        m_pProfile->SetTextDescriptionTag(icSigProfileDescriptionTag, GetDlgItemText(kIdDescription).c_str());
        StampLocalTime(m_pProfile->header.date);
        ShowDateTime();
        std::string copyright = GetDlgItemText(kIdCopyright);
        if (copyright.find(kModifiedMark) == std::string::npos) {
            copyright += kModifiedMark;
            m_pProfile->SetTextTag(icSigCopyrightTag, copyright.c_str());
            SetDlgItemText(kIdCopyright, copyright);
        }
        m_pProfile->sharedB2A = IsDlgButtonChecked(kIdSameData) != 0;
        LutTagCopy(&state.profileLut, &state.workLut, true, true, true, true);
        if (!m_pProfile->WriteProfile(path)) throw Error("SaveICCFile: Error saving data!");
        saved = true;
        if (state.descriptionChanged)
            ShowFirstTimeMessage(m_pSettings, kDescriptionNotice, "Information!", kNoticeDescription);
        ShowFirstTimeMessage(m_pSettings, kReloadNotice, "Warning!", kNoticeReload);
        MessageBeep(MB_ICONSTOP);
    } catch (const char* message) {
        MessageBox(message, "Save", MB_OK | MB_ICONSTOP);
    } catch (...) {
        MessageBox("Unknown error saving file.", "Save", MB_OK | MB_ICONSTOP);
    }
    // A save that failed leaves the file as it was, and the changes unsaved.
    SetModified(!saved);
    if (keepReadOnly) SetReadOnlyAttribute(path, true);
    return saved;
}

void CProfileEditorDlg::OnFileSaveAs() {
    AppState& state = *m_pAppState;
    CFileDialog dialog(false, state.fileName.ext, state.fileName.path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kFilter);
    if (dialog.DoModal() != IDOK) return;
    FilePathParts chosen{};
    SplitFilePath(chosen, dialog.GetPathName());
    if (!SaveICCFile(chosen.path, m_bReadOnly)) {
        MessageBox("Error saving file.", "Save As", MB_OK | MB_ICONSTOP);
        return;
    }
    ShowFirstTimeMessage(m_pSettings, kNewProfileNotice, "Warning!", kNoticeNewProfile);
    state.fileName = chosen;
    m_strText = "File Name: ";
    m_strText += chosen.path;
    SetDlgItemText(kIdFileName, m_strText);
    SetModified(false);
}

void CProfileEditorDlg::OnFileClose() {
    AppState& state = *m_pAppState;
    if (state.fileOpen && state.modified) {
        switch (MessageBox("Save data?", "Exit", MB_YESNOCANCEL | MB_ICONWARNING)) {
            case IDCANCEL: return;
            case IDYES:
                OnFileSave();
                if (state.modified) return;  // not saved: the profile stays open
                break;
            default: break;
        }
    }
    m_pProfile->CloseProfile();
    ReleaseLutTags();
    state.fileOpen = 0;
    SetModified(false);
    UpdateFileInfo();
}

void CProfileEditorDlg::OnFileExit() {
    if (m_pAppState->fileOpen && m_pAppState->modified) {
        switch (MessageBox("Save data?", "Exit", MB_YESNOCANCEL | MB_ICONWARNING)) {
            case IDYES: OnOK(); break;
            case IDNO: OnCancel(); break;
            default: break;
        }
        return;
    }
    OnOK();
}

void CProfileEditorDlg::OnOK() {
    AppState& state = *m_pAppState;
    if (state.fileOpen && state.modified) {
        OnFileSave();
        if (state.modified) return;  // not saved: the window stays open
    }
    EndWindow(IDOK);
}

void CProfileEditorDlg::OnCancel() { EndWindow(IDCANCEL); }

void CProfileEditorDlg::EndWindow(int result) {
    m_pSettings->openLastFile = IsDlgButtonChecked(kIdOpenLastFile) ? 1 : 0;
    if (m_pAppState->fileName.path[0]) m_pSettings->lastFile = m_pAppState->fileName;
    ReleaseLutTags();
    EndDialog(result);
}

void CProfileEditorDlg::OnClose() { OnCancel(); }

void CProfileEditorDlg::OnShowFirstTimeMessages() {
    if (MessageBox("Show all first time messages?", "First Time Messages", MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_pSettings->firstTimeMask = 0;
}

void CProfileEditorDlg::OnHelpAbout() {
    CAboutDlg about(nullptr);
    m_bChildOpen = 1;
    about.DoModal();
    m_bChildOpen = 0;
}
