#pragma once
// A window of the kit: a dialog or one of its controls. The window's state
// (text, enabled, shown, position, pixels) lives here in every backend; a
// backend that shows real windows attaches a peer and is told of each change.
#include <memory>
#include <string>
#include <string_view>

#include "ui/kit/dialog_template.h"
#include "ui/kit/geometry.h"
#include "ui/kit/messages.h"
#include "ui/kit/pixel_surface.h"

class CDialog;
class CWnd;

// What changed, for a peer to bring its native window up to date.
enum class Aspect : unsigned char {
    Text, Enabled, Visible, Check, Range, Position, Items, Selection, Icon,
    Invalid,  // the window needs painting
    Pixels,   // its surface was drawn on and should be shown
    Focus, DefaultButton,
    Place,    // its place in the dialog (PlaceInDialog), or the dialog's size
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void Update(CWnd& wnd, Aspect what) = 0;
};

enum ShowCommand : int { SW_HIDE = 0, SW_SHOW = 5 };

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    int GetDlgCtrlID() const { return m_id; }
    ControlKind Kind() const { return m_kind; }
    uint32_t Style() const { return m_style; }
    bool IsDialog() const;
    CDialog* OwnerDialog() const { return m_dialog; }
    // The group box this control was made a child of, else its dialog.
    CWnd* GetParent() const;
    virtual CWnd* GetDlgItem(int id) const;

    void SetWindowText(std::string_view text);
    std::string GetWindowText() const { return m_text; }
    int GetWindowTextLength() const { return static_cast<int>(m_text.size()); }

    // Both answer whether the window was disabled / visible before.
    bool EnableWindow(bool enable = true);
    bool ShowWindow(int command);
    bool IsWindowEnabled() const { return m_enabled; }
    // Shown, and so are the group box it belongs to and its dialog.
    bool IsWindowVisible() const;
    bool IsShown() const { return m_shown; }

    // The control follows `group` when that is shown or hidden, and keeps its
    // place on the dialog.
    void SetParent(CWnd* group);

    void SetFocus();
    static CWnd* GetFocus();

    void GetWindowRect(CRect* rect) const;  // screen coordinates
    void GetClientRect(CRect* rect) const;  // origin 0, 0
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;

    // Marks the window for painting; with `erase` its pixels go back to the
    // plain background first. UpdateWindow paints what is pending at once.
    void Invalidate(bool erase = true);
    void UpdateWindow();

    // Message boxes owned by this window (see message_box.h).
    int MessageBox(std::string_view text, std::string_view caption = {}, unsigned type = 0);

    void SetCapture();

    // Handles a message: a class's message map first, then the defaults.
    virtual bool OnMessage(Message& m);
    // Default cursor handling: the arrow.
    virtual bool OnSetCursor(CWnd* wnd, int hitTest, int message);

    // Drawing: the client area's pixels, kept between paints.
    PixelSurface& Surface();
    bool HasSurface() const { return m_surface != nullptr; }

    // Painting bookkeeping: BeginPaint validates and erases when asked to.
    void BeginPaint();
    void EndPaint();
    bool NeedsPaint() const { return m_needsPaint; }

    // For the kit and its backends.
    void Create(CDialog* dialog, const ControlTemplate& t, const CRect& rect);
    const CRect& PlaceInDialog() const { return m_rect; }  // window rect, dialog client coordinates
    void SetPlaceInDialog(const CRect& rect) { m_rect = rect; }
    int BorderWidth() const;
    WindowPeer* Peer() const { return m_peer; }
    void SetPeer(WindowPeer* peer) { m_peer = peer; }
    void Changed(Aspect what);
    // Sends a message to the window's dialog; a dialog sends to itself.
    bool Notify(Message m);

protected:
    int m_id = 0;
    ControlKind m_kind = ControlKind::StaticLeft;
    uint32_t m_style = 0;
    std::string m_text;
    CRect m_rect;
    bool m_enabled = true;
    bool m_shown = true;
    bool m_needsPaint = false;
    bool m_needsErase = false;
    CDialog* m_dialog = nullptr;
    CWnd* m_group = nullptr;
    WindowPeer* m_peer = nullptr;
    std::unique_ptr<PixelSurface> m_surface;
};

CWnd* GetActiveWindow();
CWnd* GetCapture();
bool ReleaseCapture();
