#pragma once
// A dialog on the test templates that logs the messages its map receives and
// lets a test hang behaviour on its buttons.
#include <functional>
#include <string>
#include <vector>

#include "tests/kit/test_templates.h"
#include "ui/kit/dialog.h"

namespace kit_test {

class RecordingDlg : public CDialog {
public:
    explicit RecordingDlg(const DialogTemplate& t = kPlain) : CDialog(t) {}

    std::vector<std::string> log;
    std::function<void()> onApply;     // command kApply
    std::function<void()> onNext;      // command kNext
    std::function<void()> onInit;      // end of OnInitDialog
    std::function<void()> onPaint;
    std::function<void(int)> onCommand;  // any other command
    bool cursorHandled = false;        // answer of the cursor handler

    bool OnMessage(Message& m) override;

protected:
    bool OnInitDialog() override;
    const MenuTemplate* LoadMenuTemplate(int) override { return &kMenu; }

private:
    void OnApply();
    void OnNext();
    void OnCommandAny(const Message& m);
    void OnEditChange();
    void OnScroll(int code, int pos, CWnd* bar);
    void OnShown(bool show, int status);
    void OnMouseDown(unsigned flags, CPoint point);
    void OnMouseMove(unsigned flags, CPoint point);
    void OnMouseUp(unsigned flags, CPoint point);
    bool OnCursor(CWnd* wnd, int hitTest, int message);
    void OnKey(int key, int repeat, unsigned flags);
    void OnPaintMessage();
    void OnListEvent(const Message& m);
    void OnSelChange();
    void OnReleased();

    static const MessageEntry<RecordingDlg> kMessages[];
};

}  // namespace kit_test
