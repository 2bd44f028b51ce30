#pragma once
// The About box: name, version, what it is, and our notice.
#include "ui/kit/dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

protected:
    bool OnInitDialog() override;
    // No message map of its own: OK closes the box through the dialog's defaults.
};
