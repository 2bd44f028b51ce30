#include "ui/kit/headless.h"

#include <algorithm>
#include <cstdio>

#include "hostapi/error.h"
#include "ui/kit/backend.h"
#include "ui/kit/dialog_units.h"
#include "ui/kit/message_box.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

HeadlessUser* g_user = nullptr;

[[noreturn]] void Fail(const char* format, int a, int b = 0) { throw Error::Format(format, a, b); }

void RunScript(CDialog& dialog) {
    if (dialog.Ended()) return;
    dialog.PaintPending();
    if (!g_user) Fail("Headless: dialog %d opened without a scripted user.", dialog.TemplateId());
    HeadlessUser::Script script = g_user->TakeScript(dialog);
    DialogDriver driver(dialog);
    script(driver);
    if (!dialog.Ended()) Fail("Headless: the script left dialog %d open.", dialog.TemplateId());
}

class HeadlessBackend final : public Backend {
public:
    const char* Name() const override { return "headless"; }

    int RunModal(CDialog& dialog) override {
        dialog.StartModal();
        RunScript(dialog);
        return dialog.Result();
    }

    void DialogEnded(CDialog&) override {}

    int RunFileDialog(CFileDialog& dialog) override {
        dialog.StartModal();
        if (!dialog.Ended()) dialog.EnterFolder(dialog.InitialFolder());
        RunScript(dialog);
        return dialog.Result();
    }

    int ShowMessageBox(CWnd*, std::string_view text, std::string_view caption,
                       unsigned type) override {
        if (!g_user) return IDCANCEL;
        return g_user->TakeAnswer(text, caption, type);
    }

    void Beep(unsigned type) override {
        if (g_user) g_user->RecordBeep(type);
    }

    void CursorChanged(HCURSOR) override {}

    CPoint CursorPos() override { return g_user ? g_user->CursorPos() : CPoint{}; }

    CPoint ClientOrigin(const CDialog& dialog) override { return HeadlessClientOrigin(dialog); }
};

HeadlessBackend g_headless;
Backend* g_backend = &g_headless;

}  // namespace

Backend& ActiveBackend() { return *g_backend; }

Backend* SetBackend(Backend* backend) {
    Backend* previous = g_backend;
    g_backend = backend ? backend : &g_headless;
    return previous;
}

CPoint HeadlessClientOrigin(const CDialog& dialog) {
    const CSize size = dialog.ClientSize();
    return {(kScreenWidth - size.cx) / 2, (kScreenHeight - size.cy) / 2};
}

HeadlessUser::HeadlessUser() : m_previous(g_user), m_previousBackend(SetBackend(&g_headless)) {
    g_user = this;
}

HeadlessUser::~HeadlessUser() {
    g_user = m_previous;
    SetBackend(m_previousBackend);
}

void HeadlessUser::OnDialog(int templateId, Script script) {
    m_scripts.push_back({templateId, std::move(script)});
}

void HeadlessUser::AnswerMessageBox(int answer) { m_answers.push_back(answer); }

HeadlessUser::Script HeadlessUser::TakeScript(const CDialog& dialog) {
    m_opened.push_back(dialog.TemplateId());
    if (m_scripts.empty()) Fail("Headless: no script for dialog %d.", dialog.TemplateId());
    Expected next = std::move(m_scripts.front());
    m_scripts.pop_front();
    if (next.templateId != kAnyDialog && next.templateId != dialog.TemplateId())
        Fail("Headless: dialog %d opened where the script expected %d.", dialog.TemplateId(),
             next.templateId);
    return std::move(next.script);
}

int HeadlessUser::TakeAnswer(std::string_view text, std::string_view caption, unsigned type) {
    MessageBoxRecord record{std::string(text), std::string(caption), type, 0, !m_answers.empty()};
    if (record.answered) {
        record.answer = m_answers.front();
        m_answers.pop_front();
    } else {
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
    if (m_dialog.IsRunning() && !m_dialog.Ended()) m_dialog.PaintPending();
}

void DialogDriver::Send(Message m) {
    m_dialog.OnMessage(m);
    After();
}

namespace {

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
    Message m{control.Kind() == ControlKind::VScrollBar ? VScroll : HScroll};
    m.id = id;
    m.code = code;
    m.pos = position;
    m.wnd = &control;
    if (control.Kind() == ControlKind::Trackbar) {
        // A trackbar moves its own thumb before it reports.
        auto& slider = static_cast<CSliderCtrl&>(control);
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
        slider.SetPos(pos);
        m.pos = slider.GetPos();
    } else if (control.Kind() != ControlKind::HScrollBar && control.Kind() != ControlKind::VScrollBar) {
        return;
    }
    Send(m);
}

void DialogDriver::Slide(int id, int position) {
    CWnd& control = Item(id);
    if (control.Kind() != ControlKind::Trackbar || !Reachable(control)) return;
    Scroll(id, SB_THUMBTRACK, position);
    Scroll(id, SB_THUMBPOSITION, position);
    Scroll(id, SB_ENDSCROLL);
    Message released{ReleasedCapture};
    released.id = id;
    Send(released);
}

void DialogDriver::Select(int id, int index) {
    CWnd& control = Item(id);
    if (control.Kind() != ControlKind::DropDownList || !Reachable(control)) return;
    static_cast<CComboBox&>(control).SetCurSel(index);
    Message m{SelChange};
    m.id = id;
    Send(m);
}

void DialogDriver::ClickRow(int id, int row) {
    CWnd& control = Item(id);
    if (control.Kind() != ControlKind::ListViewReport || !Reachable(control)) return;
    auto& list = static_cast<CListCtrl&>(control);
    m_dialog.SetFocusControl(&control);
    const int hit = row >= 0 && row < list.GetItemCount() ? row : -1;
    if (hit >= 0) list.SetItemState(hit, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Message m{ListClick};
    m.id = id;
    m.item = hit;
    Send(m);
}

void DialogDriver::DoubleClickRow(int id, int row) {
    ClickRow(id, row);
    if (!m_dialog.IsRunning() || m_dialog.Ended()) return;
    CWnd& control = Item(id);
    if (!Reachable(control)) return;
    const int count = static_cast<CListCtrl&>(control).GetItemCount();
    Message m{ListDblClick};
    m.id = id;
    m.item = row >= 0 && row < count ? row : -1;
    Send(m);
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
    if (!(dialog.m_ofn.Flags & OFN_HIDEREADONLY)) dialog.ChooseReadOnly(readOnly);
}

void DialogDriver::Confirm() {
    FileDialog().Confirm();
    After();
}
