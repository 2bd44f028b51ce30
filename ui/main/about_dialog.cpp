/*
 * Builds the About box from its template and, when it initialises, fills its name, version,
 * description and notice items with fixed text.
 */
#include "ui/main/about_dialog.h"

#include "resources/dialog_1017_about_ids.h"

namespace {

constexpr const char* kVersion = "1.0.3";
constexpr const char* kNotice = "Distributed by the Korvid team, free of charge and as it is.";

}  // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(kAboutTemplate, parent) {}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kIdAboutName, "Korvid Velmora");
    SetDlgItemText(kIdAboutVersion, std::string("Version ") + kVersion);
    SetDlgItemText(kIdAboutDescription, "Color Profile Editor");
    SetDlgItemText(kIdAboutNotice, kNotice);
    return true;
}
