#include "ui/kit/wx/host_parent.h"

#include <wx/window.h>

#include "ui/kit/wx/gtk_symbols.h"

namespace {

uint64_t g_hostWindow = 0;

}  // namespace

void SetHostParentWindow(uint64_t x11Window) { g_hostWindow = x11Window; }

void KeepAboveHostWindow(wxWindow* top) {
    if (!g_hostWindow || !top) return;
    // GDK's X11 calls: present only when GTK runs on X11.
    auto realize = GtkSymbol<void(void*)>("gtk_widget_realize");
    auto windowOf = GtkSymbol<void*(void*)>("gtk_widget_get_window");
    auto displayOf = GtkSymbol<void*(void*)>("gdk_window_get_display");
    auto isX11 = GtkSymbol<unsigned long()>("gdk_x11_display_get_type");
    auto typeCheck = GtkSymbol<int(void*, unsigned long)>("g_type_check_instance_is_a");
    auto foreign = GtkSymbol<void*(void*, unsigned long)>("gdk_x11_window_foreign_new_for_display");
    auto transientFor = GtkSymbol<void(void*, void*)>("gdk_window_set_transient_for");
    auto unref = GtkSymbol<void(void*)>("g_object_unref");
    if (!realize || !windowOf || !displayOf || !isX11 || !typeCheck || !foreign || !transientFor || !unref) return;
    void* widget = top->GetHandle();
    if (!widget) return;
    realize(widget);
    void* own = windowOf(widget);
    void* display = own ? displayOf(own) : nullptr;
    if (!display || !typeCheck(display, isX11())) return;
    // A window id that names no window gives null: the window then opens
    // on its own, as without a host window.
    if (void* host = foreign(display, static_cast<unsigned long>(g_hostWindow))) {
        transientFor(own, host);
        unref(host);
    }
}
