#pragma once
// Dialog templates as data: one table of controls per dialog, positions and
// sizes in dialog units. Both backends build their windows from these.
#include <cstdint>
#include <span>

enum class ControlKind : uint8_t {
    PushButton,
    DefPushButton,
    IconButton,        // push button showing icon `iconId`
    CheckBox,
    PushLikeCheckBox,  // check box drawn as a push button
    RadioButton,
    GroupBox,
    StaticLeft,
    StaticRight,
    StaticCenter,
    StaticFrame,       // framed static: swatches, drawing areas
    SunkenStatic,
    Edit,
    DropDownList,      // caption: the entries, one per line; cy: height when opened
    ListViewReport,
    HScrollBar,
    VScrollBar,
    Trackbar,
    VProgressBar,
};

// Style bits shared by every kind; kinds ignore what does not apply.
enum ControlStyle : uint32_t {
    kStyleNone = 0,
    kStyleDisabled = 1u << 0,
    kStyleHidden = 1u << 1,
    kStyleGroup = 1u << 2,      // starts a group (radio buttons, tab order)
    kStyleTabStop = 1u << 3,
    kStyleReadOnly = 1u << 4,   // edits
    kStyleMultiLine = 1u << 5,  // edits
    kStyleVScroll = 1u << 6,    // edits with a vertical scroll bar
    kStyleBorder = 1u << 7,     // statics with a border
    kStyleNumber = 1u << 8,     // edits accepting digits only
    // In a resizable dialog grown beyond its template: the control moves
    // with the right or bottom edge, or its own right or bottom edge
    // follows that edge so that it takes the extra room.
    kStyleFollowRight = 1u << 9,
    kStyleFollowBottom = 1u << 10,
    kStyleGrowRight = 1u << 11,
    kStyleGrowDown = 1u << 12,
    kStyleFixedFont = 1u << 13,  // edits in a fixed-pitch font, lines kept whole: tables of figures
};

struct ControlTemplate {
    int id;                // control id; -1 for statics nobody addresses
    ControlKind kind;
    const char* caption;   // exact label text, or nullptr
    uint32_t style;        // ControlStyle bits
    int x, y, cx, cy;      // dialog units
    int iconId = 0;        // IconButton only
    int parentGroup = 0;   // id of the group box that shows and hides this control, or 0
};

struct DialogTemplate {
    int id;                // resource number (1000, 1007, ...)
    const char* caption;   // window title
    int cx, cy;            // client size in dialog units
    std::span<const ControlTemplate> controls;
    int menuId = 0;        // 0: no menu
    bool resizable = false;  // the user may make it larger; cx, cy are its least size
};
