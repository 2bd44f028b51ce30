#include "ui/main/first_time_message.h"

#include "ui/kit/controls.h"

namespace {

constexpr int kFirstTimeTemplate = 1018;
constexpr int kMessageEdit = 1062;
constexpr int kDontShowAgainBox = 1063;

}  // namespace

CFirstTimeMsgDlg::CFirstTimeMsgDlg(const char* text, const char* title, CWnd* parent)
    : CDialog(kFirstTimeTemplate, parent), m_pszText(text), m_pszTitle(title) {}

CFirstTimeMsgDlg::~CFirstTimeMsgDlg() = default;

bool CFirstTimeMsgDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_pszTitle ? m_pszTitle : "");
    SetDlgItemText(kMessageEdit, m_pszText ? m_pszText : "");
    m_bDontShowAgain = 0;
    return true;
}

void CFirstTimeMsgDlg::OnOK() {
    m_bDontShowAgain = IsDlgButtonChecked(kDontShowAgainBox) == BST_CHECKED;
    CDialog::OnOK();
}

void ShowFirstTimeMessage(SettingsRecord* settings, const char* text, const char* title,
                          uint16_t flag) {
    if (settings->firstTimeMask & flag) return;
    CFirstTimeMsgDlg dialog(text, title);
    dialog.DoModal();
    if (dialog.m_bDontShowAgain) settings->firstTimeMask |= flag;
}
