// The info panel of the main window: the open profile's header, texts and
// table size, the window title with the modified state, and which editing
// commands the profile allows.
#include <cstdio>
#include <string>

#include "colour/image_preview.h"
#include "document/profile_document.h"
#include "ui/kit/controls.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

// Window title. SetModified appends the open file's name and extension in brackets, with a star
// while the document is modified.
constexpr const char* kTitle = "Korvid Velmora";

// Commands that need an editable profile, as menu items and as buttons.
constexpr int kEditMenuItems[] = {kCmdSpotColorsEdit, kCmdSpotColorsGraph, kCmdCurves,
                                  kCmdInitProfile, kCmdResults, kCmdVerifyMeasurements,
                                  kCmdCorrectMeasurements};
// Only these four commands also have buttons. UpdateEditControls enables the menu list and the
// button list from the same Editable() result.
constexpr int kEditButtons[] = {kIdSpotColorsEdit, kIdSpotColorsGraph, kIdCurves, kIdResults};
// File commands that need an open profile.
constexpr int kFileMenuItems[] = {kCmdSave, kCmdClose, kCmdSaveAs};

// Flag for EnableMenuItem: a command that is not allowed stays in the menu but is grayed.
unsigned MenuEnable(bool enable) { return enable ? MF_ENABLED : MF_GRAYED; }

}  // namespace

// Stores the flag in the document and rebuilds the title from kTitle on every call, so brackets
// never stack up. Example: name "cmyk", extension ".icc", modified gives "Korvid Velmora
// [cmyk.icc*]". A modified profile makes OK the default button. An unmodified one clears
// descriptionChanged and makes Cancel the default. It ends by refreshing the undo controls,
// because Revert depends on the flag just stored.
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
    UpdateUndoControls();
}

// An empty undo or redo name means there is nothing to undo or redo: the button and menu item are
// disabled and the plain label is kept. Otherwise the name goes before the shortcut, so a name
// "Curves" gives "&Undo Curves\tCtrl+Z". Revert needs both an open document and unsaved changes.
void CProfileEditorDlg::UpdateUndoControls() {
    ProfileDocument& document = Document();
    const std::string undo = document.UndoName(), redo = document.RedoName();
    CMenu* menu = GetMenu();
    GetDlgItem(kIdUndo)->EnableWindow(!undo.empty());
    menu->EnableMenuItem(kCmdUndo, MenuEnable(!undo.empty()));
    menu->SetMenuItemText(kCmdUndo, undo.empty() ? "&Undo\tCtrl+Z" : "&Undo " + undo + "\tCtrl+Z");
    menu->EnableMenuItem(kCmdRedo, MenuEnable(!redo.empty()));
    menu->SetMenuItemText(kCmdRedo, redo.empty() ? "&Redo\tCtrl+Y" : "&Redo " + redo + "\tCtrl+Y");
    menu->EnableMenuItem(kCmdRevert, MenuEnable(document.open && document.modified));
}

// Shows the header date as month/day/year, hours:minutes:seconds, each number without zero
// padding.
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

        GetDlgItem(kIdIntent)->ShowWindow(SW_SHOW);
        GetDlgItem(kIdSameData)->EnableWindow(false);
        CheckDlgButton(kIdSameData, profile.sharedB2A ? BST_CHECKED : BST_UNCHECKED);
        OnSameDataClicked();

        GetDlgItem(kIdInfoGroup)->ShowWindow(SW_SHOW);
        GetDlgItem(kIdSameData)->ShowWindow(SW_SHOW);
        CheckDlgButton(kIdReadOnly, document.readOnly ? BST_CHECKED : BST_UNCHECKED);
        GetDlgItem(kIdReadOnly)->ShowWindow(SW_SHOW);
        GetDlgItem(kIdLayerOutput)->EnableWindow(true);
        GetDlgItem(kIdLayerDifference)->EnableWindow(true);
        GetDlgItem(kIdNoProfileHint)->ShowWindow(SW_HIDE);
    } else {
        GetDlgItem(kIdNoProfileHint)->ShowWindow(SW_SHOW);
        GetDlgItem(kIdInfoGroup)->ShowWindow(SW_HIDE);
        GetDlgItem(kIdSameData)->ShowWindow(SW_HIDE);
        GetDlgItem(kIdReadOnly)->ShowWindow(SW_HIDE);
    }
    for (int id : kFileMenuItems) menu->EnableMenuItem(id, MenuEnable(open));
    if (!open) menu->EnableMenuItem(kCmdCopyTable, MF_GRAYED);
    // Depends only on the application state: the gradient needs the image to be ready, whether or
    // not a profile is open.
    GetDlgItem(kIdMakeGradient)->EnableWindow(m_pAppState->imageReady != 0);
    UpdateEditControls();
}

void CProfileEditorDlg::OnSameDataClicked() {
    // The box only shows the profile's flag. The list shows the edited
    // table's intent, and chooses it while the tables are kept apart.
    ShowEditedTable();
    SetModified(true);
}

// Returns whether the profile can be edited and shows the document's reason when it cannot. When
// the document gives no reason, the text is empty.
bool CProfileEditorDlg::UpdateEditControls() {
    const bool editable = Document().Editable();
    const char* reason = Document().NotEditableReason();
    SetDlgItemText(kIdNotEditable, reason ? reason : "");
    CMenu* menu = GetMenu();
    for (int id : kEditMenuItems) menu->EnableMenuItem(id, MenuEnable(editable));
    for (int id : kEditButtons) GetDlgItem(id)->EnableWindow(editable);
    // The proof needs the profile's own table back to Lab as well.
    LutTag proof;
    const bool proofable = editable && Document().ProofTable(proof);
    // Falls back to the Input layer when nothing is editable, or when Proof is selected but no
    // proof table could be built. This keeps a disabled layer from staying selected.
    if (!editable || (!proofable && m_nLayer == kLayerProof)) {
        CheckRadioButton(kIdLayerInput, kIdLayerProof, kIdLayerInput);
        m_nLayer = kLayerInput;
    }
    GetDlgItem(kIdLayerOutput)->EnableWindow(editable);
    GetDlgItem(kIdLayerDifference)->EnableWindow(editable);
    GetDlgItem(kIdLayerProof)->EnableWindow(proofable);
    return editable;
}

void CProfileEditorDlg::OnDescriptionChange() {
    // Ignores changes made while the dialog itself is setting the text, and any edit with no
    // document open. A description the document does not accept leaves everything unchanged.
    if (m_bSettingDescription || !Document().open) return;
    if (!Document().AcceptDescription(GetDlgItemText(kIdDescription))) return;
    ShowModified();
    // Set only after an accepted change. SetModified(false) is what clears it again.
    m_pAppState->descriptionChanged = 1;
}

// Toggling read-only is recorded as a change to the document before it is shown.
void CProfileEditorDlg::OnReadOnlyClicked() {
    Document().readOnly = IsDlgButtonChecked(kIdReadOnly) != 0;
    Document().MarkChanged();
    ShowModified();
}
