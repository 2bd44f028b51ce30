/*
 * Both commands return without change on any answer but Yes. On success they redraw through
 * showPart, set the modified state and focus OK. An Error thrown by the document is shown in a box
 * instead, and the display and modified state are left untouched.
 */
#include "ui/editors/table_part_commands.h"

#include "hostapi/error.h"
#include "ui/editors/editor_controls.h"
#include "ui/kit/message_box.h"

namespace {

constexpr unsigned kQuestion = MB_YESNO | MB_ICONEXCLAMATION;

void Changed(const TablePartEditor& editor, bool modified) {
    editor.showPart();
    // Reset passes false because the part is the profile's again; Init passes true.
    editor.setModified(modified);
    editor.dialog.GotoDlgCtrl(editor.dialog.GetDlgItem(IDOK));
}

}  // namespace

void ResetTablePart(const TablePartEditor& editor, const char* question, const char* caption) {
    if (editor.dialog.MessageBox(question, caption, kQuestion) != IDYES) return;
    try {
        editor.document.DiscardPart(editor.part);
        Changed(editor, false);
    } catch (const Error& error) {
        editor.dialog.MessageBox(error.what(), "UndoLutTable", MB_OK | MB_ICONEXCLAMATION);
    }
}

void InitTablePart(const TablePartEditor& editor, const char* caption, ColorServicesProc colorServices) {
    if (editor.dialog.MessageBox(kInitTableQuestion, caption, kQuestion) != IDYES) return;
    try {
        editor.document.InitPart(editor.part, colorServices);
        Changed(editor, true);
        MessageBeep(MB_ICONEXCLAMATION);
    } catch (const Error& error) {
        editor.dialog.MessageBox(error.what(), "InitLutTable", MB_OK | MB_ICONEXCLAMATION);
    }
}
