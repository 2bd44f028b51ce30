#include "ui/kit/wx/gtk_style.h"

#include "ui/kit/resource_records.h"
#include "ui/kit/wx/gtk_symbols.h"

namespace {

// Less padding, so native controls fit the dialog layout. Scroll bars get
// arrow buttons, which the default theme leaves out, with a size of their
// own: the general button rule would shrink them to nothing.
constexpr char kCss[] =
    "button { padding: 0 4px; min-height: 0; min-width: 0; }"
    "entry { padding: 0 3px; min-height: 0; }"
    "combobox button { padding: 0 2px; min-height: 0; }"
    "checkbutton, radiobutton { padding: 0; min-height: 0; }"
    "scrollbar { -GtkScrollbar-has-backward-stepper: true;"
    " -GtkScrollbar-has-forward-stepper: true; }"
    "scrollbar button { padding: 0; min-width: 12px; min-height: 12px; }"
    "scrollbar slider { min-width: 8px; min-height: 8px; }"
    "scale { padding: 4px 6px; }";

void LoadCss() {
    auto providerNew = GtkSymbol<void*()>("gtk_css_provider_new");
    auto load = GtkSymbol<int(void*, const char*, long, void**)>("gtk_css_provider_load_from_data");
    auto screen = GtkSymbol<void*()>("gdk_screen_get_default");
    auto add = GtkSymbol<void(void*, void*, unsigned)>("gtk_style_context_add_provider_for_screen");
    if (!providerNew || !load || !screen || !add || !screen()) return;
    void* provider = providerNew();
    load(provider, kCss, -1, nullptr);
    constexpr unsigned kApplicationPriority = 600;
    add(screen(), provider, kApplicationPriority);
}

// GTK's default moves a scroll bar's thumb to where the trough is clicked,
// which the dialogs would see as a drag; they page on such clicks.
void PageOnTroughClick() {
    auto settings = GtkSymbol<void*()>("gtk_settings_get_default");
    auto set = GtkSymbol<void(void*, const char*, ...)>("g_object_set");
    if (!settings || !set || !settings()) return;
    set(settings(), "gtk-primary-button-warps-slider", 0, nullptr);
}

}  // namespace

void ApplyGtkStyle() {
    LoadCss();
    PageOnTroughClick();
}

void ScrollLongText(void* scrolledWindow) {
    auto policy = GtkSymbol<void(void*, int, int)>("gtk_scrolled_window_set_policy");
    auto overlay = GtkSymbol<void(void*, int)>("gtk_scrolled_window_set_overlay_scrolling");
    if (!scrolledWindow || !policy || !overlay) return;
    // GTK_POLICY_AUTOMATIC = 1, GTK_POLICY_NEVER = 2; ALWAYS makes GTK warn
    // about the allocation of the hidden horizontal bar.
    constexpr int kAutomatic = 1, kNever = 2;
    overlay(scrolledWindow, 0);
    policy(scrolledWindow, kNever, kAutomatic);
}

namespace {

// GDK's key values of the kit's named keys; letters and digits are their
// lower-case characters.
constexpr struct {
    int key;
    unsigned keyval;
} kKeyvals[] = {
    {kKeyBack, 0xff08},   {kKeyTab, 0xff09},    {kKeyReturn, 0xff0d}, {kKeyEscape, 0xff1b},
    {kKeySpace, 0x20},    {kKeyPageUp, 0xff55}, {kKeyPageDown, 0xff56}, {kKeyEnd, 0xff57},
    {kKeyHome, 0xff50},   {kKeyLeft, 0xff51},   {kKeyUp, 0xff52},     {kKeyRight, 0xff53},
    {kKeyDown, 0xff54},   {kKeyDelete, 0xffff},
};

unsigned Keyval(int key) {
    for (const auto& row : kKeyvals)
        if (row.key == key) return row.keyval;
    if (key >= 'A' && key <= 'Z') return unsigned(key - 'A' + 'a');
    if (key >= '0' && key <= '9') return unsigned(key);
    return 0;
}

}  // namespace

void ShowMenuShortcut(void* menuItem, int key, unsigned modifiers) {
    auto child = GtkSymbol<void*(void*)>("gtk_bin_get_child");
    auto isA = GtkSymbol<int(void*, unsigned long)>("g_type_check_instance_is_a");
    auto labelType = GtkSymbol<unsigned long()>("gtk_accel_label_get_type");
    auto setAccel = GtkSymbol<void(void*, unsigned, unsigned)>("gtk_accel_label_set_accel");
    const unsigned keyval = Keyval(key);
    if (!menuItem || !child || !isA || !labelType || !setAccel || !keyval) return;
    void* label = child(menuItem);
    if (!label || !isA(label, labelType())) return;
    // GDK_SHIFT_MASK, GDK_CONTROL_MASK, GDK_MOD1_MASK (Alt).
    const unsigned mods = ((modifiers & kModShift) ? 1u << 0 : 0) | ((modifiers & kModCtrl) ? 1u << 2 : 0) |
                          ((modifiers & kModAlt) ? 1u << 3 : 0);
    setAccel(label, keyval, mods);
}
