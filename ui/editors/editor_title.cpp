#include "ui/editors/editor_title.h"

#include <string>

#include "document/profile_document.h"

void SetEditorModified(CDialog& dialog, const char* titlePrefix, const AppState& state,
                       bool modified) {
    std::string title = titlePrefix;
    title += state.document->fileName.fname;
    title += state.document->fileName.ext;
    title += modified ? "*]" : "]";
    dialog.SetWindowText(title);
    dialog.SetDefID(modified ? IDOK : IDCANCEL);
    if (CWnd* reset = dialog.GetDlgItem(1077)) reset->EnableWindow(modified);
}
