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
    void PressKey(int key, unsigned modifiers);  // accelerators, Escape, Return, then KeyDown
    void ChooseMenuItem(int id);       // a menu command, when the item is enabled
    // A user's click on a button: check boxes toggle, a radio button takes the
    // check from the others of its group, the button gets the focus and the
    // dialog its command. Other kinds ignore clicks.
    void UserClick(CWnd& control);
    // The mouse at a point of the client area: first the cursor question,
    // then the mouse message itself.
    void UserMouse(MessageKind kind, CPoint client, unsigned buttons);
    void SetFocusControl(CWnd* control);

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
