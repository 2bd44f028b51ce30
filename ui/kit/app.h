#pragma once
// The application object: one per module, reached through AfxGetApp(). The
// kit offers every key-down of every dialog to PreTranslateMessage first.
#include "ui/kit/accelerators.h"
#include "ui/kit/cursor.h"
#include "ui/kit/messages.h"

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }
    // True consumes the message.
    virtual bool PreTranslateMessage(Message& m);
    // The accelerators the application translates; menus show their keys
    // beside the items.
    virtual HACCEL Accelerators() const { return nullptr; }

    HCURSOR LoadCursor(int id) const { return LoadCursorResource(id); }
    HCURSOR LoadStandardCursor(int id) const { return ::LoadStandardCursor(id); }
};

// The application object constructed last and not yet destroyed, or null.
CWinApp* AfxGetApp();
