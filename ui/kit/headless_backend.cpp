/*
 * Provides the headless backend and the switch between backends. The active backend is a global
 * that starts as the headless one; SetBackend swaps it and returns the old one, and null means
 * headless. A modal run starts the dialog, paints it and hands it to the installed
 * HeadlessOperator, which must end it; the result is read afterwards. Message boxes, beeps and the
 * cursor also go to the operator, with fixed answers when none is installed.
 */
#include "ui/kit/headless_backend.h"

#include "hostapi/error.h"
#include "ui/kit/backend.h"
#include "ui/kit/dialog.h"
#include "ui/kit/file_dialog.h"

namespace {

// A fixed screen on which dialogs are centred, so client origins are the same on every run.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

HeadlessOperator* g_operator = nullptr;

void Work(CDialog& dialog) {
    // A dialog that ended while starting is not handed to the operator.
    if (dialog.Ended()) return;
    dialog.PaintPending();
    if (!g_operator)
        throw Error::Format("Headless: dialog %d opened without a scripted user.", dialog.TemplateId());
    g_operator->Work(dialog);
}

class HeadlessBackend final : public Backend {
public:
    const char* Name() const override { return "headless"; }

    int RunModal(CDialog& dialog) override {
        dialog.StartModal();
        Work(dialog);
        return dialog.Result();
    }

    void DialogEnded(CDialog&) override {}

    int RunFileDialog(CFileDialog& dialog) override {
        dialog.StartModal();
        // The standard part shows the initial folder, through OnFolderChange, before the script
        // acts.
        if (!dialog.Ended()) dialog.EnterFolder(dialog.InitialFolder());
        Work(dialog);
        return dialog.Result();
    }

    int ShowMessageBox(CWnd*, std::string_view text, std::string_view caption,
                       unsigned type) override {
        // Without an operator every box answers IDCANCEL.
        return g_operator ? g_operator->Answer(text, caption, type) : IDCANCEL;
    }

    void Beep(unsigned type) override {
        if (g_operator) g_operator->Beep(type);
    }

    void CursorChanged(HCURSOR) override {}

    CPoint CursorPos() override { return g_operator ? g_operator->CursorPos() : CPoint{}; }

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

HeadlessOperator* SetHeadlessOperator(HeadlessOperator* op) {
    HeadlessOperator* previous = g_operator;
    g_operator = op;
    return previous;
}

CPoint HeadlessClientOrigin(const CDialog& dialog) {
    const CSize size = dialog.ClientSize();
    // Example: a 400 x 300 client gets origin (440, 362).
    return {(kScreenWidth - size.cx) / 2, (kScreenHeight - size.cy) / 2};
}
