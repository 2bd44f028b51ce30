/*
 * Serves the kit's Backend calls with wxWidgets. Modal dialogs run in a DialogWindow, file dialogs
 * go to RunWxFileDialog, and message boxes turn the kit's MB_ flags into wx styles and wx answers
 * back into kit IDs. Backend selection takes a name or the environment, and WxBackend hands out a
 * single function-static instance once wx has started.
 */
#include "ui/kit/wx/wx_backend.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

#include "ui/kit/backend.h"
#include "ui/kit/dialog.h"
#include "ui/kit/headless_backend.h"
#include "ui/kit/message_box.h"
#include "ui/kit/wx/dialog_window.h"
#include "ui/kit/wx/wx_file_dialog.h"
#include "ui/kit/wx/wx_start.h"

namespace {

struct BoxButtons { unsigned type; long style; };
constexpr BoxButtons kButtons[] = {
    {MB_OK, wxOK}, {MB_OKCANCEL, wxOK | wxCANCEL},
    {MB_YESNO, wxYES_NO}, {MB_YESNOCANCEL, wxYES_NO | wxCANCEL},
};
struct BoxIcon { unsigned type; long style; };
constexpr BoxIcon kIcons[] = {
    {MB_ICONSTOP, wxICON_ERROR}, {MB_ICONQUESTION, wxICON_QUESTION},
    {MB_ICONWARNING, wxICON_WARNING}, {MB_ICONINFORMATION, wxICON_INFORMATION},
};

class WxKitBackend final : public Backend {
public:
    const char* Name() const override { return "wx"; }

    int RunModal(CDialog& dialog) override {
        DialogWindow window(dialog);
        return window.RunModal();
    }

    void DialogEnded(CDialog& dialog) override {
        if (DialogWindow* window = DialogWindow::For(&dialog)) window->EndLoop();
    }

    int RunFileDialog(CFileDialog& dialog) override { return RunWxFileDialog(dialog); }

    int ShowMessageBox(CWnd*, std::string_view text, std::string_view caption,
                       unsigned type) override {
        // The buttons default to OK when the button bits match no row; for example, MB_YESNOCANCEL
        // gives wxYES_NO | wxCANCEL.
        long style = wxOK;
        for (const BoxButtons& row : kButtons)
            if (row.type == (type & kMessageBoxButtons)) style = row.style;
        long icon = wxICON_NONE;
        for (const BoxIcon& row : kIcons)
            if (row.type == (type & kMessageBoxIcon)) icon = row.style;
        // The box is parented to the top-level window of the dialog opened last, so it stays above
        // it; with no dialog open, it has no parent.
        DialogWindow* active = DialogWindow::For(nullptr);
        wxWindow* parent = active ? wxGetTopLevelParent(active->Panel()) : nullptr;
        wxMessageDialog box(parent, wxString::FromUTF8(std::string(text).c_str()),
                            wxString::FromUTF8(std::string(caption).c_str()), style | icon);
        switch (box.ShowModal()) {
            case wxID_YES: return IDYES;
            case wxID_NO: return IDNO;
            case wxID_OK: return IDOK;
            // Any other answer, such as closing the box, counts as Cancel when there is a Cancel
            // button, otherwise No in a Yes/No box, otherwise OK.
            default: return (style & wxCANCEL) ? IDCANCEL : (style & wxYES_NO) ? IDNO : IDOK;
        }
    }

    void Beep(unsigned) override { wxBell(); }

    void CursorChanged(HCURSOR cursor) override {
        if (DialogWindow* active = DialogWindow::For(nullptr)) active->ApplyCursor(cursor);
    }

    CPoint CursorPos() override {
        const wxPoint p = wxGetMousePosition();
        return {p.x, p.y};
    }

    CPoint ClientOrigin(const CDialog& dialog) override {
        // A dialog with no native window shown falls back to the headless computation.
        if (DialogWindow* window = DialogWindow::For(&dialog)) return window->ClientOrigin();
        return HeadlessClientOrigin(dialog);
    }
};

}  // namespace

Backend* WxBackend() {
    // The static is built only after StartWx succeeds, so a failed start leaves no instance and
    // the next call tries again.
    if (!StartWx()) return nullptr;
    static WxKitBackend backend;
    return &backend;
}

bool SelectBackend(std::string_view name) {
    if (name == "headless") {
        // "headless" is the null backend here.
        SetBackend(nullptr);
        return true;
    }
    if (name != "wx") return false;
    Backend* wx = WxBackend();
    if (!wx) return false;
    SetBackend(wx);
    return true;
}

void SelectBackendFromEnvironment() {
    // A non-empty VELMORA_BACKEND wins even when it names no backend; SelectBackend then returns
    // false and the current backend stays. Otherwise wx is tried only when DISPLAY is non-empty.
    const char* chosen = std::getenv("VELMORA_BACKEND");
    const char* display = std::getenv("DISPLAY");
    if (chosen && *chosen) SelectBackend(chosen);
    else if (display && *display) SelectBackend("wx");
}
