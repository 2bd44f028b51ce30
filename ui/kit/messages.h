#pragma once
// Messages a window receives and the message maps that bind them to handlers.
// A dialog class keeps its map as a static table of (message, id, handler):
//
//   const MessageEntry<CCurvesDlg> CCurvesDlg::kMessages[] = {
//       {Command, kIdGraphReset, &CCurvesDlg::OnReset},
//       {HScroll, kIdCurvesQSlider, &CCurvesDlg::OnQSlider},
//   };
//   bool CCurvesDlg::OnMessage(Message& m) {
//       return DispatchMessageMap(this, kMessages, m) || CDialog::OnMessage(m);
//   }
#include <span>
#include <type_traits>
#include <variant>

#include "ui/kit/geometry.h"

class CWnd;

enum MessageKind : unsigned char {
    Command,          // button click, menu item or accelerator; id = command
    EditChange,       // an edit's text changed (also when set by the program)
    EditEnter,        // Enter in a single-line edit the user can type in; id = the edit
    SelChange,        // a drop-down list's selection changed by the user
    ListItemChanged,  // a list view row's state changed; item, newState, oldState
    ListClick,        // click on a list view; item = row hit or -1
    ListDblClick,     // double click on a list view; item = row hit or -1
    ReleasedCapture,  // a trackbar let go of the mouse: end of a drag or click
    HScroll,          // horizontal scroll bar or trackbar; code, pos, wnd = the bar
    VScroll,          // vertical scroll bar; code, pos, wnd = the bar
    Paint,            // the window needs painting
    WindowShown,      // the window is shown (show true) or hidden
    MouseMove,        // point in client coordinates; flags = buttons held
    LButtonDown,
    LButtonUp,
    CursorQuery,      // the cursor is over wnd; code = hit test, pos = mouse message
    CaptureChanged,   // wnd = the window that takes the mouse capture, or null
    KeyDown,          // code = key, pos = repeat count, flags = KeyModifiers
    CloseRequest,     // the title bar's close box or Alt+F4
};

// Scroll codes of HScroll and VScroll (trackbars send the same numbers).
enum ScrollCode : int {
    SB_LINEUP = 0, SB_LINELEFT = 0,
    SB_LINEDOWN = 1, SB_LINERIGHT = 1,
    SB_PAGEUP = 2, SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3, SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6, SB_LEFT = 6,
    SB_BOTTOM = 7, SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};

enum HitTest : int { HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2 };
enum MouseFlags : unsigned { MK_LBUTTON = 1u };
enum ListItemState : unsigned { LVIS_FOCUSED = 1u, LVIS_SELECTED = 2u };

struct Message {
    MessageKind kind;
    int id = 0;             // control or command id; 0 for the window's own messages
    int code = 0;           // scroll code, key, hit test
    int pos = 0;            // scroll position, repeat count, mouse message
    CPoint point{};         // mouse messages, client coordinates
    unsigned flags = 0;     // mouse buttons, key modifiers
    CWnd* wnd = nullptr;    // scroll bar, window under the cursor, capture owner
    bool show = false;      // WindowShown
    int item = -1;          // list view row
    unsigned newState = 0;  // ListItemChanged
    unsigned oldState = 0;
    bool result = false;    // CursorQuery: the handler set the cursor
};

// Handler forms; an entry takes whichever fits its message.
template <class D>
using MessageHandler = std::variant<
    void (D::*)(),
    void (D::*)(const Message&),
    void (D::*)(int code, int pos, CWnd* bar),            // HScroll, VScroll
    void (D::*)(bool show, int status),                   // WindowShown
    void (D::*)(unsigned flags, CPoint point),            // mouse messages
    bool (D::*)(CWnd* wnd, int hitTest, int message),     // CursorQuery
    void (D::*)(CWnd* wnd),                               // CaptureChanged
    void (D::*)(int key, int repeat, unsigned flags)>;    // KeyDown

constexpr int kAnyId = 0;  // an entry with id 0 takes the message whatever its id

template <class D>
struct MessageEntry {
    MessageKind message;
    int id;
    MessageHandler<D> handler;
};

template <class D>
void CallHandler(D* self, const MessageHandler<D>& handler, Message& m) {
    struct Call {
        D* self;
        Message& m;
        void operator()(void (D::*f)()) const { (self->*f)(); }
        void operator()(void (D::*f)(const Message&)) const { (self->*f)(m); }
        void operator()(void (D::*f)(int, int, CWnd*)) const { (self->*f)(m.code, m.pos, m.wnd); }
        void operator()(void (D::*f)(bool, int)) const { (self->*f)(m.show, 0); }
        void operator()(void (D::*f)(unsigned, CPoint)) const { (self->*f)(m.flags, m.point); }
        void operator()(bool (D::*f)(CWnd*, int, int)) const {
            m.result = (self->*f)(m.wnd, m.code, m.pos);
        }
        void operator()(void (D::*f)(CWnd*)) const { (self->*f)(m.wnd); }
        void operator()(void (D::*f)(int, int, unsigned)) const { (self->*f)(m.code, m.pos, m.flags); }
    };
    std::visit(Call{self, m}, handler);
}

// Runs the first entry that matches; false when none does.
template <class D>
bool DispatchMessageMap(D* self, std::span<const MessageEntry<std::type_identity_t<D>>> map,
                        Message& m) {
    for (const MessageEntry<D>& entry : map) {
        if (entry.message == m.kind && (entry.id == kAnyId || entry.id == m.id)) {
            CallHandler(self, entry.handler, m);
            return true;
        }
    }
    return false;
}
