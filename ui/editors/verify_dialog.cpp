/*
 * Verify runs when the dialog opens and again after each choice that succeeds. It shows both paths
 * and fills the report with the statistics, or with a prompt while a file is missing, or empties
 * it and shows the error when reading fails.
 */
#include "ui/editors/verify_dialog.h"

#include "hostapi/error.h"
#include "measurement/measurement_file.h"
#include "measurement/report_text.h"
#include "measurement/verification.h"
#include "resources/dialog_1030_verify_ids.h"
#include "ui/editors/measurement_choice.h"
#include "ui/kit/message_box.h"

namespace {

constexpr const char* kCaption = "Verify with Measurements";

}  // namespace

const MessageEntry<CVerifyDlg> CVerifyDlg::kMessages[] = {
    {Command, kIdVerifyChooseChart, &CVerifyDlg::OnChooseChart},
    {Command, kIdVerifyChooseMeasurements, &CVerifyDlg::OnChooseMeasurements},
};

CVerifyDlg::CVerifyDlg(CWnd* parent) : CDialog(kVerifyTemplate, parent) {}

bool CVerifyDlg::OnMessage(Message& m) { return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m); }

std::span<const MessageEntry<CVerifyDlg>> CVerifyDlg::MessageMap() { return kMessages; }

bool CVerifyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Verify();
    return true;
}

void CVerifyDlg::OnChooseChart() {
    // Verification reruns only when ChooseMeasurementFile returns true.
    if (ChooseMeasurementFile("Chart", "ti1", m_chartPath)) Verify();
}

void CVerifyDlg::OnChooseMeasurements() {
    if (ChooseMeasurementFile("Measurements", "ti3", m_measurementPath)) Verify();
}

void CVerifyDlg::Verify() {
    SetDlgItemText(kIdVerifyChartPath, m_chartPath);
    SetDlgItemText(kIdVerifyMeasurementPath, m_measurementPath);
    // The flag is cleared before anything else, so a prompt or a failed read never leaves it true.
    m_bVerified = false;
    if (m_chartPath.empty() || m_measurementPath.empty()) {
        SetDlgItemText(kIdVerifyReport, "Choose the chart the profile printed and the measurements of the print.");
        return;
    }
    try {
        const PatchSet chart = ReadPatchFile(m_chartPath, kNeedColour);
        const PatchSet measured = ReadMeasurements(m_measurementPath, false);
        // The :: prefix calls the free Verify function rather than this member.
        SetDlgItemText(kIdVerifyReport, NormalisationText(measured) + VerificationText(::Verify(chart, measured)));
        m_bVerified = true;
    } catch (const Error& error) {
        // The report is emptied so that the statistics of earlier files do not stand beside the
        // error.
        SetDlgItemText(kIdVerifyReport, "");
        MessageBox(error.what(), kCaption, MB_OK | MB_ICONSTOP);
    }
}
