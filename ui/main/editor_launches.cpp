// The editor launches of the main window, and what the window does
// with the working table when an editor ends.
#include <cstring>

#include "document/profile_document.h"
#include "hostapi/error.h"
#include "ui/editors/correct_dialog.h"
#include "ui/editors/curves_dialog.h"
#include "ui/editors/results_dialog.h"
#include "ui/editors/spot_color_edit_dialog.h"
#include "ui/editors/spot_color_graph_dialog.h"
#include "ui/editors/verify_dialog.h"
#include "ui/kit/message_box.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

using EditorEnd = CProfileEditorDlg::EditorEnd;

// Each hook constructs its editor dialog without a parent, gives it the
// window's pointers and the settings it starts from, runs it modally, copies
// its colours back into the settings whatever the result, and reports how it
// ended.
//
//   editor                        given                     settings copied back
//   CSpotColorEditDlg             AppState, settings        sampleRGB, sampleLab
//   CSpotColorGraphDlg            settings, AppState,       sampleRGB, sampleLab
//                                 workLut; its Lab input
//                                 from sampleLab
//   CCurvesDlg                    settings, workLut,        curveInput, curveQ
//                                 AppState; Q from curveQ,
//                                 input from curveInput
//   CResultsDlg                   settings, workLut,        sampleRGB, sampleLab
//                                 AppState; input from
//                                 sampleRGB, sampleLab
//   CVerifyDlg                    nothing: it reads files   nothing
//   CCorrectDlg                   workLut                   nothing

std::optional<EditorEnd> RunSpotColorEditor(CProfileEditorDlg& window) {
    CSpotColorEditDlg dialog;
    dialog.m_pAppState = window.m_pAppState;
    dialog.m_pSettings = window.m_pSettings;
    const int result = dialog.DoModal();
    std::memcpy(window.m_pSettings->sampleRGB, dialog.m_inputRGB, sizeof dialog.m_inputRGB);
    std::memcpy(window.m_pSettings->sampleLab, dialog.m_inputLab, sizeof dialog.m_inputLab);
    return EditorEnd{result, dialog.m_bModified};
}

std::optional<EditorEnd> RunSpotColorGraph(CProfileEditorDlg& window) {
    SettingsRecord& settings = *window.m_pSettings;
    CSpotColorGraphDlg dialog;
    dialog.m_pSettings = &settings;
    dialog.m_pAppState = window.m_pAppState;
    dialog.m_pLut = &window.Document().workLut.tag();
    std::memcpy(dialog.m_inputLab, settings.sampleLab, sizeof settings.sampleLab);
    const int result = dialog.DoModal();
    std::memcpy(settings.sampleRGB, dialog.m_inputRGB, sizeof settings.sampleRGB);
    std::memcpy(settings.sampleLab, dialog.m_inputLab, sizeof settings.sampleLab);
    return EditorEnd{result, dialog.m_bModified};
}

std::optional<EditorEnd> RunCurvesEditor(CProfileEditorDlg& window) {
    SettingsRecord& settings = *window.m_pSettings;
    CCurvesDlg dialog;
    dialog.m_pSettings = &settings;
    dialog.m_pLut = &window.Document().workLut.tag();
    dialog.m_pAppState = window.m_pAppState;
    dialog.m_nQ = settings.curveQ;
    std::memcpy(dialog.m_curveIn, settings.curveInput, sizeof settings.curveInput);
    const int result = dialog.DoModal();
    std::memcpy(settings.curveInput, dialog.m_curveIn, sizeof settings.curveInput);
    settings.curveQ = dialog.m_nQ;
    return EditorEnd{result, dialog.m_bModified};
}

std::optional<EditorEnd> RunResultsViewer(CProfileEditorDlg& window) {
    SettingsRecord& settings = *window.m_pSettings;
    CResultsDlg dialog;
    dialog.m_pSettings = &settings;
    dialog.m_pLut = &window.Document().workLut.tag();
    dialog.m_pAppState = window.m_pAppState;
    std::memcpy(dialog.m_inputRGB, settings.sampleRGB, sizeof settings.sampleRGB);
    std::memcpy(dialog.m_inputLab, settings.sampleLab, sizeof settings.sampleLab);
    const int result = dialog.DoModal();
    std::memcpy(settings.sampleRGB, dialog.m_inputRGB, sizeof settings.sampleRGB);
    std::memcpy(settings.sampleLab, dialog.m_inputLab, sizeof settings.sampleLab);
    return EditorEnd{result, dialog.m_bModified};
}

std::optional<EditorEnd> RunVerifyDialog(CProfileEditorDlg&) {
    CVerifyDlg dialog;
    return EditorEnd{dialog.DoModal(), false};
}

std::optional<EditorEnd> RunCorrectDialog(CProfileEditorDlg& window) {
    CCorrectDlg dialog;
    dialog.m_pLut = &window.Document().workLut.tag();
    const int result = dialog.DoModal();
    return EditorEnd{result, dialog.m_bModified};
}

}  // namespace

void CProfileEditorDlg::LaunchEditor(EditorHook hook, std::optional<TablePart> part, const char* stepName) {
    m_bChildOpen = 1;
    std::optional<EditorEnd> end;
    try {
        end = hook(*this);
    } catch (const Error& error) {
        // The editor is gone, the window and what it holds stay: the
        // editor's unfinished change is given up, as on Cancel.
        MessageBox(error.what(), "Error", MB_OK | MB_ICONSTOP);
        end = EditorEnd{IDCANCEL, false};
    }
    if (end && part) {
        if (end->result == IDOK && end->changed) {
            // The edit becomes part of the profile, as a step of its own.
            if (Document().AcceptEdit(stepName, *part)) ShowModified();
            ShowPreview(false);
        } else if (end->result != IDOK) {
            // Given up: the working table is the profile's again.
            Document().DiscardPart(*part);
        }
    }
    m_bChildOpen = 0;
    if (end) FocusDefault(IDOK);
}

void CProfileEditorDlg::OnSpotColorsEdit() { LaunchEditor(RunSpotColorEditor, TablePart::ColourTable, "Spot Colors"); }
void CProfileEditorDlg::OnSpotColorsGraph() { LaunchEditor(RunSpotColorGraph, TablePart::ColourTable, "Spot Colors"); }
void CProfileEditorDlg::OnCurves() { LaunchEditor(RunCurvesEditor, TablePart::OutputTables, "Curves"); }
void CProfileEditorDlg::OnResults() { LaunchEditor(RunResultsViewer, std::nullopt, ""); }
void CProfileEditorDlg::OnVerifyMeasurements() { LaunchEditor(RunVerifyDialog, std::nullopt, ""); }
void CProfileEditorDlg::OnCorrectMeasurements() { LaunchEditor(RunCorrectDialog, TablePart::ColourTable, "Correction"); }
