#pragma once
// What differs between showing dialogs for real and running them headless.
// The kit keeps every window's state itself; a backend runs the modal loop,
// shows message boxes, sounds beeps and places windows on the screen.
#include <string_view>

#include "ui/kit/cursor.h"
#include "ui/kit/geometry.h"

class CDialog;
class CFileDialog;
class CWnd;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // Runs a dialog whose controls exist: calls dialog.StartModal() once its
    // windows are up, then lets the user work until dialog.Ended().
    virtual int RunModal(CDialog& dialog) = 0;
    // The dialog's loop must end (EndDialog was called).
    virtual void DialogEnded(CDialog& dialog) = 0;
    // An open-or-save dialog, with its child template's controls created.
    virtual int RunFileDialog(CFileDialog& dialog) = 0;

    virtual int ShowMessageBox(CWnd* owner, std::string_view text, std::string_view caption,
                               unsigned type) = 0;
    virtual void Beep(unsigned type) = 0;
    virtual void CursorChanged(HCURSOR cursor) = 0;
    virtual CPoint CursorPos() = 0;
    // Screen position of the dialog's client area.
    virtual CPoint ClientOrigin(const CDialog& dialog) = 0;
};

// The backend in use; the headless one unless another was set.
Backend& ActiveBackend();
// Sets the backend (null: headless) and answers the previous one.
Backend* SetBackend(Backend* backend);
