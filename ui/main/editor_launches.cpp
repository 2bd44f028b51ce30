// The four editor launches of the main window, and what the window does
// with the working table when an editor ends.
#include "colour/lut_evaluation.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

using EditorEnd = CProfileEditorDlg::EditorEnd;
using TablePart = CProfileEditorDlg::TablePart;

// ==== Editor hooks ==========================================================
// Each hook constructs its editor dialog without a parent, gives it the
// window's pointers and the settings it starts from, runs it modally, copies
// its colours back into the settings whatever the result, and reports how it
// ended. A hook whose editor is not part of the module yet answers empty, and
// the launch then does nothing.
//
//   editor (template)             given                     settings copied back
//   CSpotColorEditDlg (1007)      AppState, settings,       sampleRGB, sampleLab
//                                 profile
//   CSpotColorGraphDlg (1025)     profile, settings,        sampleRGB, sampleLab
//                                 AppState, workLut; its Lab
//                                 input from sampleLab
//   CCurvesDlg (1027)             settings, workLut,        curveInput, curveQ
//                                 profile, AppState; Q from
//                                 curveQ, input from curveInput
//   CResultsDlg (1026)            settings, workLut,        sampleRGB, sampleLab
//                                 profile, AppState; input
//                                 from sampleRGB, sampleLab

std::optional<EditorEnd> RunSpotColorEditor(CProfileEditorDlg&) { return std::nullopt; }  // EDITOR HOOK
std::optional<EditorEnd> RunSpotColorGraph(CProfileEditorDlg&) { return std::nullopt; }   // EDITOR HOOK
std::optional<EditorEnd> RunCurvesEditor(CProfileEditorDlg&) { return std::nullopt; }     // EDITOR HOOK
std::optional<EditorEnd> RunResultsViewer(CProfileEditorDlg&) { return std::nullopt; }    // EDITOR HOOK

// ============================================================================

void CopyPart(LutTag* to, const LutTag* from, TablePart part) {
    LutTagCopy(to, from, false, false, part == TablePart::ColourTable, part == TablePart::OutputTables);
}

}  // namespace

void CProfileEditorDlg::LaunchEditor(EditorHook hook, TablePart part) {
    AppState& state = *m_pAppState;
    m_bChildOpen = 1;
    const std::optional<EditorEnd> end = hook(*this);
    if (end && part != TablePart::None) {
        if (end->result == IDOK && end->changed) {
            // The edit becomes part of the profile.
            SetModified(true);
            CopyPart(&state.profileLut, &state.workLut, part);
            ShowPreview(false);
        } else if (end->result != IDOK) {
            // Given up: the working table is the profile's again.
            CopyPart(&state.workLut, &state.profileLut, part);
        }
    }
    m_bChildOpen = 0;
    if (end) FocusDefault(IDOK);
}

void CProfileEditorDlg::OnSpotColorsEdit() { LaunchEditor(RunSpotColorEditor, TablePart::ColourTable); }
void CProfileEditorDlg::OnSpotColorsGraph() { LaunchEditor(RunSpotColorGraph, TablePart::ColourTable); }
void CProfileEditorDlg::OnCurves() { LaunchEditor(RunCurvesEditor, TablePart::OutputTables); }
void CProfileEditorDlg::OnResults() { LaunchEditor(RunResultsViewer, TablePart::None); }
