/*
 * Shows a notice once and keeps the user's "don't show again" choice as a bit in the settings'
 * firstTimeMask. ShowFirstTimeMessage skips the dialog while its flag bit is set. Otherwise it
 * runs the dialog modally and sets the bit only when OnOK found the box ticked. Cancel leaves
 * m_bDontShowAgain at the 0 set in OnInitDialog.
 */
#include "ui/main/first_time_message.h"

#include "resources/dialog_1018_first_time_message_ids.h"
#include "ui/kit/controls.h"

CFirstTimeMsgDlg::CFirstTimeMsgDlg(const char* text, const char* title, CWnd* parent)
    : CDialog(kFirstTimeTemplate, parent), m_pszText(text), m_pszTitle(title) {}

CFirstTimeMsgDlg::~CFirstTimeMsgDlg() = default;

bool CFirstTimeMsgDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_pszTitle ? m_pszTitle : "");
    SetDlgItemText(kIdFirstTimeMessage, m_pszText ? m_pszText : "");
    m_bDontShowAgain = 0;
    return true;
}

void CFirstTimeMsgDlg::OnOK() {
    m_bDontShowAgain = IsDlgButtonChecked(kIdFirstTimeDontShowAgain) == BST_CHECKED;
    CDialog::OnOK();
}

void ShowFirstTimeMessage(SettingsRecord* settings, const char* text, const char* title,
                          uint16_t flag) {
    if (settings->firstTimeMask & flag) return;
    CFirstTimeMsgDlg dialog(text, title);
    dialog.DoModal();
    if (dialog.m_bDontShowAgain) settings->firstTimeMask |= flag;
}
