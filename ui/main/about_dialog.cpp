#include "ui/main/about_dialog.h"

namespace {

constexpr int kAboutTemplate = 1017;
constexpr const char* kVersion = "1.0.3";
constexpr const char* kNotice = "Distributed by the Korvid team, free of charge and as it is.";

}  // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(kAboutTemplate, parent) {}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(1055, "Korvid Velmora");
    SetDlgItemText(1056, std::string("Version ") + kVersion);
    SetDlgItemText(1060, "Color Profile Editor");
    SetDlgItemText(1061, kNotice);
    return true;
}
