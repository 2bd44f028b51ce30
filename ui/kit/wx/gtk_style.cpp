#include "ui/kit/wx/gtk_style.h"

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
