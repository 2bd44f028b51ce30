#pragma once
// The scripted user of the headless backend (ui/kit/headless_backend.h),
// for tests: library velmora_kit_headless, which the module never links. A
// test makes a HeadlessUser, queues one script per modal dialog it
// expects (nested dialogs take the next script when they open) and answers
// for the message boxes; the user records every message box and beep.
//
//   HeadlessUser user;
//   user.OnDialog(kFirstTimeTemplate, [](DialogDriver& d) {
//       d.Click(kIdFirstTimeDontShowAgain);
//       d.Key(kKeyEscape);
//   });
//   user.AnswerMessageBox(IDYES);
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/backend.h"
#include "ui/kit/controls.h"
#include "ui/kit/dialog.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/headless_backend.h"
#include "ui/kit/resource_records.h"

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned type;     // buttons and icon
    int answer;
    bool answered;     // false: nobody had queued an answer
};

// What a user can do to the dialog that is open. Each action reaches the
// dialog as the real action would, then pending painting is done. Actions on
// hidden or disabled controls do nothing, as for a real user.
class DialogDriver {
public:
    explicit DialogDriver(CDialog& dialog) : m_dialog(dialog) {}

    CDialog& Dialog() { return m_dialog; }
    CWnd& Item(int id);
    template <class T> T& Item(int id) { return static_cast<T&>(Item(id)); }
    std::string Text(int id) { return Item(id).GetWindowText(); }

    void Click(int id);                        // buttons, check boxes, radio buttons
    void Type(int id, std::string_view text);  // replaces an edit's text
    void Key(int key, uint8_t modifiers = kModNone);
    void Scroll(int id, int code, int position = 0);  // scroll bar or trackbar
    void Slide(int id, int position);          // drags a trackbar's thumb there
    void Select(int id, int index);            // drop-down list entry
    void ClickRow(int id, int row);            // list view
    void DoubleClickRow(int id, int row);
    void Menu(int commandId);
    void MouseDown(CPoint client);             // left button, dialog client coordinates
    void MouseMove(CPoint client);
    void MouseUp(CPoint client);
    void Close();                              // the title bar's close box
    void Repaint();                            // the dialog is uncovered
    void Resize(CSize client);                 // drags the border: the new client size

    // The open and save dialogs' standard part.
    void EnterFolder(std::string_view folder);
    void TypeFileName(std::string_view name);
    void SetReadOnly(bool readOnly);
    void Confirm();

private:
    CFileDialog& FileDialog();
    void Require();
    void Mouse(MessageKind kind, CPoint client);
    void Send(Message m);
    void After();

    CDialog& m_dialog;
};

class HeadlessUser final : public HeadlessOperator {
public:
    using Script = std::function<void(DialogDriver&)>;
    static constexpr int kAnyDialog = 0;

    HeadlessUser();
    ~HeadlessUser() override;
    HeadlessUser(const HeadlessUser&) = delete;
    HeadlessUser& operator=(const HeadlessUser&) = delete;

    // The next dialog to open must be `templateId` (or any); the script works it.
    void OnDialog(int templateId, Script script);
    // The next message box is answered so. Unanswered boxes get their Escape
    // answer (OK, Cancel, or No for Yes/No) and are marked unanswered.
    void AnswerMessageBox(int answer);

    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_boxes; }
    const std::vector<unsigned>& Beeps() const { return m_beeps; }
    const std::vector<int>& DialogsOpened() const { return m_opened; }
    size_t PendingScripts() const { return m_scripts.size(); }
    size_t PendingAnswers() const { return m_answers.size(); }

    // For the backend.
    void Work(CDialog& dialog) override;
    int Answer(std::string_view text, std::string_view caption, unsigned type) override;
    void Beep(unsigned type) override { m_beeps.push_back(type); }
    CPoint CursorPos() const override { return m_cursor; }
    // For the driver.
    void MoveCursor(CPoint screen) { m_cursor = screen; }
    unsigned ButtonsHeld() const { return m_buttons; }
    void SetButtonsHeld(unsigned buttons) { m_buttons = buttons; }

private:
    struct Expected { int templateId; Script script; };
    std::deque<Expected> m_scripts;
    std::deque<int> m_answers;
    std::vector<MessageBoxRecord> m_boxes;
    std::vector<unsigned> m_beeps;
    std::vector<int> m_opened;
    CPoint m_cursor{};
    unsigned m_buttons = 0;
    HeadlessOperator* m_previous;
    Backend* m_previousBackend;
};
