/*
 * Wires the main window: its message map sends menu commands and buttons to the handlers, several
 * commands reaching the same handler by both a menu id and a button id. On its first show, the
 * info panel's controls are moved into their group box and the icon buttons get their icons. The
 * Input layer is then selected, and either the last file is opened or the empty panel is shown.
 * RunProfileEditor gives the window the settings, the app state and the filter parameter before
 * DoModal. It copies the parameter back only on OK.
 */
#include "ui/main/profile_editor_dialog.h"

#include "resources/image_ids.h"
#include "ui/kit/controls.h"
#include "ui/kit/images.h"

namespace {

// The info panel's labels and fields, shown and hidden with its group box.
constexpr int kInfoPanel[] = {
    kIdFileName,       kIdDescriptionLabel,     kIdDescription,    kIdDeviceClassLabel,
    kIdConnectionSpaceLabel, kIdDataSpaceLabel, kIdDateTimeLabel,  kIdIntentLabel,
    kIdCopyrightLabel, kIdTableSizeLabel,       kIdDeviceClass,    kIdConnectionSpace,
    kIdDataSpace,      kIdDateTime,             kIdIntent,         kIdCopyright,
    kIdTableSize,      kIdNotEditable, kIdEditedTable,
};

// Icon resource per icon button.
constexpr struct {
    int button, icon;
} kButtonIcons[] = {
    {kIdUndo, kIconUndo},           {kIdMakeGradient, kIconGradient},
    {kIdSpotColorsEdit, kIconTable}, {kIdSpotColorsGraph, kIconGraph},
    {kIdCurves, kIconGraph},         {kIdResults, kIconGraph},
};

}  // namespace

using D = CProfileEditorDlg;
const MessageEntry<D> D::kMessages[] = {
    {Command, kCmdOpen, &D::OnFileOpen},
    {Command, kCmdClose, &D::OnFileClose},
    {Command, kCmdSave, &D::OnFileSave},
    {Command, kCmdSaveAs, &D::OnFileSaveAs},
    {Command, kCmdExit, &D::OnFileExit},
    {WindowShown, kAnyId, &D::OnShowWindow},
    {CloseRequest, kAnyId, &D::OnClose},
    {EditChange, kIdDescription, &D::OnDescriptionChange},
    {Command, kIdReadOnly, &D::OnReadOnlyClicked},
    {Paint, kAnyId, &D::OnPaint},
    {Command, kIdSameData, &D::OnSameDataClicked},
    {Command, kCmdUndo, &D::OnEditUndo},
    {Command, kIdUndo, &D::OnUndoButton},
    {Command, kCmdRedo, &D::OnEditRedo},
    {Command, kCmdRevert, &D::OnFileRevert},
    {SelChange, kIdIntent, &D::OnIntentChange},
    {Command, kCmdCopyTable, &D::OnCopyTableToOtherIntents},
    {Command, kCmdSpotColorsEdit, &D::OnSpotColorsEdit},
    {Command, kIdSpotColorsEdit, &D::OnSpotColorsEdit},
    {Command, kCmdSpotColorsGraph, &D::OnSpotColorsGraph},
    {Command, kIdSpotColorsGraph, &D::OnSpotColorsGraph},
    {Command, kCmdCurves, &D::OnCurves},
    {Command, kIdCurves, &D::OnCurves},
    {Command, kCmdResults, &D::OnResults},
    {Command, kIdResults, &D::OnResults},
    {Command, kCmdVerifyMeasurements, &D::OnVerifyMeasurements},
    {Command, kCmdCorrectMeasurements, &D::OnCorrectMeasurements},
    {Command, kCmdInitProfile, &D::OnInitProfile},
    {Command, kCmdMakeGradient, &D::OnMakeGradient},
    {Command, kIdMakeGradient, &D::OnMakeGradient},
    {Command, kIdLayerInput, &D::OnLayerInput},
    {Command, kIdLayerOutput, &D::OnLayerOutput},
    {Command, kIdLayerDifference, &D::OnLayerDifference},
    {Command, kIdLayerProof, &D::OnLayerProof},
    {Command, kCmdShowFirstTimeMessages, &D::OnShowFirstTimeMessages},
    {Command, kCmdAbout, &D::OnHelpAbout},
};

CProfileEditorDlg::CProfileEditorDlg(CWnd* parent) : CDialog(kMainWindowTemplate, parent) {}

CProfileEditorDlg::~CProfileEditorDlg() = default;

bool CProfileEditorDlg::OnMessage(Message& m) {
    // The map is tried first; a message it does not handle goes to CDialog.
    return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m);
}

std::span<const MessageEntry<CProfileEditorDlg>> CProfileEditorDlg::MessageMap() {
    return kMessages;
}

void CProfileEditorDlg::OnShowWindow(bool show, int) {
    // Only showing the window sets it up; hiding does nothing.
    if (!show) return;
    CWnd* group = GetDlgItem(kIdInfoGroup);
    for (int id : kInfoPanel)
        if (CWnd* control = GetDlgItem(id)) control->SetParent(group);
    for (const auto& b : kButtonIcons)
        if (auto* button = static_cast<CButton*>(GetDlgItem(b.button))) button->SetIcon(LoadIcon(b.icon));

    m_nLayer = 0;
    CheckRadioButton(kIdLayerInput, kIdLayerProof, kIdLayerInput);
    CheckDlgButton(kIdOpenLastFile, m_pSettings->openLastFile ? BST_CHECKED : BST_UNCHECKED);
    if (m_pSettings->openLastFile) {
        const FilePathParts last = m_pSettings->lastFile;
        // A last file that fails to open shows no "Error opening file." box at start-up, though a
        // thrown error is still shown. OpenICCFile refreshes the info panel itself.
        OpenICCFile(last, false);
    } else {
        UpdateFileInfo();
    }
    // The window starts unmodified in both cases, and from here on paints may draw the preview.
    SetModified(false);
    m_bChildOpen = 0;
}

int RunProfileEditor(MainWindowArgs& args) {
    CProfileEditorDlg window(nullptr);
    window.m_pSettings = args.settings;
    window.m_pAppState = args.state;
    window.m_nFilterParam = args.filterParam;
    const int result = window.DoModal();
    // On Cancel the parameter given by the caller is kept.
    if (result == IDOK) args.filterParam = window.m_nFilterParam;
    return result;
}
