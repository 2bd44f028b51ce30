/*
 * Implements a dialog that appends one text entry to `log` for each message its map dispatches,
 * then calls whichever hook the test has set. OnMessage tries the static kMessages table first and
 * falls back to CDialog, so unmapped messages keep the base behaviour. Tests read `log` afterwards
 * to check which messages arrived, with which ids and values, and in what order.
 */
#include "tests/kit/recording_dialog.h"

#include "ui/kit/device_context.h"

namespace kit_test {

// kAnyId matches any control id, so HScroll is logged from every horizontal bar or slider while
// VScroll is logged only from kVBar.
const MessageEntry<RecordingDlg> RecordingDlg::kMessages[] = {
    {Command, kApply, &RecordingDlg::OnApply},
    {Command, kNext, &RecordingDlg::OnNext},
    {EditChange, kEdit, &RecordingDlg::OnEditChange},
    {HScroll, kAnyId, &RecordingDlg::OnScroll},
    {VScroll, kVBar, &RecordingDlg::OnScroll},
    {WindowShown, 0, &RecordingDlg::OnShown},
    {LButtonDown, 0, &RecordingDlg::OnMouseDown},
    {MouseMove, 0, &RecordingDlg::OnMouseMove},
    {LButtonUp, 0, &RecordingDlg::OnMouseUp},
    {CursorQuery, 0, &RecordingDlg::OnCursor},
    {KeyDown, 0, &RecordingDlg::OnKey},
    {Paint, 0, &RecordingDlg::OnPaintMessage},
    {ListClick, kList, &RecordingDlg::OnListEvent},
    {ListDblClick, kList, &RecordingDlg::OnListEvent},
    {ListItemChanged, kList, &RecordingDlg::OnListEvent},
    {SelChange, kCombo, &RecordingDlg::OnSelChange},
    {ReleasedCapture, kSlider, &RecordingDlg::OnReleased},
    // Any other command, after the specific ones above.
    {Command, kAnyId, &RecordingDlg::OnCommandAny},
};

bool RecordingDlg::OnMessage(Message& m) {
    // A message no entry handles goes to CDialog::OnMessage, as does one whose handler reports it
    // unhandled.
    return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m);
}

bool RecordingDlg::OnInitDialog() {
    // Base initialisation runs first, so "init" and onInit both come after the base set-up.
    CDialog::OnInitDialog();
    log.push_back("init");
    if (onInit) onInit();
    return true;
}

void RecordingDlg::OnApply() {
    log.push_back("apply");
    if (onApply) onApply();
}

void RecordingDlg::OnNext() {
    log.push_back("next");
    if (onNext) onNext();
}

void RecordingDlg::OnCommandAny(const Message& m) {
    // OK and Cancel keep their default handling.
    if (m.id == IDOK) return OnOK();
    // IDOK and IDCANCEL go to OnOK and OnCancel and are not logged, so the dialog can still close
    // through its default handling.
    if (m.id == IDCANCEL) return OnCancel();
    // For example, a click on kCheck (101) that no earlier entry takes logs "command 101".
    log.push_back("command " + std::to_string(m.id));
    if (onCommand) onCommand(m.id);
}

// The logged text is read back from kEdit when the change arrives, so it is the edit's content
// after the change.
void RecordingDlg::OnEditChange() { log.push_back("change " + GetDlgItemText(kEdit)); }

void RecordingDlg::OnScroll(int code, int pos, CWnd* bar) {
    // A null bar is logged as id 0; a message from kVBar logs "scroll 141 <code> <pos>".
    log.push_back("scroll " + std::to_string(bar ? bar->GetDlgCtrlID() : 0) + " " +
                  std::to_string(code) + " " + std::to_string(pos));
}

void RecordingDlg::OnShown(bool show, int) { log.push_back(show ? "shown" : "hidden"); }

void RecordingDlg::OnMouseDown(unsigned flags, CPoint p) {
    log.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(flags));
}

void RecordingDlg::OnMouseMove(unsigned flags, CPoint p) {
    log.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(flags));
}

void RecordingDlg::OnMouseUp(unsigned flags, CPoint p) {
    log.push_back("up " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(flags));
}

// A null window is logged as -1, keeping it apart from a real control id.
bool RecordingDlg::OnCursor(CWnd* wnd, int hitTest, int) {
    log.push_back("cursor " + std::to_string(wnd ? wnd->GetDlgCtrlID() : -1) + " " +
                  std::to_string(hitTest));
    // With cursorHandled set, the base handler is skipped and the message counts as answered.
    if (cursorHandled) return true;
    return CDialog::OnSetCursor(wnd, hitTest, 0);
}

void RecordingDlg::OnKey(int key, int, unsigned flags) {
    log.push_back("key " + std::to_string(key) + " " + std::to_string(flags));
}

void RecordingDlg::OnPaintMessage() {
    // The paint context stays in scope until after onPaint returns, so the hook runs inside the
    // paint cycle.
    CPaintDC dc(this);
    log.push_back("paint");
    if (onPaint) onPaint();
}

void RecordingDlg::OnListEvent(const Message& m) {
    // Any kind other than click or double click is logged as "changed"; in the map only
    // ListItemChanged reaches this branch.
    const char* kind = m.kind == ListClick ? "click" : m.kind == ListDblClick ? "dblclick" : "changed";
    // For example, a double click on item 3 with state 0 logs "dblclick 3 0".
    log.push_back(std::string(kind) + " " + std::to_string(m.item) + " " + std::to_string(m.newState));
}

void RecordingDlg::OnSelChange() { log.push_back("select"); }

void RecordingDlg::OnReleased() { log.push_back("released"); }

}  // namespace kit_test
