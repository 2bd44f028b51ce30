#pragma once
// Longer notices shown once: the first-time message box with "Don't show
// this message again.", whose choice is kept in the settings.
#include <cstdint>

#include "hostapi/settings_record.h"
#include "ui/kit/dialog.h"

class CFirstTimeMsgDlg : public CDialog {
public:
    CFirstTimeMsgDlg(const char* text, const char* title, CWnd* parent = nullptr);
    ~CFirstTimeMsgDlg() override;

    uint8_t m_bDontShowAgain = 0;  // ticked and closed with OK
    const char* m_pszText;
    const char* m_pszTitle;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// Shows the notice unless `flag` is set in the settings' firstTimeMask; sets
// the flag when the user silences it.
void ShowFirstTimeMessage(SettingsRecord* settings, const char* text, const char* title,
                          uint16_t flag);
