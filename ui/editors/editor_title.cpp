#include "ui/editors/editor_title.h"

#include <string>

void SetEditorModified(CDialog& dialog, const char* titlePrefix, const AppState& state,
                       bool modified) {
    std::string title = titlePrefix;
    title += state.fileName.fname;
    title += state.fileName.ext;
    title += modified ? "*]" : "]";
    dialog.SetWindowText(title);
    dialog.SetDefID(modified ? IDOK : IDCANCEL);
    if (CWnd* reset = dialog.GetDlgItem(1077)) reset->EnableWindow(modified);
}
