/*
 * Keeps a window's state and answers queries on it, telling an attached peer of each change
 * through Changed and sending notifications to the owning dialog through Notify. A window is a
 * dialog when m_dialog points at itself; a control points at its dialog and may follow a group box
 * held in m_group. Screen positions add the backend's client origin to a control's place in the
 * dialog. One window at a time holds the mouse capture.
 */
#include "ui/kit/wnd.h"

#include "ui/kit/backend.h"
#include "ui/kit/cursor.h"
#include "ui/kit/dialog.h"
#include "ui/kit/message_box.h"

namespace {
// The window holding mouse capture, or null; the destructor clears it so GetCapture never answers
// a destroyed window.
CWnd* g_capture = nullptr;
}

CWnd::~CWnd() {
    if (g_capture == this) g_capture = nullptr;
}

bool CWnd::IsDialog() const { return m_dialog == this; }

CWnd* CWnd::GetParent() const {
    if (m_group) return m_group;
    if (IsDialog()) return m_dialog->GetParentWindow();
    return m_dialog;
}

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

void CWnd::SetWindowText(std::string_view text) {
    m_text.assign(text);
    Changed(Aspect::Text);
    // Only edit controls notify, and they do so even when the program set the text; a dialog's
    // title change sends nothing.
    if (m_kind == ControlKind::Edit && !IsDialog()) {
        Message m{EditChange};
        m.id = m_id;
        Notify(m);
    }
}

bool CWnd::EnableWindow(bool enable) {
    const bool wasDisabled = !m_enabled;
    m_enabled = enable;
    Changed(Aspect::Enabled);
    return wasDisabled;
}

bool CWnd::ShowWindow(int command) {
    const bool wasShown = m_shown;
    m_shown = command != SW_HIDE;
    Changed(Aspect::Visible);
    // Controls whose group is this window are told as well, since their visibility depends on it.
    if (m_dialog && !IsDialog()) {
        for (const auto& control : m_dialog->Controls())
            if (control->m_group == this) control->Changed(Aspect::Visible);
    }
    return wasShown;
}

bool CWnd::IsWindowVisible() const {
    if (!m_shown || !m_dialog) return false;
    // A dialog counts as visible only while it runs; a control also needs its group box and its
    // dialog visible.
    if (IsDialog()) return m_dialog->IsRunning();
    if (m_group && !m_group->IsWindowVisible()) return false;
    return m_dialog->IsWindowVisible();
}

void CWnd::SetParent(CWnd* group) {
    // Passing the dialog itself clears the group, so GetParent falls back to the dialog.
    m_group = group == m_dialog ? nullptr : group;
    Changed(Aspect::Visible);
}

void CWnd::SetFocus() {
    if (m_dialog) m_dialog->SetFocusControl(IsDialog() ? nullptr : this);
}

CWnd* CWnd::GetFocus() {
    CWnd* active = GetActiveWindow();
    CDialog* dialog = active ? active->OwnerDialog() : nullptr;
    if (!dialog) return nullptr;
    return dialog->FocusedControl() ? dialog->FocusedControl() : dialog;
}

int CWnd::BorderWidth() const {
    if (IsDialog()) return 0;
    if (m_kind == ControlKind::SunkenStatic) return 2;
    if (m_kind == ControlKind::StaticFrame || (m_style & kStyleBorder)) return 1;
    return 0;
}

void CWnd::GetClientRect(CRect* rect) const {
    const int b = BorderWidth();
    // A control's client area is its window rect less the border on each side; e.g. a 100 x 20
    // sunken static gives 96 x 16. Negative results clamp to 0.
    const int w = IsDialog() ? m_dialog->ClientSize().cx : m_rect.Width() - 2 * b;
    const int h = IsDialog() ? m_dialog->ClientSize().cy : m_rect.Height() - 2 * b;
    *rect = {0, 0, w > 0 ? w : 0, h > 0 ? h : 0};
}

void CWnd::ClientToScreen(CPoint* point) const {
    const CPoint origin = m_dialog ? ActiveBackend().ClientOrigin(*m_dialog) : CPoint{};
    point->x += origin.x;
    point->y += origin.y;
    if (!IsDialog()) {
        // A control's client origin is its place in the dialog plus its border, offset by the
        // dialog's client origin.
        point->x += m_rect.left + BorderWidth();
        point->y += m_rect.top + BorderWidth();
    }
}

void CWnd::ClientToScreen(CRect* rect) const {
    CPoint p{0, 0};
    ClientToScreen(&p);
    rect->OffsetRect(p.x, p.y);
}

void CWnd::ScreenToClient(CPoint* point) const {
    CPoint p{0, 0};
    ClientToScreen(&p);
    point->x -= p.x;
    point->y -= p.y;
}

void CWnd::ScreenToClient(CRect* rect) const {
    CPoint p{0, 0};
    ClientToScreen(&p);
    rect->OffsetRect(-p.x, -p.y);
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (IsDialog()) {
        GetClientRect(rect);
        ClientToScreen(rect);
        return;
    }
    const CPoint origin = m_dialog ? ActiveBackend().ClientOrigin(*m_dialog) : CPoint{};
    *rect = m_rect;
    rect->OffsetRect(origin.x, origin.y);
}

void CWnd::Invalidate(bool erase) {
    m_needsPaint = true;
    m_needsErase = m_needsErase || erase;
    Changed(Aspect::Invalid);
}

void CWnd::UpdateWindow() {
    if (m_dialog) m_dialog->PaintPending();
}

int CWnd::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    return ::MessageBox(this, text, caption, type);
}

void CWnd::SetCapture() {
    CWnd* previous = g_capture;
    g_capture = this;
    // The window losing capture gets CaptureChanged naming the new holder; taking capture again
    // sends nothing.
    if (previous && previous != this) {
        Message m{CaptureChanged};
        m.wnd = this;
        previous->Notify(m);
    }
}

CWnd* GetCapture() { return g_capture; }

bool ReleaseCapture() {
    CWnd* previous = g_capture;
    g_capture = nullptr;
    if (previous) {
        Message m{CaptureChanged};
        // The released window gets CaptureChanged with a null wnd; the answer is true even when no
        // window held capture.
        previous->Notify(m);
    }
    return true;
}

bool CWnd::OnMessage(Message& m) {
    switch (m.kind) {
        case CursorQuery:
            m.result = OnSetCursor(m.wnd, m.code, m.pos);
            return true;
        case Paint:
            BeginPaint();
            EndPaint();
            return true;
        default:
            return false;
    }
}

bool CWnd::OnSetCursor(CWnd*, int, int) {
    ::SetCursor(LoadStandardCursor(IDC_ARROW));
    return true;
}

PixelSurface& CWnd::Surface() {
    CRect client;
    GetClientRect(&client);
    // The surface is rebuilt, filled with the button face colour, whenever its size differs from
    // the client area, so its pixels are lost on a resize.
    if (!m_surface || m_surface->Width() != client.Width() ||
        m_surface->Height() != client.Height())
        m_surface = std::make_unique<PixelSurface>(client.Width(), client.Height(),
                                                   kButtonFaceColor);
    return *m_surface;
}

void CWnd::BeginPaint() {
    if (m_needsErase && m_surface) m_surface->Fill(kButtonFaceColor);
    m_needsPaint = false;
    m_needsErase = false;
}

void CWnd::EndPaint() {
    if (m_surface && !IsDialog()) Changed(Aspect::Pixels);
}

void CWnd::Create(CDialog* dialog, const ControlTemplate& t, const CRect& rect) {
    m_dialog = dialog;
    m_id = t.id;
    m_kind = t.kind;
    m_style = t.style;
    m_text = t.caption ? t.caption : "";
    m_rect = rect;
    m_enabled = !(t.style & kStyleDisabled);
    m_shown = !(t.style & kStyleHidden);
}

void CWnd::Changed(Aspect what) {
    if (m_peer) m_peer->Update(*this, what);
}

bool CWnd::Notify(Message m) {
    // Nothing is delivered until the window belongs to a running dialog, and the message goes to
    // the dialog's OnMessage, not to the control's.
    if (!m_dialog || !m_dialog->IsRunning()) return false;
    return m_dialog->OnMessage(m);
}
