// The info panel of the main window: the open profile's header, texts and
// table size, the window title with the modified state, and which editing
// commands the profile allows.
#include <cstdio>

#include "document/profile_document.h"
#include "ui/kit/controls.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

constexpr const char* kTitle = "Korvid Velmora";

// Commands that need an editable profile, as menu items and as buttons.
constexpr int kEditMenuItems[] = {kCmdSpotColorsEdit, kCmdSpotColorsGraph, kCmdCurves,
                                  kCmdInitProfile, kCmdResults, kCmdVerifyMeasurements,
                                  kCmdCorrectMeasurements};
constexpr int kEditButtons[] = {kIdSpotColorsEdit, kIdSpotColorsGraph, kIdCurves, kIdResults};
// File commands that need an open profile.
constexpr int kFileMenuItems[] = {kCmdSave, kCmdClose, kCmdSaveAs};

// The intent list's entry for the header's rendering intent.
int IntentEntry(uint32_t renderingIntent) { return renderingIntent > 3 ? 0 : int(renderingIntent); }

unsigned MenuEnable(bool enable) { return enable ? MF_ENABLED : MF_GRAYED; }

}  // namespace

void CProfileEditorDlg::SetModified(bool modified) {
    ProfileDocument& document = Document();
    document.modified = modified;
    m_strText = kTitle;
    if (document.open) {
        m_strText += " [";
        m_strText += document.fileName.fname;
        m_strText += document.fileName.ext;
        m_strText += modified ? "*]" : "]";
    }
    if (modified) {
        SetDefID(IDOK);
    } else {
        m_pAppState->descriptionChanged = 0;
        SetDefID(IDCANCEL);
    }
    SetWindowText(m_strText);
    GetDlgItem(kIdUndo)->EnableWindow(modified);
    GetMenu()->EnableMenuItem(kCmdUndo, MenuEnable(modified));
}

void CProfileEditorDlg::ShowDateTime() {
    const icDateTimeNumber& d = Document().profile.header.date;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d, %d:%d:%d", d.month, d.day, d.year, d.hours, d.minutes,
                  d.seconds);
    SetDlgItemText(kIdDateTime, text);
}

void CProfileEditorDlg::UpdateFileInfo() {
    CMenu* menu = GetMenu();
    const ProfileDocument& document = Document();
    const icDataClass& profile = document.profile;
    const bool open = document.open;
    if (open) {
        m_strText = "File Name: ";
        m_strText += document.fileName.path;
        SetDlgItemText(kIdFileName, m_strText);

        const char* text = nullptr;
        SetDlgItemText(kIdDescription,
                       profile.GetTextDescriptionTag(icSigProfileDescriptionTag, text) && text ? text : "");
        const icHeader& h = profile.header;
        SetDlgItemText(kIdDeviceClass, SigToText(h.deviceClass));
        SetDlgItemText(kIdConnectionSpace, SigToText(h.pcs));
        SetDlgItemText(kIdDataSpace, SigToText(h.colorSpace));
        ShowDateTime();
        SetDlgItemText(kIdCopyright, document.Copyright());

        CWnd* intent = GetDlgItem(kIdIntent);
        static_cast<CComboBox*>(intent)->SetCurSel(IntentEntry(h.renderingIntent));
        intent->EnableWindow(false);
        intent->ShowWindow(SW_SHOW);
        GetDlgItem(kIdSameData)->EnableWindow(false);
        CheckDlgButton(kIdSameData, profile.sharedB2A ? BST_CHECKED : BST_UNCHECKED);
        OnSameDataClicked();

        const LutTag& lut = document.profileLut;
        if (lut.precision) {
            long total = 1;
            for (int i = 0; i < lut.clut.inputChannels; ++i) total *= lut.clut.gridPoints;
            char size[80];
            std::snprintf(size, sizeof size, "%d points, %ld total", lut.clut.gridPoints, total);
            SetDlgItemText(kIdTableSize, size);
        } else {
            SetDlgItemText(kIdTableSize, "N/A");
        }

        GetDlgItem(kIdInfoGroup)->ShowWindow(SW_SHOW);
        GetDlgItem(kIdSameData)->ShowWindow(SW_SHOW);
        CheckDlgButton(kIdReadOnly, document.readOnly ? BST_CHECKED : BST_UNCHECKED);
        GetDlgItem(kIdReadOnly)->ShowWindow(SW_SHOW);
        GetDlgItem(kIdLayerOutput)->EnableWindow(true);
        GetDlgItem(kIdLayerDifference)->EnableWindow(true);
    } else {
        GetDlgItem(kIdInfoGroup)->ShowWindow(SW_HIDE);
        GetDlgItem(kIdSameData)->ShowWindow(SW_HIDE);
        GetDlgItem(kIdReadOnly)->ShowWindow(SW_HIDE);
    }
    for (int id : kFileMenuItems) menu->EnableMenuItem(id, MenuEnable(open));
    GetDlgItem(kIdMakeGradient)->EnableWindow(m_pAppState->imageReady != 0);
    UpdateEditControls();
}

void CProfileEditorDlg::OnSameDataClicked() {
    // The box and the list only show the profile's flag and intent.
    CWnd* intent = GetDlgItem(kIdIntent);
    intent->EnableWindow(false);
    if (IsDlgButtonChecked(kIdSameData))
        static_cast<CComboBox*>(intent)->SetCurSel(IntentEntry(Document().profile.header.renderingIntent));
    SetModified(true);
}

bool CProfileEditorDlg::UpdateEditControls() {
    const bool editable = Document().Editable();
    const char* reason = Document().NotEditableReason();
    SetDlgItemText(kIdNotEditable, reason ? reason : "");
    CMenu* menu = GetMenu();
    for (int id : kEditMenuItems) menu->EnableMenuItem(id, MenuEnable(editable));
    for (int id : kEditButtons) GetDlgItem(id)->EnableWindow(editable);
    if (!editable) {
        CheckRadioButton(kIdLayerInput, kIdLayerDifference, kIdLayerInput);
        m_nLayer = 0;
    }
    GetDlgItem(kIdLayerOutput)->EnableWindow(editable);
    GetDlgItem(kIdLayerDifference)->EnableWindow(editable);
    return editable;
}

void CProfileEditorDlg::OnDescriptionChange() {
    SetModified(true);
    m_pAppState->descriptionChanged = 1;
}

void CProfileEditorDlg::OnReadOnlyClicked() {
    Document().readOnly = IsDlgButtonChecked(kIdReadOnly) != 0;
    SetModified(true);
}
