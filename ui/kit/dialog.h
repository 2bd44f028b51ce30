#pragma once
// Modal dialogs built from templates. A derived class overrides OnInitDialog,
// OnOK and OnCancel as needed and binds its handlers in a message map.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/dialog_template.h"
#include "ui/kit/menu.h"
#include "ui/kit/wnd.h"

class CEdit;

enum DialogResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class CDialog : public CWnd {
public:
    // A dialog of the module's resources, or of a template given directly.
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog, runs it until EndDialog and answers its result
    // (IDOK, IDCANCEL or what EndDialog was given). Nested runs are allowed.
    int DoModal();
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    bool IsRunning() const { return m_running; }
    bool Ended() const { return m_ended; }
    int Result() const { return m_result; }
    int TemplateId() const;
    const DialogTemplate* Template() const { return m_template; }
    CWnd* GetParentWindow() const { return m_parentWnd; }

    CWnd* GetDlgItem(int id) const override;
    void SetDlgItemText(int id, std::string_view text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Checks `id` and clears the other radio buttons from `first` to `last`.
    void CheckRadioButton(int first, int last, int id);

    void SetDefID(int id);
    int GetDefID() const { return m_defId; }
    void GotoDlgCtrl(CWnd* control);
    CWnd* FocusedControl() const { return m_focus; }

    CMenu* GetMenu() { return m_menu.get(); }

    bool OnMessage(Message& m) override;

    // For the kit and its backends.
    const std::vector<std::unique_ptr<CWnd>>& Controls() const { return m_controls; }
    CSize ClientSize() const { return m_clientSize; }
    // The template's size: a resizable dialog is never smaller.
    CSize MinClientSize() const;
    // Resizes a resizable dialog (as the user drags its border) to `size`,
    // at least its template's size; the controls follow the right and
    // bottom edges as their styles say and the dialog is repainted. A dialog
    // of fixed size keeps it.
    void SetClientSize(CSize size);
    void StartModal();                 // init, trace, shown, first paint request
    void PaintPending();               // erases and paints what was invalidated
    // A key pressed in the dialog. A text field with the focus keeps its
    // editing keys and Return; then come the accelerators, Escape, Return
    // and the dialog's KeyDown. False when the key is left to the focused
    // control (a native control then edits with it).
    bool PressKey(int key, unsigned modifiers);
    void ChooseMenuItem(int id);       // a menu command, when the item is enabled
    // A user's click on a button: check boxes toggle, a radio button takes the
    // check from the others of its group, the button gets the focus and the
    // dialog its command. Other kinds ignore clicks.
    void UserClick(CWnd& control);
    // The mouse at a point of the client area: first the cursor question,
    // then the mouse message itself.
    void UserMouse(MessageKind kind, CPoint client, unsigned buttons);
    // A user's scroll of a scroll bar or trackbar. A trackbar's thumb has
    // moved to `position` already, as a native one does; a scroll bar
    // reports `position` with the thumb codes only.
    void UserScroll(CWnd& bar, int code, int position);
    // A trackbar let go of the mouse after a drag or a click.
    void UserReleasedTrackbar(CWnd& trackbar);
    // The user chose entry `index` of a drop-down list.
    void UserSelect(CWnd& dropDown, int index);
    // A click on a list view's row, -1 for none (below the rows); a double
    // click follows a click.
    void UserClickRow(CWnd& list, int row);
    void UserDoubleClickRow(CWnd& list, int row);
    void SetFocusControl(CWnd* control);
    // The focus moved to `control` by the user's doing on a real window:
    // recorded only, the native control has it already.
    void FocusMoved(CWnd* control) { m_focus = control; }
    // The focused control when it is an edit the user may type in.
    CEdit* FocusedTextField() const;

protected:
    // The template the dialog is built from; file dialogs choose their own.
    virtual const DialogTemplate* LoadTemplate();
    // The menu bar of a template that names one.
    virtual const MenuTemplate* LoadMenuTemplate(int menuId);
    // How the dialog runs once created; file dialogs run differently.
    virtual int RunModalLoop();

private:
    friend class ModalScope;
    void CreateControls();
    void DestroyControls();

    int m_templateId;
    const DialogTemplate* m_template = nullptr;
    CWnd* m_parentWnd;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CMenu> m_menu;
    CSize m_clientSize;
    CWnd* m_focus = nullptr;
    int m_defId = IDOK;
    bool m_running = false;
    bool m_ended = false;
    int m_result = 0;
};
