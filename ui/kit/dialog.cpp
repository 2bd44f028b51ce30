/*
 * Runs modal dialogs built from templates. DoModal opens a ModalScope, which creates one control
 * per template row and pushes the dialog on a modal stack, then hands the loop to the active
 * backend. StartModal, PaintPending, PressKey and the User* methods turn input into Message values
 * routed through OnMessage, where IDOK, IDCANCEL and close requests reach EndDialog. m_controls
 * stays in template order, which SetClientSize and radio groups rely on. The scope's destructor
 * removes the dialog from the stack and destroys its controls, menu and surface, whether the loop
 * returns or throws.
 */
#include "ui/kit/dialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "hostapi/error.h"
#include "ui/kit/resource_lookup.h"
#include "ui/kit/app.h"
#include "ui/kit/backend.h"
#include "ui/kit/controls.h"
#include "ui/kit/dialog_units.h"
#include "ui/kit/trace.h"

namespace {

constexpr int kClosedDropDownHeight = 14;  // dialog units

// A control's place in a dialog of its template's size. A drop-down's
// template height is that of its opened list; closed it is one line high.
CRect TemplatePlace(const ControlTemplate& t) {
    const int cy = t.kind == ControlKind::DropDownList ? kClosedDropDownHeight : t.cy;
    return DialogUnitsToPixels(t.x, t.y, t.cx, cy);
}

// The place of a control of style `style` in a dialog `dx`, `dy` pixels
// larger than its template.
CRect FollowEdges(CRect r, uint32_t style, int dx, int dy) {
    // Following an edge moves the whole control, while growing moves only its right or bottom
    // edge. For example, in a dialog 40 pixels wider, a FollowRight control at 10..60 moves to
    // 50..100, and a GrowRight one becomes 10..100.
    if (style & kStyleFollowRight) r.OffsetRect(dx, 0);
    if (style & kStyleFollowBottom) r.OffsetRect(0, dy);
    if (style & kStyleGrowRight) r.right += dx;
    if (style & kStyleGrowDown) r.bottom += dy;
    return r;
}

// The last entry is the innermost running dialog, which GetActiveWindow answers.
std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

}  // namespace

CWnd* GetActiveWindow() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

// Creates the dialog's windows for one modal run and takes them down again,
// also when a handler throws.
class ModalScope {
public:
    // Controls are made before the dialog joins the stack, so a missing template throws before
    // there is anything to remove.
    explicit ModalScope(CDialog& dialog) : m_dialog(dialog) {
        dialog.CreateControls();
        ModalStack().push_back(&dialog);
    }
    ~ModalScope() {
        // Removes by value rather than popping, so the dialog leaves the stack even when another
        // dialog sits above it.
        std::erase(ModalStack(), &m_dialog);
        TraceDialogClosed(m_dialog, m_dialog.m_result);
        m_dialog.DestroyControls();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    CDialog& m_dialog;
};

CDialog::CDialog(int templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {
    // A dialog's m_dialog link points at itself.
    m_dialog = this;
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_templateId(dialogTemplate.id), m_template(&dialogTemplate), m_parentWnd(parent) {
    m_dialog = this;
}

CDialog::~CDialog() = default;

// Answers the template's own id once a template is given or loaded, and the requested id
// otherwise.
int CDialog::TemplateId() const { return m_template ? m_template->id : m_templateId; }

int CDialog::DoModal() {
    // Rejects nested DoModal on the same object. m_running is set in StartModal and cleared in
    // DestroyControls.
    if (m_running) throw Error("DoModal: the dialog is already running.");
    ModalScope scope(*this);
    return RunModalLoop();
}

const DialogTemplate* CDialog::LoadTemplate() { return FindDialogTemplate(m_templateId); }

const MenuTemplate* CDialog::LoadMenuTemplate(int menuId) { return FindMenu(menuId); }

int CDialog::RunModalLoop() { return ActiveBackend().RunModal(*this); }

void CDialog::CreateControls() {
    // A template given to the constructor is used as is. Otherwise it is looked up on the first
    // run and kept for later runs.
    if (!m_template) m_template = LoadTemplate();
    if (!m_template) throw Error::Format("DoModal: no dialog template %d.", m_templateId);
    // Each run resets caption, size, end state, result, paint flags and default button, so one
    // dialog object can be run again.
    m_text = m_template->caption ? m_template->caption : "";
    m_clientSize = MinClientSize();
    m_shown = true;
    m_ended = false;
    m_result = 0;
    m_needsPaint = m_needsErase = false;
    // IDOK is the default id unless a DefPushButton appears, and only the first one counts.
    m_defId = IDOK;
    bool defaultSeen = false;
    for (const ControlTemplate& t : m_template->controls) {
        std::unique_ptr<CWnd> control = MakeControl(t.kind);
        control->Create(this, t, TemplatePlace(t));
        if (t.kind == ControlKind::DropDownList) {
            // A drop-down's caption lists its entries, one per line.
            auto* combo = static_cast<CComboBox*>(control.get());
            std::string_view entries = t.caption ? t.caption : "";
            combo->SetWindowText("");
            // "Red\nGreen" adds "Red" and "Green". A trailing newline adds no empty entry, and an
            // empty caption adds none.
            while (!entries.empty()) {
                const size_t end = entries.find('\n');
                combo->AddString(entries.substr(0, end));
                entries = end == std::string_view::npos ? std::string_view{} : entries.substr(end + 1);
            }
        }
        if (t.kind == ControlKind::DefPushButton && !defaultSeen) {
            m_defId = t.id;
            defaultSeen = true;
        }
        m_controls.push_back(std::move(control));
    }
    // Parents are set in a second pass because the control a parentGroup names may come later in
    // the template.
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (const int group = m_template->controls[i].parentGroup)
            m_controls[i]->SetParent(GetDlgItem(group));
    // A menu id with no matching menu leaves the dialog without a menu.
    if (m_template->menuId)
        if (const MenuTemplate* menu = LoadMenuTemplate(m_template->menuId))
            m_menu = std::make_unique<CMenu>(*menu);
    // Focus starts on the first tab-stop control in template order that is enabled and visible. If
    // there is none, nothing has focus.
    m_focus = nullptr;
    for (const auto& control : m_controls)
        if ((control->Style() & kStyleTabStop) && control->IsWindowEnabled() && control->IsWindowVisible()) {
            m_focus = control.get();
            break;
        }
}

CSize CDialog::MinClientSize() const {
    // Before a template is known, the current size counts as the minimum.
    if (!m_template) return m_clientSize;
    return {DialogUnitsToPixelsX(m_template->cx), DialogUnitsToPixelsY(m_template->cy)};
}

void CDialog::SetClientSize(CSize size) {
    // Non-resizable dialogs keep their size. Smaller requests are raised to the template size:
    // 300x200 on a 320x240 template gives 320x240, and an unchanged size does nothing.
    if (!m_template || !m_template->resizable) return;
    const CSize least = MinClientSize();
    size = {std::max(size.cx, least.cx), std::max(size.cy, least.cy)};
    if (size == m_clientSize) return;
    m_clientSize = size;
    // Offsets are measured from the template size, not the previous size, so each place is rebuilt
    // from its template and repeated resizes do not drift.
    const int dx = size.cx - least.cx, dy = size.cy - least.cy;
    // The controls were made one per template row, in its order.
    for (size_t i = 0; i < m_controls.size() && i < m_template->controls.size(); ++i) {
        const ControlTemplate& t = m_template->controls[i];
        CWnd& control = *m_controls[i];
        const CRect place = FollowEdges(TemplatePlace(t), t.style, dx, dy);
        // Only controls whose place actually changed are notified and repainted.
        if (place == control.PlaceInDialog()) continue;
        control.SetPlaceInDialog(place);
        control.Changed(Aspect::Place);
        control.Invalidate(true);
    }
    Changed(Aspect::Place);
    Invalidate(true);
}

void CDialog::DestroyControls() {
    // Clearing m_running first means a later EndDialog only records its result and does not reach
    // the backend.
    m_running = false;
    m_focus = nullptr;
    m_controls.clear();
    m_menu.reset();
    m_surface.reset();
    m_peer = nullptr;
}

void CDialog::StartModal() {
    // m_running is set before OnInitDialog, so ending there reaches the backend. A dialog ended
    // during init skips the trace, the shown message and the first paint.
    m_running = true;
    OnInitDialog();
    if (m_ended) return;
    TraceDialogOpened(*this);
    Message shown{WindowShown};
    shown.show = true;
    OnMessage(shown);
    Invalidate(false);
}

bool CDialog::OnInitDialog() { return true; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    // Outside a run, only the result and the ended flag are recorded, and the next CreateControls
    // resets both.
    if (m_running) ActiveBackend().DialogEnded(*this);
}

CWnd* CDialog::GetDlgItem(int id) const {
    // Answers the first control, in template order, that has the id.
    for (const auto& control : m_controls)
        if (control->GetDlgCtrlID() == id) return control.get();
    return nullptr;
}

void CDialog::SetDlgItemText(int id, std::string_view text) {
    if (CWnd* control = GetDlgItem(id)) control->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(int id) const {
    const CWnd* control = GetDlgItem(id);
    return control ? control->GetWindowText() : std::string();
}

void CDialog::CheckDlgButton(int id, int check) {
    // Does nothing when the id names no control or a control that is not a CButton.
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) button->SetCheck(check);
}

int CDialog::IsDlgButtonChecked(int id) const {
    const auto* button = dynamic_cast<const CButton*>(GetDlgItem(id));
    // A missing or non-button id reads as unchecked.
    return button ? button->GetCheck() : BST_UNCHECKED;
}

void CDialog::CheckRadioButton(int first, int last, int id) {
    for (const auto& control : m_controls) {
        const int cid = control->GetDlgCtrlID();
        // Only radio buttons in first..last change. Other kinds with ids in that range are left
        // alone.
        if (cid >= first && cid <= last && control->Kind() == ControlKind::RadioButton)
            static_cast<CButton*>(control.get())->SetCheck(cid == id ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CDialog::SetDefID(int id) {
    // Both the old and the new default button are told, so each can redraw. An id with no control
    // still becomes the default.
    CWnd* previous = GetDlgItem(m_defId);
    m_defId = id;
    if (previous) previous->Changed(Aspect::DefaultButton);
    if (CWnd* button = GetDlgItem(id)) button->Changed(Aspect::DefaultButton);
}

void CDialog::GotoDlgCtrl(CWnd* control) { SetFocusControl(control); }

void CDialog::SetFocusControl(CWnd* control) {
    m_focus = control;
    if (control) control->Changed(Aspect::Focus);
}

bool CDialog::OnMessage(Message& m) {
    // IDOK and IDCANCEL go to the virtual OnOK and OnCancel first, so overrides see them even when
    // no button carries those ids.
    if (m.kind == Command && m.id == IDOK) {
        OnOK();
        return true;
    }
    if (m.kind == Command && m.id == IDCANCEL) {
        OnCancel();
        return true;
    }
    if (m.kind == CloseRequest) {
        // Closing a dialog is its Cancel command, handled wherever that is mapped.
        Message cancel{Command};
        cancel.id = IDCANCEL;
        return OnMessage(cancel);
    }
    return CWnd::OnMessage(m);
}

void CDialog::PaintPending() {
    // Outside a run nothing is painted. The dialog's own pending paint is sent before any control
    // paints.
    if (!m_running) return;
    if (m_needsPaint) {
        Message paint{Paint};
        OnMessage(paint);
        m_needsPaint = m_needsErase = false;
    }
    for (const auto& control : m_controls)
        if (control->NeedsPaint()) {
            control->BeginPaint();
            control->EndPaint();
        }
}

namespace {

// Keys a text field edits with: every key without Ctrl or Alt but Escape,
// Tab and Return (typing, arrows, Home, End, Delete, Backspace, with Shift
// to select), and with Ctrl the undo, clipboard, select-all and word keys.
bool TextFieldKey(int key, unsigned modifiers) {
    // For example, Shift+Left or a typed letter stays with the field, while Ctrl+S and any Alt
    // combination go to the dialog.
    if (modifiers & kModAlt) return false;
    if (!(modifiers & kModCtrl)) return key != kKeyEscape && key != kKeyTab && key != kKeyReturn;
    switch (key) {
        case 'Z': case 'Y': case 'X': case 'C': case 'V': case 'A':
        case kKeyLeft: case kKeyRight: case kKeyHome: case kKeyEnd: case kKeyDelete: case kKeyBack:
            return true;
        default: return false;
    }
}

}  // namespace

// A read-only, disabled or hidden field counts as no text field, so its keys go to the dialog.
CEdit* CDialog::FocusedTextField() const {
    auto* edit = dynamic_cast<CEdit*>(m_focus);
    if (!edit || edit->IsReadOnly() || !edit->IsWindowEnabled() || !edit->IsWindowVisible()) return nullptr;
    return edit;
}

bool CDialog::PressKey(int key, unsigned modifiers) {
    if (const CEdit* field = FocusedTextField()) {
        // Keys the field edits with are not handled here, and false tells the caller the dialog
        // took no action.
        if (TextFieldKey(key, modifiers)) return false;
        // Return ends no window from a text field: a multi-line one takes
        // it as a new line; of a one-line field the dialog hears as EditEnter
        // (a typed value to act on) and the default button does not.
        if (key == kKeyReturn && modifiers == kModNone) {
            if (field->Style() & kStyleMultiLine) return false;
            Message enter{EditEnter};
            enter.id = field->GetDlgCtrlID();
            OnMessage(enter);
            return true;
        }
    }
    Message down{KeyDown};
    down.code = key;
    down.pos = 1;
    down.flags = modifiers;
    // The application may take the key first, and a true answer ends the handling.
    if (CWinApp* app = AfxGetApp(); app && app->PreTranslateMessage(down)) return true;
    if (modifiers == kModNone && (key == kKeyEscape || key == kKeyReturn)) {
        // Escape is the Cancel command even without a Cancel button; Return
        // presses the default button unless it is disabled.
        Message command{Command};
        command.id = key == kKeyEscape ? IDCANCEL : m_defId;
        const CWnd* button = GetDlgItem(command.id);
        // Return is swallowed while the default button is disabled. A default id with no control
        // still sends its command.
        if (key == kKeyReturn && button && !button->IsWindowEnabled()) return true;
        OnMessage(command);
        return true;
    }
    // Any other key reaches OnMessage as KeyDown, and its answer is returned.
    return OnMessage(down);
}

void CDialog::ChooseMenuItem(int id) {
    // A disabled item, or a dialog without a menu, sends no command.
    if (!m_menu || !m_menu->IsItemEnabled(id)) return;
    Message command{Command};
    command.id = id;
    OnMessage(command);
}

// A radio button's group: the run of controls from the one that starts the
// group up to the next that starts one.
void CDialog::UserClick(CWnd& control) {
    // Check boxes toggle, radio buttons check themselves and clear the rest of their group, and
    // push buttons change nothing. These kinds then take focus and send a Command with their id,
    // while other kinds are ignored entirely.
    switch (control.Kind()) {
        case ControlKind::CheckBox:
        case ControlKind::PushLikeCheckBox: {
            auto& box = static_cast<CButton&>(control);
            box.SetCheck(box.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        }
        case ControlKind::RadioButton: {
            size_t index = 0;
            while (m_controls[index].get() != &control) ++index;
            size_t first = index;
            while (first > 0 && !(m_controls[first]->Style() & kStyleGroup)) --first;
            size_t last = index + 1;
            while (last < m_controls.size() && !(m_controls[last]->Style() & kStyleGroup)) ++last;
            for (size_t i = first; i < last; ++i)
                if (m_controls[i]->Kind() == ControlKind::RadioButton)
                    static_cast<CButton*>(m_controls[i].get())
                        ->SetCheck(i == index ? BST_CHECKED : BST_UNCHECKED);
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::IconButton: break;
        default: return;
    }
    SetFocusControl(&control);
    Message command{Command};
    command.id = control.GetDlgCtrlID();
    OnMessage(command);
}

void CDialog::UserMouse(MessageKind kind, CPoint client, unsigned buttons) {
    CRect area;
    GetClientRect(&area);
    // Inside the client area, a CursorQuery goes first, naming the first visible control under the
    // point in template order, or the dialog itself. Its pos carries the mouse message kind.
    if (area.PtInRect(client)) {
        CWnd* under = this;
        for (const auto& control : m_controls)
            if (control->IsWindowVisible() && control->PlaceInDialog().PtInRect(client)) {
                under = control.get();
                break;
            }
        Message cursor{CursorQuery};
        cursor.wnd = under;
        cursor.code = HTCLIENT;
        cursor.pos = kind;
        OnMessage(cursor);
    }
    // The mouse message itself is sent even when the point lies outside the client area.
    Message m{kind};
    m.point = client;
    m.flags = buttons;
    OnMessage(m);
}

void CDialog::UserScroll(CWnd& bar, int code, int position) {
    Message m{bar.Kind() == ControlKind::VScrollBar ? VScroll : HScroll};
    m.id = bar.GetDlgCtrlID();
    m.code = code;
    m.pos = position;
    m.wnd = &bar;
    // A trackbar stores the position first, and the message carries the position the slider kept,
    // always as HScroll. Scroll bars pass the position through, and other kinds send nothing.
    if (bar.Kind() == ControlKind::Trackbar) {
        auto& slider = static_cast<CSliderCtrl&>(bar);
        slider.SetPos(position);
        m.pos = slider.GetPos();
    } else if (bar.Kind() != ControlKind::HScrollBar && bar.Kind() != ControlKind::VScrollBar) {
        return;
    }
    OnMessage(m);
}

void CDialog::UserReleasedTrackbar(CWnd& trackbar) {
    if (trackbar.Kind() != ControlKind::Trackbar) return;
    Message released{ReleasedCapture};
    released.id = trackbar.GetDlgCtrlID();
    OnMessage(released);
}

void CDialog::UserSelect(CWnd& dropDown, int index) {
    if (dropDown.Kind() != ControlKind::DropDownList) return;
    // The selection is set before SelChange, so handlers read the new one.
    static_cast<CComboBox&>(dropDown).SetCurSel(index);
    Message m{SelChange};
    m.id = dropDown.GetDlgCtrlID();
    OnMessage(m);
}

void CDialog::UserClickRow(CWnd& list, int row) {
    if (list.Kind() != ControlKind::ListViewReport) return;
    auto& rows = static_cast<CListCtrl&>(list);
    SetFocusControl(&list);
    // A row outside the list sends item -1 and selects nothing, but the list still takes focus.
    const int hit = row >= 0 && row < rows.GetItemCount() ? row : -1;
    if (hit >= 0) rows.SetItemState(hit, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Message m{ListClick};
    m.id = list.GetDlgCtrlID();
    m.item = hit;
    OnMessage(m);
}

void CDialog::UserDoubleClickRow(CWnd& list, int row) {
    if (list.Kind() != ControlKind::ListViewReport) return;
    const int count = static_cast<CListCtrl&>(list).GetItemCount();
    Message m{ListDblClick};
    m.id = list.GetDlgCtrlID();
    // A double click only reports the row; nothing is selected or focused.
    m.item = row >= 0 && row < count ? row : -1;
    OnMessage(m);
}
