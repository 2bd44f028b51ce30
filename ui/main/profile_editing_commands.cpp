// The main window's editing commands: the preview and its layers, Undo,
// Redo and Revert to Saved, Init Profile and Make Gradient.
#include "ui/preview/preview_window.h"

#include <optional>

#include "colour/soft_proof.h"
#include "document/profile_document.h"
#include "hostapi/error.h"
#include "hostapi/host_name.h"
#include "ui/kit/cursor.h"
#include "ui/kit/message_box.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

// The colour card image: 144 dpi either way, or its size in either direction.
bool IsColourCard(const FilterRecord* fr) {
    // The resolution is compared in Fixed units, so 144 dpi is 144 × kFixedOne. A null record
    // never counts, and any one of the four tests is enough.
    constexpr Fixed k144Dpi = 144 * kFixedOne;
    return fr && (fr->imageHRes == k144Dpi || fr->imageVRes == k144Dpi || fr->imageSize.v == 734 ||
                  fr->imageSize.h == 551);
}

}  // namespace

void CProfileEditorDlg::FocusDefault(int id) {
    GotoDlgCtrl(GetDlgItem(id));
    SetDefID(id);
}

void CProfileEditorDlg::ShowPreview(bool quiet) {
    AppState& state = *m_pAppState;
    LutTag aToB;
    std::optional<SoftProof> proof;
    // A proof is built only in the Proof layer, and only when the document can give a table back
    // to Lab.
    if (m_nLayer == kLayerProof && Document().ProofTable(aToB)) proof.emplace(aToB);
    // The Input layer is drawn without a table; every other layer is drawn through the working
    // LUT. With no filter record nothing is drawn and imageReady is false.
    state.imageReady = state.filterRecord &&
                       DisplayImageInWnd(state.filterRecord, GetDlgItem(kIdPreview), m_nLayer,
                                         m_nLayer == kLayerInput ? nullptr : &Document().workLut.tag(), quiet,
                                         proof ? &*proof : nullptr);
    // Make Gradient needs an image that could be shown.
    GetDlgItem(kIdMakeGradient)->EnableWindow(state.imageReady != 0);
}

void CProfileEditorDlg::OnPaint() {
    // Paints are quiet, and skipped while an editor or the About box is open.
    if (!m_bChildOpen) ShowPreview(true);
}

void CProfileEditorDlg::SetLayer(int layerButton, int32_t layer) {
    CheckRadioButton(kIdLayerInput, kIdLayerProof, layerButton);
    m_nLayer = layer;
    ShowPreview(false);
}

void CProfileEditorDlg::OnLayerInput() { SetLayer(kIdLayerInput, kLayerInput); }
void CProfileEditorDlg::OnLayerOutput() { SetLayer(kIdLayerOutput, kLayerOutput); }
void CProfileEditorDlg::OnLayerDifference() { SetLayer(kIdLayerDifference, kLayerDifference); }
void CProfileEditorDlg::OnLayerProof() { SetLayer(kIdLayerProof, kLayerProof); }

void CProfileEditorDlg::UndoChanges(bool ask) {
    // With ask false the file is read again without a question.
    if (ask && MessageBox("Undo changes?", "Revert to Saved", MB_YESNO | MB_ICONWARNING) != IDYES) return;
    ProfileDocument& document = Document();
    try {
        document.Revert();
    } catch (const Error& error) {
        MessageBox(error.what(), "OpenICCFile", MB_OK | MB_ICONSTOP);
    }
    // The file info is refreshed and the window marked unmodified even when Revert threw.
    UpdateFileInfo();
    SetModified(false);
}

void CProfileEditorDlg::StepHistory(bool back) {
    ProfileDocument& document = Document();
    // The edited table is noted before the step, so a step that moves to another table refreshes
    // the intent list.
    const uint32_t table = document.editedTable;
    try {
        // When there is no step to take, nothing is redrawn.
        if (!(back ? document.Undo() : document.Redo())) return;
    } catch (const Error& error) {
        MessageBox(error.what(), back ? "Undo" : "Redo", MB_OK | MB_ICONSTOP);
        return;
    }
    // The field is set only when the step changed the text. m_bSettingDescription marks the change
    // as set from a step, not typed.
    if (GetDlgItemText(kIdDescription) != document.description) {
        m_bSettingDescription = true;
        SetDlgItemText(kIdDescription, document.description);
        m_bSettingDescription = false;
    }
    if (document.editedTable != table) ShowEditedTable();
    ShowModified();
    ShowPreview(false);
}

void CProfileEditorDlg::OnEditUndo() {
    // The menu commands work only while the main window is active; otherwise the user only hears a
    // beep.
    if (GetActiveWindow() != this) {
        MessageBeep(MB_OK);
        return;
    }
    StepHistory(true);
}

void CProfileEditorDlg::OnEditRedo() {
    if (GetActiveWindow() != this) {
        MessageBeep(MB_OK);
        return;
    }
    StepHistory(false);
}

void CProfileEditorDlg::OnUndoButton() {
    StepHistory(true);
    // When the step leaves changes, OK becomes the default button; otherwise Cancel does.
    FocusDefault(Document().modified ? IDOK : IDCANCEL);
}

void CProfileEditorDlg::OnFileRevert() {
    if (GetActiveWindow() != this) {
        MessageBeep(MB_OK);
        return;
    }
    UndoChanges(true);
}

void CProfileEditorDlg::OnInitProfile() {
    if (MessageBox("Initializing will destroy any color calibration!\nOutput will be aproximately same as "
                   "the input.\n\nProceed? Are you sure?",
                   "Init Rendering Intent", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    const FilterRecord* fr = m_pAppState->filterRecord;
    try {
        SetCursor(LoadStandardCursor(IDC_WAIT));
        // Colour services are passed only when the host gave a filter record.
        Document().InitPart(TablePart::Whole, fr ? fr->colorServices : nullptr);
        // The initialised table becomes one step named "Init Profile". The title and undo controls
        // follow only when AcceptEdit returns true.
        if (Document().AcceptEdit("Init Profile", TablePart::Whole)) ShowModified();
        ShowPreview(false);
    } catch (const Error& error) {
        // No half-built table is left to reach the file with the next save.
        Document().DiscardPart(TablePart::Whole);
        SetCursor(LoadStandardCursor(IDC_ARROW));
        MessageBox(error.what(), "InitLutTag", MB_OK | MB_ICONWARNING);
    }
}

void CProfileEditorDlg::OnMakeGradient() {
    // The gradient can be made only on the colour card image; any other image ends with the
    // notice.
    if (!IsColourCard(m_pAppState->filterRecord)) {
        MessageBox(WithHostName("Please exit to {host} and open ColorCard.tif.\n\nDo not alter its size or "
                                "resolution.", m_pAppState->filterRecord).c_str(),
                   "Create Gradient", MB_OK | MB_ICONSTOP);
        return;
    }
    const int answer = MessageBox(
        WithHostName("Velmora is ready to create a gradient and exit to {host}.\n\nSave profile before exiting?",
                     m_pAppState->filterRecord).c_str(),
        "Create Gradient", MB_YESNOCANCEL);
    // Whatever the answer, OK gets the focus and the default.
    FocusDefault(IDOK);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
        OnFileSave();
        if (Document().modified) return;  // not saved: the window stays open
    }
    // The request is left in the shared AppState before the window ends with IDOK.
    m_pAppState->gradientRequested = 1;
    // Ends without the OK handler: the last file and the tables stay as they are.
    EndDialog(IDOK);
}
