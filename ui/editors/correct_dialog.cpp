/*
 * Drives the Correct from Measurements dialog. The message map sends the file choice, Recompute
 * and Enter in either field to handlers that end in Correct. Correct first copies the colour table
 * back from the copy taken at start, then corrects it, so corrections never stack. OK is enabled
 * only while the table holds a correction that moved nodes.
 */
#include "ui/editors/correct_dialog.h"

#include "colour/colour_ranges.h"
#include "hostapi/error.h"
#include "measurement/measurement_file.h"
#include "measurement/report_text.h"
#include "resources/dialog_1031_correct_ids.h"
#include "ui/editors/graph_dialog.h"
#include "ui/editors/measurement_choice.h"
#include "ui/editors/typed_field.h"
#include "ui/kit/message_box.h"

namespace {

constexpr const char* kCaption = "Correct from Measurements";
constexpr ValueRange kDampingRange{0.01, 1}, kRadiusRange{kMinRadius, kMaxRadius};
constexpr const char* kDampingFormat = "%.2f";
constexpr const char* kRadiusFormat = "%.1f";

}  // namespace

const MessageEntry<CCorrectDlg> CCorrectDlg::kMessages[] = {
    {Command, kIdCorrectChooseMeasurements, &CCorrectDlg::OnChooseMeasurements},
    {Command, kIdCorrectRecompute, &CCorrectDlg::OnOptionsTyped},
    {EditEnter, kIdCorrectDamping, &CCorrectDlg::OnOptionsTyped},
    {EditEnter, kIdCorrectRadius, &CCorrectDlg::OnOptionsTyped},
};

CCorrectDlg::CCorrectDlg(CWnd* parent) : CDialog(kCorrectTemplate, parent) {}

bool CCorrectDlg::OnMessage(Message& m) { return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m); }

std::span<const MessageEntry<CCorrectDlg>> CCorrectDlg::MessageMap() { return kMessages; }

bool CCorrectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The copy must be taken before the first Correct, which restores from it. The caller sets
    // m_pLut before the dialog opens.
    m_original = OwnedLutTag(*m_pLut);
    ShowOptions();
    Correct();
    return true;
}

void CCorrectDlg::OnCancel() {
    // Only the colour table part is put back; the tag's other parts stay as they are.
    CopyLutParts(*m_pLut, m_original.tag(), kLutColourTable);
    m_bModified = false;
    CDialog::OnCancel();
}

void CCorrectDlg::OnChooseMeasurements() {
    if (ChooseMeasurementFile("Measurements", "ti3", m_measurementPath)) Correct();
}

// Both fields are read before recomputing, so Enter in one field also takes what is typed in the
// other.
void CCorrectDlg::OnOptionsTyped() {
    TakeTypedValue(*this, kIdCorrectDamping, kDampingRange, kDampingFormat, m_options.damping);
    TakeTypedValue(*this, kIdCorrectRadius, kRadiusRange, kRadiusFormat, m_options.radius);
    ShowOptions();
    Correct();
}

void CCorrectDlg::ShowOptions() {
    SetReadout(*this, kIdCorrectDamping, kDampingFormat, m_options.damping);
    SetReadout(*this, kIdCorrectRadius, kRadiusFormat, m_options.radius);
}

void CCorrectDlg::Correct() {
    // Every correction starts from the table as the dialog found it.
    CopyLutParts(*m_pLut, m_original.tag(), kLutColourTable);
    m_bModified = false;
    m_report.reset();
    SetDlgItemText(kIdCorrectMeasurementPath, m_measurementPath);
    // With no path, nothing is read and OK stays disabled.
    if (m_measurementPath.empty()) {
        SetDlgItemText(kIdCorrectReport, "Choose the measurements of a printed chart.");
    } else {
        try {
            const PatchSet measured = ReadMeasurements(m_measurementPath, false);
            m_report = CorrectTable(*m_pLut, measured, m_options);
            // A correction that moves no node, with nodesChanged at 0, leaves OK disabled.
            m_bModified = m_report->nodesChanged > 0;
            SetDlgItemText(kIdCorrectReport, NormalisationText(measured) + CorrectionText(*m_report, m_options));
        } catch (const Error& error) {
            // Restoring again leaves the table as found, whichever step raised. m_report stays
            // reset and m_bModified stays false, so OK ends disabled.
            CopyLutParts(*m_pLut, m_original.tag(), kLutColourTable);
            SetDlgItemText(kIdCorrectReport, "");
            MessageBox(error.what(), kCaption, MB_OK | MB_ICONSTOP);
        }
    }
    GetDlgItem(IDOK)->EnableWindow(m_bModified);
}
