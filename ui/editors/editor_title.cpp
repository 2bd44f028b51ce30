/*
 * Builds the editor title from the prefix, file name and extension, with "*]" or "]" closing it,
 * and switches the default button and the Reset button with the modified state.
 */
#include "ui/editors/editor_title.h"

#include <string>

#include "document/profile_document.h"
#include "resources/dialog_1007_spot_colour_edit_ids.h"
#include "resources/graph_frame_ids.h"

// The numeric editor's Undo button is the graph editors' Reset.
static_assert(static_cast<int>(kIdSpotEditUndo) == kIdGraphReset);

void SetEditorModified(CDialog& dialog, const char* titlePrefix, const AppState& state,
                       bool modified) {
    std::string title = titlePrefix;
    title += state.document->fileName.fname;
    title += state.document->fileName.ext;
    // For a prefix P and file a.icc, a changed table gives "Pa.icc*]" and an unchanged one
    // "Pa.icc]".
    title += modified ? "*]" : "]";
    dialog.SetWindowText(title);
    dialog.SetDefID(modified ? IDOK : IDCANCEL);
    // Reset is looked up, not assumed, because only some templates carry it.
    if (CWnd* reset = dialog.GetDlgItem(kIdGraphReset)) reset->EnableWindow(modified);
}
