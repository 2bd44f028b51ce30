#pragma once
// The native windows of one dialog run: a top-level window (a frame when the
// dialog has a menu bar) with a panel holding one native control per kit
// control, or only the panel inside another window (the file dialog's extra
// part). The kit's control state stays authoritative: peers push each change
// to the native control, and what the user does comes back as the kit's
// messages.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/kit/cursor.h"
#include "ui/kit/geometry.h"
#include "ui/kit/wnd.h"

class CDialog;
class wxEventLoopBase;
class wxKeyEvent;
class wxPanel;
class wxRadioButton;
class wxWindow;

class DialogWindow {
public:
    // A dialog of its own, shown by RunModal.
    explicit DialogWindow(CDialog& dialog);
    // The dialog's controls on a panel inside `parent`, run by someone else.
    DialogWindow(CDialog& dialog, wxWindow* parent);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    int RunModal();
    void EndLoop();
    CPoint ClientOrigin() const;
    wxWindow* Panel() const;
    wxWindow* TopLevel() const { return m_top; }
    CDialog& Dialog() { return m_dialog; }

    // Runs what a native event asks for; an error ends the run and is thrown
    // again from RunModal (or RethrowPending) once the loop is left.
    void Handle(const std::function<void()>& action);
    void RethrowPending();
    bool Failed() const { return m_error != nullptr; }
    void ApplyCursor(HCURSOR cursor);
    bool HandleKey(wxKeyEvent& event);  // true when the key was used

    // The window showing `dialog`, or null; the one opened last for null.
    static DialogWindow* For(const CDialog* dialog);

    class Peer;

private:
    void Build(wxWindow* parent);
    wxWindow* CreateNative(CWnd& control);
    void Sync(CWnd& control, wxWindow* native, Aspect what);
    void SyncAll();
    void BindMouse(wxWindow* native, CPoint offset);
    void BindScroll(CWnd& control, wxWindow* native);
    void SendScroll(CWnd& control, wxWindow* native, int code, int pos);

    CDialog& m_dialog;
    wxWindow* m_top = nullptr;
    wxPanel* m_panel = nullptr;
    wxEventLoopBase* m_loop = nullptr;
    std::vector<std::unique_ptr<Peer>> m_peers;
    std::map<wxWindow*, wxRadioButton*> m_radioPartners;
    std::exception_ptr m_error;
    bool m_syncing = false;
    int m_popupsOpen = 0;  // menus and drop-down lists open now
    // Native callbacks that may outlive this window hold it weakly.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
