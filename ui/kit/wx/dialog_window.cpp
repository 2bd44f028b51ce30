/*
 * Mirrors a kit dialog model and its controls as wxWidgets windows and runs it as a modal window.
 * DialogWindow builds a top-level frame (when the dialog has a menu) or a wxDialog, then a panel
 * with one native control per model control, and pairs each with a Peer through which the model
 * pushes changes back via Sync. Native events go the other way: most bound handlers call the
 * dialog through Handle, which repaints pending pixels afterwards and stores any exception so the
 * modal loop ends and RunModal rethrows it. While Sync writes to a native, m_syncing is set, and
 * handlers that check it drop the events this raises instead of feeding them back to the model.
 * Open windows form a stack, newest last, which the constructor uses to pick a parent and For uses
 * to find a dialog's window.
 */
#include "ui/kit/wx/dialog_window.h"
#include "ui/kit/wx/host_parent.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <map>
#include <string>

#include "ui/kit/app.h"
#include "ui/kit/controls.h"
#include "ui/kit/dialog.h"
#include "ui/kit/images.h"
#include "ui/kit/pixel_surface.h"
#include "ui/kit/wx/gtk_style.h"
#include "ui/kit/wx/scroll_bar_steps.h"

namespace {

// A function-local static, so the stack exists before the first window is built. Build pushes onto
// it and the destructor erases from it.
std::vector<DialogWindow*>& OpenWindows() {
    static std::vector<DialogWindow*> windows;
    return windows;
}

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// Native multi-line controls break lines at '\n' alone.
wxString EditText(const std::string& text) {
    // Each '\r' directly followed by '\n' is dropped, so "a\r\nb" becomes "a\nb". A lone '\r' is
    // kept.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return FromUtf8(out);
}

wxColour ToWx(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

// ImageToArgb packs each pixel with alpha in the top byte, then red, green and blue. For example,
// 0x80FF0000 becomes red 255, green 0, blue 0, alpha 128.
wxBitmap ToBitmap(const ImageResource& image) {
    const std::vector<uint32_t> argb = ImageToArgb(image);
    wxImage picture(image.width, image.height);
    // Without an alpha channel set up first, the SetAlpha calls below would have nowhere to write.
    picture.InitAlpha();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Rows are laid out one after another, so the index is y * width + x. It is computed
            // in size_t before multiplying.
            const uint32_t p = argb[static_cast<size_t>(y) * image.width + x];
            picture.SetRGB(x, y, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
            picture.SetAlpha(x, y, p >> 24 & 0xFF);
        }
    return wxBitmap(picture);
}

// A drawing area: shows the control's pixels inside its frame.
class Canvas : public wxWindow {
public:
    // m_model points at the control whose surface and border are drawn. It is not owned, and
    // Detach clears it when the control's peer goes away.
    Canvas(wxWindow* parent, CWnd& model, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, wxID_ANY, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
          m_model(&model) {
        // The paint handler fills the whole client area itself before drawing anything else, so no
        // separate background erase is asked for.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &Canvas::OnPaint, this);
    }
    void Detach() { m_model = nullptr; }

private:
    // Draws in three layers: the button-face fill, then the model's surface offset by its border
    // width, then the border itself. Once the model is detached, only the fill is drawn.
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ToWx(kButtonFaceColor)));
        dc.DrawRectangle(0, 0, size.x, size.y);
        if (!m_model) return;
        const int b = m_model->BorderWidth();
        if (m_model->HasSurface()) {
            const PixelSurface& s = m_model->Surface();
            // The image is left uncleared because the loop below writes all three bytes of every
            // pixel. Only the low 24 bits of each surface pixel are used, so alpha is ignored.
            wxImage image(s.Width(), s.Height(), false);
            unsigned char* rgb = image.GetData();
            for (int y = 0; y < s.Height(); ++y) {
                const uint32_t* row = s.Row(y);
                for (int x = 0; x < s.Width(); ++x, rgb += 3) {
                    rgb[0] = row[x] >> 16 & 0xFF;
                    rgb[1] = row[x] >> 8 & 0xFF;
                    rgb[2] = row[x] & 0xFF;
                }
            }
            // A surface with zero width or height is skipped rather than turned into an empty
            // bitmap.
            if (s.Width() > 0 && s.Height() > 0) dc.DrawBitmap(wxBitmap(image), b, b);
        }
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // A border width of 1 gets a black one-pixel frame and 2 gets a two-pixel sunken edge. Any
        // other width draws no border over the surface.
        if (b == 1) {
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawRectangle(0, 0, size.x, size.y);
        } else if (b == 2) {
            // A sunken edge: dark above and left, light below and right.
            const wxPen dark(wxColour(160, 160, 160)), darker(wxColour(105, 105, 105));
            const wxPen light(*wxWHITE), lighter(wxColour(227, 227, 227));
            dc.SetPen(dark);
            dc.DrawLine(0, 0, size.x - 1, 0);
            dc.DrawLine(0, 0, 0, size.y - 1);
            dc.SetPen(darker);
            dc.DrawLine(1, 1, size.x - 2, 1);
            dc.DrawLine(1, 1, 1, size.y - 2);
            dc.SetPen(light);
            dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
            dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
            dc.SetPen(lighter);
            dc.DrawLine(1, size.y - 2, size.x - 1, size.y - 2);
            dc.DrawLine(size.x - 2, 1, size.x - 2, size.y - 1);
        }
    }

    // Not owned. It is null after Detach.
    CWnd* m_model;
};

struct ScrollEventRow {
    const wxEventTypeTag<wxScrollEvent>* type;
    int code;
};

// BindScroll binds every row to the same handler with the row's code. A thumb release reports
// SB_THUMBPOSITION, and a finished change reports SB_ENDSCROLL.
const ScrollEventRow kScrollEvents[] = {
    {&wxEVT_SCROLL_LINEUP, SB_LINEUP},       {&wxEVT_SCROLL_LINEDOWN, SB_LINEDOWN},
    {&wxEVT_SCROLL_PAGEUP, SB_PAGEUP},       {&wxEVT_SCROLL_PAGEDOWN, SB_PAGEDOWN},
    {&wxEVT_SCROLL_THUMBTRACK, SB_THUMBTRACK}, {&wxEVT_SCROLL_THUMBRELEASE, SB_THUMBPOSITION},
    {&wxEVT_SCROLL_TOP, SB_TOP},             {&wxEVT_SCROLL_BOTTOM, SB_BOTTOM},
    {&wxEVT_SCROLL_CHANGED, SB_ENDSCROLL},
};

struct KeyRow {
    int wxKey;
    int key;
};

// Return and the numpad Enter both map to kKeyReturn.
const KeyRow kKeys[] = {
    {WXK_BACK, kKeyBack},     {WXK_TAB, kKeyTab},       {WXK_RETURN, kKeyReturn},
    {WXK_NUMPAD_ENTER, kKeyReturn}, {WXK_ESCAPE, kKeyEscape}, {WXK_SPACE, kKeySpace},
    {WXK_PAGEUP, kKeyPageUp}, {WXK_PAGEDOWN, kKeyPageDown}, {WXK_END, kKeyEnd},
    {WXK_HOME, kKeyHome},     {WXK_LEFT, kKeyLeft},     {WXK_UP, kKeyUp},
    {WXK_RIGHT, kKeyRight},   {WXK_DOWN, kKeyDown},     {WXK_DELETE, kKeyDelete},
};

// Named keys come from the table first. Then lower-case letters fold to upper case, for example
// 'q' (113) becomes 'Q' (81), and upper-case letters and digits pass through. Every other key
// gives 0, which HandleKey leaves to the native control.
int KitKey(int wxKey) {
    for (const KeyRow& row : kKeys)
        if (row.wxKey == wxKey) return row.key;
    if (wxKey >= 'a' && wxKey <= 'z') return wxKey - 'a' + 'A';
    if ((wxKey >= 'A' && wxKey <= 'Z') || (wxKey >= '0' && wxKey <= '9')) return wxKey;
    return 0;
}

// A native check or radio button smaller than its label warns at every
// layout; it keeps its place and grows to fit, centred on its row.
void FitLabel(wxWindow* native, const wxPoint& pos, const wxSize& size) {
    const wxSize best = native->GetBestSize();
    if (best.x <= size.x && best.y <= size.y) return;
    // For example, a 60x13 slot with a best size of 70x17 becomes 70x17, moved up by (13 - 17) / 2
    // = -2 so it stays centred on its row. A control that already fits is left untouched.
    const int height = std::max(best.y, size.y);
    native->SetSize(pos.x, pos.y + (size.y - height) / 2, std::max(best.x, size.x), height);
}

// The menu item's text without its shortcut: the shortcut shown comes from
// the accelerator table the kit translates keys by.
wxString MenuLabel(const char* caption) {
    // A null caption gives an empty label.
    std::string text = caption ? caption : "";
    const size_t tab = text.find('\t');
    // "&Open\tCtrl+O" becomes "&Open".
    if (tab != std::string::npos) text.erase(tab);
    return FromUtf8(text);
}

// Keeps `open` at the number of popups (menus, drop-down lists) of `source`
// open now.
template <class Event>
void CountPopups(wxEvtHandler* source, const wxEventTypeTag<Event>& opened,
                 const wxEventTypeTag<Event>& closed, int& open) {
    // open is captured by reference, so the counter must outlive every binding made on source.
    // Skip lets other handlers and the default handling still see the event.
    source->Bind(opened, [&open](Event& e) {
        ++open;
        e.Skip();
    });
    source->Bind(closed, [&open](Event& e) {
        // Clamped at zero, so a close without a matching open never drives the count negative.
        open = std::max(open - 1, 0);
        e.Skip();
    });
}

}  // namespace

// The model's link to its native: Update forwards each changed aspect to the owner's Sync. It owns
// neither the model nor the native.
class DialogWindow::Peer : public WindowPeer {
public:
    Peer(DialogWindow& owner, CWnd& model, wxWindow* native)
        : m_owner(owner), m_model(model), m_native(native) {}
    ~Peer() override {
        // The model's peer is cleared only if it still points here, so a peer installed later for
        // the same model is left alone.
        if (m_model.Peer() == this) m_model.SetPeer(nullptr);
        // The canvas can be painted after this peer is gone, so it drops its model pointer first.
        if (auto* canvas = dynamic_cast<Canvas*>(m_native)) canvas->Detach();
    }
    void Update(CWnd& wnd, Aspect what) override { m_owner.Sync(wnd, m_native, what); }
    wxWindow* Native() const { return m_native; }
    CWnd& Model() const { return m_model; }

private:
    DialogWindow& m_owner;
    CWnd& m_model;
    wxWindow* m_native;
};

// The parent is the newest open window that has a top-level window. Windows built into another
// parent have no m_top and are skipped.
DialogWindow::DialogWindow(CDialog& dialog) : m_dialog(dialog) {
    wxWindow* parent = nullptr;
    for (auto it = OpenWindows().rbegin(); it != OpenWindows().rend(); ++it)
        if ((*it)->m_top) {
            parent = (*it)->m_top;
            break;
        }
    const wxString title = FromUtf8(dialog.GetWindowText());
    const CSize client = dialog.ClientSize();
    // Without a template, the window is never resizable.
    const bool resizable = dialog.Template() && dialog.Template()->resizable;
    if (CMenu* menu = dialog.GetMenu()) {
        auto* frame = new wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                                  resizable ? wxDEFAULT_FRAME_STYLE
                                            : wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX));
        // Command ids above wxWidgets' range travel under ids of its own.
        auto* bar = new wxMenuBar;
        // With no app there is no accelerator table, and no shortcuts are shown.
        const HACCEL accelerators = AfxGetApp() ? AfxGetApp()->Accelerators() : nullptr;
        // Shared because both the menu's onChange and the wxEVT_MENU handler read the map, and it
        // must live as long as either of them.
        auto ids = std::make_shared<std::map<int, int>>();  // wx id -> command
        // Ids are handed out in order across all popups, and separators take none. For example,
        // with one separator between the first two items, they get wxID_HIGHEST + 1 and + 2.
        int nextId = wxID_HIGHEST + 1;
        for (const MenuPopup& popup : menu->Template().popups) {
            auto* items = new wxMenu;
            for (const MenuItemTemplate& item : popup.items) {
                if (item.flags & kMenuSeparator) {
                    items->AppendSeparator();
                    continue;
                }
                const int wxId = nextId++;
                (*ids)[wxId] = item.id;
                wxMenuItem* shown = items->Append(wxId, MenuLabel(item.caption));
                // A shortcut is shown only when the accelerator table has an entry for this
                // command.
                if (const AcceleratorEntry* key = FindAccelerator(accelerators, item.id))
                    ShowMenuShortcut(shown->GetMenuItem(), key->key, key->modifiers);
            }
            bar->Append(items, MenuLabel(popup.caption));
        }
        frame->SetMenuBar(bar);
        // Every entry is scanned because one command can appear under several wx ids, and each of
        // its items is updated. The label is set only when it differs from the current one.
        menu->onChange = [bar, menu, ids](int id) {
            for (const auto& [wxId, command] : *ids)
                if (command == id) {
                    bar->Enable(wxId, menu->IsItemEnabled(id));
                    const wxString label = MenuLabel(menu->GetMenuString(id).c_str());
                    if (bar->GetLabel(wxId) != label) bar->SetLabel(wxId, label);
                }
        };
        // Counted so that HandleKey leaves keys to a menu while it is open.
        CountPopups(frame, wxEVT_MENU_OPEN, wxEVT_MENU_CLOSE, m_popupsOpen);
        // Ids not in the map are ignored.
        frame->Bind(wxEVT_MENU, [this, ids](wxCommandEvent& e) {
            const auto it = ids->find(e.GetId());
            if (it != ids->end()) Handle([&] { m_dialog.ChooseMenuItem(it->second); });
        });
        m_top = frame;
    } else {
        m_top = new wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                             resizable ? wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER : wxDEFAULT_DIALOG_STYLE);
    }
    // The client size comes from the dialog model, and the window is sized around it.
    m_top->SetClientSize(client.cx, client.cy);
    if (resizable) {
        // The initial layout is the smallest size allowed, so the user cannot shrink the window
        // below it.
        m_top->SetMinClientSize(wxSize(client.cx, client.cy));
        // The panel follows the new client size, and the dialog model is then told about it.
        // Before Build has made the panel, only the default handling runs.
        m_top->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            e.Skip();
            if (!m_panel) return;
            const wxSize size = m_top->GetClientSize();
            m_panel->SetSize(size);
            Handle([&] { m_dialog.SetClientSize({size.x, size.y}); });
        });
    }
    m_top->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // The close is vetoed where possible, so wx never destroys the window by itself. The
        // dialog decides what happens through its CloseRequest message, and the window is
        // destroyed in the destructor.
        if (e.CanVeto()) e.Veto();
        Handle([&] {
            Message close{CloseRequest};
            m_dialog.OnMessage(close);
        });
    });
    m_top->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // Keys the dialog does not use go on to the focused native control.
        if (!HandleKey(e)) e.Skip();
    });
    Build(m_top);
    // After Build, each item's onChange runs once so the initial enabled states and labels match
    // the model.
    if (CMenu* menu = dialog.GetMenu())
        for (const MenuPopup& popup : menu->Template().popups)
            for (const MenuItemTemplate& item : popup.items)
                if (!(item.flags & kMenuSeparator)) menu->onChange(item.id);
    m_top->Centre(wxBOTH);
    // The first window of a run stays above the host's window.
    if (!parent) KeepAboveHostWindow(m_top);
}

// Puts the panel and controls into an existing parent with no top-level window of their own.
// RunModal needs m_top, so it cannot be used on such a window.
DialogWindow::DialogWindow(CDialog& dialog, wxWindow* parent) : m_dialog(dialog) { Build(parent); }

// The order matters. onChange captures the menu bar, so it is cleared before the frame goes. Peers
// are dropped while their natives still exist, so canvases detach and models lose their peers
// first.
DialogWindow::~DialogWindow() {
    std::erase(OpenWindows(), this);
    if (CMenu* menu = m_dialog.GetMenu()) menu->onChange = nullptr;
    m_peers.clear();
    if (m_top) {
        // Destroy on a top-level window only schedules deletion, so Hide takes it off screen at
        // once.
        m_top->Hide();
        m_top->Destroy();
    }
}

// A null dialog gives the newest open window. Otherwise it gives the newest window built for that
// dialog, or nullptr if there is none.
DialogWindow* DialogWindow::For(const CDialog* dialog) {
    for (auto it = OpenWindows().rbegin(); it != OpenWindows().rend(); ++it)
        if (!dialog || &(*it)->m_dialog == dialog) return *it;
    return nullptr;
}

wxWindow* DialogWindow::Panel() const { return m_panel; }

void DialogWindow::Build(wxWindow* parent) {
    // Pushed before the controls exist, so For finds this window while its controls are being
    // built and synced.
    OpenWindows().push_back(this);
    const CSize client = m_dialog.ClientSize();
    m_panel = new wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(client.cx, client.cy));
    m_panel->SetMinSize(wxSize(client.cx, client.cy));
    m_panel->SetFont(wxFont(wxFontInfo(8).FaceName("DejaVu Sans")));
    m_panel->SetBackgroundColour(ToWx(kButtonFaceColor));
    // The panel's own coordinates are the dialog's client coordinates, so no offset is added.
    BindMouse(m_panel, {0, 0});
    // The dialog's own peer comes first. Sync recognises it by its model and handles only the
    // title and the client size for it.
    m_peers.push_back(std::make_unique<Peer>(*this, m_dialog, m_panel));
    m_dialog.SetPeer(m_peers.back().get());
    for (const auto& control : m_dialog.Controls()) {
        wxWindow* native = CreateNative(*control);
        // The kit follows the native focus, so that keys reach the control
        // the user sees focused.
        native->Bind(wxEVT_SET_FOCUS, [this, &c = *control](wxFocusEvent& e) {
            e.Skip();
            if (!m_syncing) m_dialog.FocusMoved(&c);
        });
        m_peers.push_back(std::make_unique<Peer>(*this, *control, native));
        control->SetPeer(m_peers.back().get());
    }
    // Pushes every model state into the natives just created.
    SyncAll();
}

wxWindow* DialogWindow::CreateNative(CWnd& c) {
    // Dialog placement is used directly as the position on the panel.
    const CRect r = c.PlaceInDialog();
    const wxPoint pos(r.left, r.top);
    const wxSize size(r.Width(), r.Height());
    const wxString label = FromUtf8(c.GetWindowText());
    auto click = [this, &c](wxCommandEvent&) { Handle([&] { m_dialog.UserClick(c); }); };
    switch (c.Kind()) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::IconButton: {
            // Icon buttons get no text. Their bitmap arrives later through Aspect::Icon.
            auto* button = new wxButton(m_panel, wxID_ANY,
                                        c.Kind() == ControlKind::IconButton ? wxString() : label,
                                        pos, size, wxBU_EXACTFIT);
            button->Bind(wxEVT_BUTTON, click);
            return button;
        }
        case ControlKind::CheckBox: {
            auto* box = new wxCheckBox(m_panel, wxID_ANY, label, pos, size);
            FitLabel(box, pos, size);
            box->Bind(wxEVT_CHECKBOX, click);
            return box;
        }
        case ControlKind::PushLikeCheckBox: {
            auto* toggle = new wxToggleButton(m_panel, wxID_ANY, label, pos, size, wxBU_EXACTFIT);
            toggle->Bind(wxEVT_TOGGLEBUTTON, click);
            return toggle;
        }
        case ControlKind::RadioButton: {
            // Groups are the kit's. Each native radio button is a group with a
            // hidden partner, which takes the check when the kit clears it.
            auto* radio = new wxRadioButton(m_panel, wxID_ANY, label, pos, size, wxRB_GROUP);
            // Created right after the visible button and without wxRB_GROUP, so it joins that
            // button's group. Checking it unchecks the visible one.
            auto* partner = new wxRadioButton(m_panel, wxID_ANY, wxString(), pos);
            partner->Hide();
            // Sync looks up the partner here for Check and Place, so every radio native must have
            // an entry.
            m_radioPartners[radio] = partner;
            FitLabel(radio, pos, size);
            radio->Bind(wxEVT_RADIOBUTTON, click);
            return radio;
        }
        case ControlKind::GroupBox: return new wxStaticBox(m_panel, wxID_ANY, label, pos, size);
        case ControlKind::StaticLeft:
        case ControlKind::StaticRight:
        case ControlKind::StaticCenter: {
            const long align = c.Kind() == ControlKind::StaticRight    ? wxALIGN_RIGHT
                               : c.Kind() == ControlKind::StaticCenter ? wxALIGN_CENTRE_HORIZONTAL
                                                                       : wxALIGN_LEFT;
            // wxST_NO_AUTORESIZE keeps the size from the template when the text changes.
            return new wxStaticText(m_panel, wxID_ANY, label, pos, size, align | wxST_NO_AUTORESIZE);
        }
        case ControlKind::StaticFrame:
        case ControlKind::SunkenStatic: {
            auto* canvas = new Canvas(m_panel, c, pos, size);
            // Mouse positions inside the canvas are shifted by its place in the dialog. For
            // example, a click at (5,3) in a canvas at (20,40) reaches the dialog as (25,43).
            BindMouse(canvas, {r.left, r.top});
            return canvas;
        }
        case ControlKind::Edit: {
            long style = 0;
            if (c.Style() & kStyleReadOnly) style |= wxTE_READONLY;
            const bool table = (c.Style() & kStyleFixedFont) != 0;
            // A multi-line edit with a fixed-width font does not wrap, so its columns stay
            // aligned. Every other multi-line edit wraps at words.
            if (c.Style() & kStyleMultiLine) style |= wxTE_MULTILINE | (table ? wxTE_DONTWRAP : wxTE_WORDWRAP);
            auto* edit = new wxTextCtrl(m_panel, wxID_ANY, EditText(c.GetWindowText()), pos, size, style);
            if (table) edit->SetFont(wxFontInfo(edit->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
            if (style & wxTE_MULTILINE) ScrollLongText(edit->GetHandle());
            // The model's text is replaced on every change the user makes. The control is captured
            // by reference and must outlive this native.
            edit->Bind(wxEVT_TEXT, [this, &c, edit](wxCommandEvent&) {
                if (m_syncing) return;
                Handle([&] { c.SetWindowText(edit->GetValue().utf8_string()); });
            });
            return edit;
        }
        case ControlKind::DropDownList: {
            auto* choice = new wxChoice(m_panel, wxID_ANY, pos, size);
            choice->Bind(wxEVT_CHOICE, [this, &c, choice](wxCommandEvent&) {
                if (m_syncing) return;
                Handle([&] { m_dialog.UserSelect(c, choice->GetSelection()); });
            });
            // An open drop-down list counts as a popup, so HandleKey leaves its keys alone.
            CountPopups(choice, wxEVT_COMBOBOX_DROPDOWN, wxEVT_COMBOBOX_CLOSEUP, m_popupsOpen);
            return choice;
        }
        case ControlKind::ListViewReport: {
            auto* list = new wxListCtrl(m_panel, wxID_ANY, pos, size,
                                        wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER |
                                            wxBORDER_SUNKEN);
            // A ListViewReport control must be a CListCtrl for this cast to hold.
            auto& model = static_cast<CListCtrl&>(c);
            auto selected = [this, &model](wxListEvent& e, bool on) {
                if (m_syncing) return;
                Handle([&] {
                    const int row = static_cast<int>(e.GetIndex());
                    if (on) m_dialog.UserClickRow(model, row);
                    else model.SetItemState(row, 0, LVIS_SELECTED);
                });
            };
            list->Bind(wxEVT_LIST_ITEM_SELECTED, [selected](wxListEvent& e) { selected(e, true); });
            list->Bind(wxEVT_LIST_ITEM_DESELECTED, [selected](wxListEvent& e) { selected(e, false); });
            list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this, &model](wxListEvent& e) {
                Handle([&] { m_dialog.UserDoubleClickRow(model, static_cast<int>(e.GetIndex())); });
            });
            return list;
        }
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: {
            auto* bar = new wxScrollBar(m_panel, wxID_ANY, pos, size,
                                        c.Kind() == ControlKind::VScrollBar ? wxSB_VERTICAL
                                                                            : wxSB_HORIZONTAL);
            BindScroll(c, bar);
            return bar;
        }
        case ControlKind::Trackbar: {
            // The range starts at 0..100 and is replaced by the model's range when Sync handles
            // Aspect::Range.
            auto* slider = new wxSlider(m_panel, wxID_ANY, 0, 0, 100, pos, size, wxSL_HORIZONTAL);
            BindScroll(c, slider);
            return slider;
        }
        case ControlKind::VProgressBar:
            // The range of 100 is replaced by the model's range on the first Range sync.
            return new wxGauge(m_panel, wxID_ANY, 100, pos, size, wxGA_VERTICAL | wxGA_SMOOTH);
    }
    // Any kind not handled above is shown as plain static text.
    return new wxStaticText(m_panel, wxID_ANY, label, pos, size);
}

void DialogWindow::BindScroll(CWnd& c, wxWindow* native) {
    const bool slider = c.Kind() == ControlKind::Trackbar;
    for (const ScrollEventRow& row : kScrollEvents) {
        const int code = row.code;
        native->Bind(*row.type, [this, &c, native, code, slider](wxScrollEvent& e) {
            if (m_syncing) return;
            Handle([&] {
                // Scroll bar natives count from zero because Sync subtracts the range minimum, so
                // the minimum is added back. For example, with a range of 10..50, native position
                // 5 reports 15. Sliders are given the model's own range and need no shift.
                const int pos = e.GetPosition() + (slider ? 0 : static_cast<CRangeControl&>(c).GetRangeMin());
                const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
                // The position is passed only for sliders and for thumb codes. Line and page steps
                // send 0.
                SendScroll(c, native, code, slider || thumb ? pos : 0);
            });
        });
    }
    if (auto* bar = dynamic_cast<wxScrollBar*>(native)) {
        // Step callbacks from RouteScrollSteps are sent the same way, always with position 0.
        auto step = [this, &c, native](int code) { Handle([&] { SendScroll(c, native, code, 0); }); };
        RouteScrollSteps(bar, step, m_alive);
    }
}

void DialogWindow::SendScroll(CWnd& c, wxWindow* native, int code, int pos) {
    m_dialog.UserScroll(c, code, pos);
    // SB_ENDSCROLL also tells the dialog that a trackbar was released.
    if (code == SB_ENDSCROLL) m_dialog.UserReleasedTrackbar(c);
    // A scroll bar stands where its handler put it.
    Sync(c, native, Aspect::Position);
}

void DialogWindow::BindMouse(wxWindow* native, CPoint offset) {
    // Skip keeps the native's own handling, so buttons still click.
    auto forward = [this, offset](wxMouseEvent& e, MessageKind kind) {
        e.Skip();
        Handle([&] {
            const CPoint client{e.GetX() + offset.x, e.GetY() + offset.y};
            // MK_LBUTTON is reported only while the button is down, and never with the button-up
            // event itself.
            m_dialog.UserMouse(kind, client, e.LeftIsDown() && kind != LButtonUp ? unsigned{MK_LBUTTON} : 0u);
        });
    };
    native->Bind(wxEVT_LEFT_DOWN, [forward](wxMouseEvent& e) { forward(e, LButtonDown); });
    native->Bind(wxEVT_LEFT_UP, [forward](wxMouseEvent& e) { forward(e, LButtonUp); });
    native->Bind(wxEVT_MOTION, [forward](wxMouseEvent& e) { forward(e, MouseMove); });
}

void DialogWindow::SyncAll() {
    // Range comes before Position, so a slider's value is set inside its new range. Items comes
    // before Selection, so a selection refers to existing entries. Place, Invalid, Pixels and
    // Focus are synced only when the model reports them.
    constexpr Aspect kAll[] = {Aspect::Text,  Aspect::Enabled,  Aspect::Visible, Aspect::Check,
                               Aspect::Range, Aspect::Position, Aspect::Items,   Aspect::Selection,
                               Aspect::Icon,  Aspect::DefaultButton};
    for (const auto& peer : m_peers)
        for (Aspect a : kAll) Sync(peer->Model(), peer->Native(), a);
}

namespace {

// Shown unless it or a group box it belongs to is hidden.
bool ShownWithGroups(const CWnd& c) {
    // Walks the parents up to the dialog. A control inside a hidden group box stays hidden even
    // when it is shown itself.
    bool shown = c.IsShown();
    for (const CWnd* g = c.GetParent(); g && !g->IsDialog(); g = g->GetParent())
        shown = shown && g->IsShown();
    return shown;
}

void SyncList(wxListCtrl* list, const CListCtrl& model, Aspect what) {
    if (what == Aspect::Items) {
        // ClearAll also drops the columns, so the columns and rows are rebuilt from the model each
        // time.
        list->ClearAll();
        int index = 0;
        for (const CListCtrl::Column& column : model.Columns()) {
            const wxListColumnFormat format = column.format == LVCFMT_RIGHT    ? wxLIST_FORMAT_RIGHT
                                              : column.format == LVCFMT_CENTER ? wxLIST_FORMAT_CENTRE
                                                                               : wxLIST_FORMAT_LEFT;
            // A negative model width asks wx to size the column to its contents.
            list->InsertColumn(index++, FromUtf8(column.heading), format,
                               column.width < 0 ? wxLIST_AUTOSIZE : column.width);
        }
        for (int row = 0; row < model.GetItemCount(); ++row) {
            list->InsertItem(row, FromUtf8(model.GetItemText(row, 0)));
            for (int col = 1; col < static_cast<int>(model.Columns().size()); ++col)
                list->SetItem(row, col, FromUtf8(model.GetItemText(row, col)));
        }
    }
    if (what == Aspect::Items || what == Aspect::Selection) {
        for (int row = 0; row < model.GetItemCount(); ++row)
            list->SetItemState(row, model.GetItemState(row, LVIS_SELECTED) ? wxLIST_STATE_SELECTED : 0,
                               wxLIST_STATE_SELECTED);
    }
    // The top row is brought into view first and the selected row second, so the selection wins
    // when both cannot be seen at once.
    if (what == Aspect::Position && model.GetItemCount() > 0) {
        list->EnsureVisible(model.GetTopIndex());
        const int selected = model.GetNextItem(-1, LVNI_SELECTED);
        if (selected >= 0) list->EnsureVisible(selected);
    }
}

}  // namespace

void DialogWindow::Sync(CWnd& c, wxWindow* native, Aspect what) {
    // The previous value is restored at the end instead of simply clearing the flag, so a Sync
    // nested inside another leaves the outer one still guarded.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    // The dialog model itself only drives the window title and a change of client size made by the
    // program. Other aspects are ignored for it, as is any window without a top-level window.
    if (&c == &m_dialog) {
        if (what == Aspect::Text && m_top) m_top->SetLabel(FromUtf8(c.GetWindowText()));
        if (what == Aspect::Place && m_top) {
            // Resized by the program rather than by the user's drag.
            const CSize size = m_dialog.ClientSize();
            if (m_top->GetClientSize() != wxSize(size.cx, size.cy)) m_top->SetClientSize(size.cx, size.cy);
        }
        m_syncing = wasSyncing;
        return;
    }
    switch (what) {
        case Aspect::Text:
            if (auto* edit = dynamic_cast<wxTextCtrl*>(native)) {
                const wxString value = EditText(c.GetWindowText());
                // The value is replaced only when it differs, which leaves the caret alone.
                // ChangeValue does not send wxEVT_TEXT.
                if (edit->GetValue() != value) edit->ChangeValue(value);
            } else if (auto* button = dynamic_cast<CButton*>(&c); button && c.Kind() != ControlKind::GroupBox) {
                if (c.Kind() != ControlKind::IconButton) native->SetLabel(FromUtf8(button->Label()));
                const std::string tip = button->ToolTip();
                if (tip.empty()) native->UnsetToolTip();
                else native->SetToolTip(FromUtf8(tip));
            } else if (!dynamic_cast<wxChoice*>(native) && !dynamic_cast<wxListCtrl*>(native) &&
                       !dynamic_cast<Canvas*>(native)) {
                native->SetLabel(FromUtf8(c.GetWindowText()));
            }
            break;
        case Aspect::Enabled:
            native->Enable(c.IsWindowEnabled());
            if (auto* edit = dynamic_cast<wxTextCtrl*>(native))
                edit->SetEditable(!static_cast<CEdit&>(c).IsReadOnly());
            break;
        case Aspect::Visible: native->Show(ShownWithGroups(c)); break;
        case Aspect::Check: {
            // Only the natives of check boxes, push-like check boxes and
            // radio buttons have a check state, and only their models are
            // buttons: anything else is never read as one.
            auto on = [&c] { return static_cast<CButton&>(c).GetCheck() == BST_CHECKED; };
            if (auto* box = dynamic_cast<wxCheckBox*>(native)) box->SetValue(on());
            else if (auto* toggle = dynamic_cast<wxToggleButton*>(native)) toggle->SetValue(on());
            else if (auto* radio = dynamic_cast<wxRadioButton*>(native))
                (on() ? radio : m_radioPartners.at(radio))->SetValue(true);
            break;
        }
        case Aspect::Range:
        case Aspect::Position:
            if (auto* list = dynamic_cast<wxListCtrl*>(native)) {
                SyncList(list, static_cast<CListCtrl&>(c), what);
            } else if (auto* bar = dynamic_cast<wxScrollBar*>(native)) {
                const auto& r = static_cast<CRangeControl&>(c);
                const int span = std::max(r.GetRangeMax() - r.GetRangeMin() + 1, 1);
                // The bar runs from 0 to span - 1 with a one-step thumb, and a page is a tenth of
                // the span, at least 1. For example, a range of 0..99 gives span 100 and page 10.
                // A maximum below the minimum gives span 1.
                bar->SetScrollbar(static_cast<CScrollBar&>(c).GetScrollPos() - r.GetRangeMin(), 1,
                                  span, std::max(span / 10, 1));
            } else if (auto* slider = dynamic_cast<wxSlider*>(native)) {
                const auto& s = static_cast<CSliderCtrl&>(c);
                // The maximum is kept above the minimum, so a range of 0..0 becomes 0..1.
                slider->SetRange(s.GetRangeMin(), std::max(s.GetRangeMax(), s.GetRangeMin() + 1));
                slider->SetValue(s.GetPos());
            } else if (auto* gauge = dynamic_cast<wxGauge*>(native)) {
                const auto& p = static_cast<CProgressCtrl&>(c);
                // The gauge counts from zero, and an empty range becomes 1.
                gauge->SetRange(std::max(p.GetRangeMax() - p.GetRangeMin(), 1));
                gauge->SetValue(p.GetPos() - p.GetRangeMin());
            }
            break;
        case Aspect::Items:
        case Aspect::Selection:
            if (auto* choice = dynamic_cast<wxChoice*>(native)) {
                const auto& combo = static_cast<CComboBox&>(c);
                if (what == Aspect::Items) {
                    choice->Clear();
                    for (int i = 0; i < combo.GetCount(); ++i) choice->Append(FromUtf8(combo.GetLBText(i)));
                }
                choice->SetSelection(combo.GetCurSel());
            } else if (auto* list = dynamic_cast<wxListCtrl*>(native)) {
                SyncList(list, static_cast<CListCtrl&>(c), what);
            }
            break;
        case Aspect::Icon:
            if (auto* button = dynamic_cast<wxButton*>(native))
                if (HICON icon = static_cast<CButton&>(c).GetIcon()) button->SetBitmap(ToBitmap(*icon));
            break;
        case Aspect::Invalid:
        case Aspect::Pixels:
            // Only canvases draw model pixels, so only they repaint, without erasing first.
            if (dynamic_cast<Canvas*>(native)) native->Refresh(false);
            break;
        case Aspect::Focus:
            // Focus is moved only to a control that is shown and enabled.
            if (native->IsShown() && native->IsEnabled()) native->SetFocus();
            break;
        case Aspect::DefaultButton:
            if (auto* button = dynamic_cast<wxButton*>(native))
                if (c.GetDlgCtrlID() == m_dialog.GetDefID()) button->SetDefault();
            break;
        case Aspect::Place: {
            const CRect r = c.PlaceInDialog();
            const wxPoint pos(r.left, r.top);
            const wxSize size(r.Width(), r.Height());
            native->SetSize(pos.x, pos.y, size.x, size.y);
            if (dynamic_cast<wxCheckBox*>(native) || dynamic_cast<wxRadioButton*>(native))
                FitLabel(native, pos, size);
            if (auto* radio = dynamic_cast<wxRadioButton*>(native)) m_radioPartners.at(radio)->Move(pos);
            native->Refresh(false);
            break;
        }
    }
    m_syncing = wasSyncing;
}

int DialogWindow::RunModal() {
    m_top->Show();
    // Starting can end the dialog or record an error. In that case the window is hidden again
    // without running a loop.
    m_dialog.StartModal();
    if (!m_dialog.Ended() && !m_error) {
        m_dialog.PaintPending();
        if (CWnd* focus = m_dialog.FocusedControl()) focus->Changed(Aspect::Focus);
        wxModalEventLoop loop(m_top);
        // Stored only while the loop runs, so EndLoop can reach it.
        m_loop = &loop;
        loop.Run();
        m_loop = nullptr;
    }
    m_top->Hide();
    // An exception stored by Handle during the loop is thrown here, after the window has been
    // hidden.
    RethrowPending();
    return m_dialog.Result();
}

void DialogWindow::EndLoop() {
    if (m_loop) {
        // Exit works only on the loop that is active now. Under a nested loop, such as an open
        // popup, the exit is scheduled instead.
        if (wxEventLoopBase::GetActive() == m_loop) m_loop->Exit();
        else m_loop->ScheduleExit();
        return;
    }
    // Inside someone else's modal window (the file dialog): end that.
    if (auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(m_panel)))
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
}

void DialogWindow::Handle(const std::function<void()>& action) {
    // After the first stored exception, every later event is ignored until RethrowPending clears
    // it.
    if (m_error) return;
    try {
        action();
        // Pending pixels are painted only while the dialog runs and has not ended.
        if (m_dialog.IsRunning() && !m_dialog.Ended()) m_dialog.PaintPending();
    } catch (...) {
        m_error = std::current_exception();
        // The exception is kept and the loop ended, so RunModal rethrows it outside wx's event
        // handling.
        EndLoop();
    }
}

void DialogWindow::RethrowPending() {
    // The stored exception is cleared before it is thrown, so it is thrown only once.
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

CPoint DialogWindow::ClientOrigin() const {
    // While the top-level window is hidden, the origin is reported as (0,0).
    if (!wxGetTopLevelParent(m_panel)->IsShown()) return {0, 0};
    const wxPoint p = m_panel->ClientToScreen(wxPoint(0, 0));
    return {p.x, p.y};
}

void DialogWindow::ApplyCursor(HCURSOR cursor) {
    // A static cache shared by all windows and keyed by image pointer. Entries are never removed.
    static std::map<const ImageResource*, wxCursor> images;
    // With no cursor, or with an id other than IDC_WAIT and no image, the arrow is used.
    wxCursor native(wxCURSOR_ARROW);
    if (cursor && cursor->image) {
        auto it = images.find(cursor->image);
        if (it == images.end()) {
            wxImage picture = ToBitmap(*cursor->image).ConvertToImage();
            picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor->image->hotX);
            picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor->image->hotY);
            it = images.emplace(cursor->image, wxCursor(picture)).first;
        }
        native = it->second;
    } else if (cursor && cursor->id == IDC_WAIT) {
        native = wxCursor(wxCURSOR_WAIT);
    }
    // Only the panel and the canvases get the cursor. Other natives keep their own.
    m_panel->SetCursor(native);
    for (const auto& peer : m_peers)
        if (dynamic_cast<Canvas*>(peer->Native())) peer->Native()->SetCursor(native);
}

bool DialogWindow::HandleKey(wxKeyEvent& event) {
    // A key pressed while a menu or a drop-down list is open is theirs: the
    // Escape that closes a menu ends there.
    if (m_popupsOpen > 0) return false;
    // Keys with no kit code go on to the native control.
    const int key = KitKey(event.GetKeyCode());
    if (key == 0) return false;
    const unsigned modifiers = (event.ControlDown() ? kModCtrl : 0) |
                               (event.ShiftDown() ? kModShift : 0) | (event.AltDown() ? kModAlt : 0);
    bool used = false;
    Handle([&] { used = m_dialog.PressKey(key, modifiers); });
    // Returning true keeps the char hook from being skipped, so a used key does not also reach the
    // native control.
    return used || Failed();
}
