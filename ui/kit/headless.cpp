/*
 * Implements the scripted user for tests. A HeadlessUser installs itself as the headless operator
 * and makes the headless backend active, keeping both previous values for its destructor, so users
 * nest like a stack. Each modal dialog reaches Work, which takes the next queued script, checks
 * the template id and runs the script with a DialogDriver; the dialog must have ended when the
 * script returns. Message boxes are answered from a second queue and all of them are recorded.
 * DialogDriver turns each scripted action into the call a real user's action makes, then does
 * pending painting.
 */
#include "ui/kit/headless.h"

#include <algorithm>
#include <cstdio>

#include "hostapi/error.h"
#include "ui/kit/backend.h"
#include "ui/kit/message_box.h"

namespace {

// The innermost HeadlessUser; the driver's mouse actions keep the cursor and held buttons there.
HeadlessUser* g_user = nullptr;

// Every scripted mistake throws, so the test stops at the first one with up to two ids in the
// message.
[[noreturn]] void Fail(const char* format, int a, int b = 0) { throw Error::Format(format, a, b); }

}  // namespace

HeadlessUser::HeadlessUser()
    : m_previous(SetHeadlessOperator(this)), m_previousBackend(SetBackend(nullptr)) {
    g_user = this;
}

HeadlessUser::~HeadlessUser() {
    SetHeadlessOperator(m_previous);
    // g_user becomes the previous operator only when that is itself a HeadlessUser; otherwise it
    // is null.
    g_user = dynamic_cast<HeadlessUser*>(m_previous);
    SetBackend(m_previousBackend);
}

void HeadlessUser::OnDialog(int templateId, Script script) {
    m_scripts.push_back({templateId, std::move(script)});
}

void HeadlessUser::AnswerMessageBox(int answer) { m_answers.push_back(answer); }

void HeadlessUser::Work(CDialog& dialog) {
    // Recorded before any check, so a dialog that fails the script still appears in DialogsOpened.
    m_opened.push_back(dialog.TemplateId());
    if (m_scripts.empty()) Fail("Headless: no script for dialog %d.", dialog.TemplateId());
    // Popped before the script runs, so a dialog opened from inside the script takes the next
    // entry.
    Expected next = std::move(m_scripts.front());
    m_scripts.pop_front();
    // A script queued with kAnyDialog accepts whichever dialog opens.
    if (next.templateId != kAnyDialog && next.templateId != dialog.TemplateId())
        Fail("Headless: dialog %d opened where the script expected %d.", dialog.TemplateId(),
             next.templateId);
    DialogDriver driver(dialog);
    next.script(driver);
    if (!dialog.Ended()) Fail("Headless: the script left dialog %d open.", dialog.TemplateId());
}

int HeadlessUser::Answer(std::string_view text, std::string_view caption, unsigned type) {
    MessageBoxRecord record{std::string(text), std::string(caption), type, 0, !m_answers.empty()};
    if (record.answered) {
        record.answer = m_answers.front();
        m_answers.pop_front();
    } else {
        // The mask keeps only the button bits, so MB_YESNO | MB_ICONWARNING still gets IDNO.
        switch (type & kMessageBoxButtons) {
            case MB_OKCANCEL:
            case MB_YESNOCANCEL: record.answer = IDCANCEL; break;
            case MB_YESNO: record.answer = IDNO; break;
            default: record.answer = IDOK; break;
        }
    }
    m_boxes.push_back(record);
    return record.answer;
}

// ---- DialogDriver ----

void DialogDriver::Require() {
    // Acting on a dialog that has ended or is not running is a script error, not a no-op.
    if (!m_dialog.IsRunning() || m_dialog.Ended())
        Fail("Headless: dialog %d has ended; the script acts on it still.", m_dialog.TemplateId());
}

CWnd& DialogDriver::Item(int id) {
    Require();
    CWnd* control = m_dialog.GetDlgItem(id);
    if (!control) Fail("Headless: dialog %d has no control %d.", m_dialog.TemplateId(), id);
    return *control;
}

void DialogDriver::After() {
    // An action that ended the dialog leaves nothing to paint.
    if (m_dialog.IsRunning() && !m_dialog.Ended()) m_dialog.PaintPending();
}

void DialogDriver::Send(Message m) {
    m_dialog.OnMessage(m);
    After();
}

namespace {

// Actions on controls failing this return silently instead of failing the test.
bool Reachable(const CWnd& control) { return control.IsWindowVisible() && control.IsWindowEnabled(); }

}  // namespace

void DialogDriver::Click(int id) {
    CWnd& control = Item(id);
    if (!Reachable(control)) return;
    m_dialog.UserClick(control);
    After();
}

void DialogDriver::Type(int id, std::string_view text) {
    CWnd& control = Item(id);
    // Only a visible, enabled, writable edit takes text; it gets the focus first, then its whole
    // text is replaced.
    if (control.Kind() != ControlKind::Edit || !Reachable(control) ||
        static_cast<CEdit&>(control).IsReadOnly())
        return;
    m_dialog.SetFocusControl(&control);
    control.SetWindowText(text);
    After();
}

void DialogDriver::Key(int key, uint8_t modifiers) {
    Require();
    m_dialog.PressKey(key, modifiers);
    After();
}

void DialogDriver::Scroll(int id, int code, int position) {
    CWnd& control = Item(id);
    if (!Reachable(control)) return;
    if (control.Kind() == ControlKind::Trackbar) {
        // A trackbar moves its own thumb before it reports.
        const auto& slider = static_cast<CSliderCtrl&>(control);
        // A page is a fifth of the range, at least 1. Example: range 0 to 100 gives 20, so
        // SB_PAGEDOWN from 30 reports 50; range 0 to 3 gives 1.
        const int page = std::max((slider.GetRangeMax() - slider.GetRangeMin()) / 5, 1);
        int pos = slider.GetPos();
        switch (code) {
            case SB_LINEUP: pos -= 1; break;
            case SB_LINEDOWN: pos += 1; break;
            case SB_PAGEUP: pos -= page; break;
            case SB_PAGEDOWN: pos += page; break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK: pos = position; break;
            case SB_TOP: pos = slider.GetRangeMin(); break;
            case SB_BOTTOM: pos = slider.GetRangeMax(); break;
            default: break;
        }
        position = pos;
    }
    m_dialog.UserScroll(control, code, position);
    After();
}

void DialogDriver::Slide(int id, int position) {
    CWnd& control = Item(id);
    if (control.Kind() != ControlKind::Trackbar || !Reachable(control)) return;
    // The same sequence a native drag sends: tracking, final position, end of scroll, then the
    // release. Each Scroll checks the dialog again, so a handler that ends the dialog makes the
    // next step throw.
    Scroll(id, SB_THUMBTRACK, position);
    Scroll(id, SB_THUMBPOSITION, position);
    Scroll(id, SB_ENDSCROLL);
    m_dialog.UserReleasedTrackbar(control);
    After();
}

void DialogDriver::Select(int id, int index) {
    CWnd& control = Item(id);
    if (control.Kind() != ControlKind::DropDownList || !Reachable(control)) return;
    m_dialog.UserSelect(control, index);
    After();
}

void DialogDriver::ClickRow(int id, int row) {
    CWnd& control = Item(id);
    if (control.Kind() != ControlKind::ListViewReport || !Reachable(control)) return;
    m_dialog.UserClickRow(control, row);
    After();
}

void DialogDriver::DoubleClickRow(int id, int row) {
    ClickRow(id, row);
    // The first click may end the dialog; the double click is then dropped instead of failing
    // Item's check.
    if (!m_dialog.IsRunning() || m_dialog.Ended()) return;
    CWnd& control = Item(id);
    if (!Reachable(control)) return;
    m_dialog.UserDoubleClickRow(control, row);
    After();
}

void DialogDriver::Menu(int commandId) {
    Require();
    m_dialog.ChooseMenuItem(commandId);
    After();
}

void DialogDriver::Mouse(MessageKind kind, CPoint client) {
    Require();
    CPoint screen = client;
    m_dialog.ClientToScreen(&screen);
    g_user->MoveCursor(screen);
    // The held buttons change before the message, so a button-down carries MK_LBUTTON and a
    // button-up no longer does; the cursor moves even when nothing is delivered.
    if (kind == LButtonDown) g_user->SetButtonsHeld(g_user->ButtonsHeld() | MK_LBUTTON);
    if (kind == LButtonUp) g_user->SetButtonsHeld(g_user->ButtonsHeld() & ~MK_LBUTTON);
    CRect area;
    m_dialog.GetClientRect(&area);
    // Outside the dialog only a window holding the capture hears the mouse.
    if (!area.PtInRect(client) && GetCapture() == nullptr) return;
    m_dialog.UserMouse(kind, client, g_user->ButtonsHeld());
    After();
}

void DialogDriver::MouseDown(CPoint client) { Mouse(LButtonDown, client); }
void DialogDriver::MouseMove(CPoint client) { Mouse(::MouseMove, client); }
void DialogDriver::MouseUp(CPoint client) { Mouse(LButtonUp, client); }

void DialogDriver::Close() {
    Require();
    // Goes through the dialog's own OnMessage, as the window system's close request does.
    Send(Message{CloseRequest});
}

void DialogDriver::Repaint() {
    Require();
    m_dialog.Invalidate(false);
    After();
}

void DialogDriver::Resize(CSize client) {
    Require();
    m_dialog.SetClientSize(client);
    After();
}

CFileDialog& DialogDriver::FileDialog() {
    Require();
    auto* dialog = dynamic_cast<CFileDialog*>(&m_dialog);
    // File dialog actions on any other dialog fail the test.
    if (!dialog) Fail("Headless: dialog %d is not a file dialog.", m_dialog.TemplateId());
    return *dialog;
}

void DialogDriver::EnterFolder(std::string_view folder) {
    FileDialog().EnterFolder(folder);
    After();
}

void DialogDriver::TypeFileName(std::string_view name) {
    FileDialog().ChangeFileName(name);
    After();
}

void DialogDriver::SetReadOnly(bool readOnly) {
    CFileDialog& dialog = FileDialog();
    // With OFN_HIDEREADONLY there is no choice to tick, so the preference stays as the flags set
    // it.
    if (!(dialog.m_ofn.Flags & OFN_HIDEREADONLY)) dialog.ChooseReadOnly(readOnly);
}

void DialogDriver::Confirm() {
    // A refusal or a message box answer leaves the dialog open and the script goes on.
    FileDialog().Confirm();
    After();
}
