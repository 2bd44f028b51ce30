#include "ui/kit/wx/scroll_bar_steps.h"

#include <wx/scrolbar.h>

#include <chrono>

#include "ui/kit/messages.h"
#include "ui/kit/wx/gtk_symbols.h"

namespace {

using Clock = std::chrono::steady_clock;

// An arrow held down repeats after a pause, then steadily.
constexpr auto kFirstRepeat = std::chrono::milliseconds(400);
constexpr auto kRepeat = std::chrono::milliseconds(60);

// GTK's GtkScrollType values as a range reports them when it changes value.
enum GtkScrollType : int {
    kScrollJump = 1, kStepBackward = 2, kStepForward = 3, kPageBackward = 4, kPageForward = 5,
    kScrollStart = 14, kScrollEnd = 15,
};

struct ScrollTypeRow {
    int type;
    int code;
};

constexpr ScrollTypeRow kSteps[] = {
    {kStepBackward, SB_LINEUP},   {kStepForward, SB_LINEDOWN}, {kPageBackward, SB_PAGEUP},
    {kPageForward, SB_PAGEDOWN}, {kScrollStart, SB_TOP},      {kScrollEnd, SB_BOTTOM},
};

constexpr unsigned kPrimaryButton = 1;
constexpr unsigned kShiftMask = 1;

struct Router {
    std::function<void(int)> send;
    std::weak_ptr<void> owner;
    bool vertical = false;
    bool pressed = false;   // the primary button went down beside the thumb
    bool backward = false;  // before it: above or to the left
    bool stepped = false;   // and a step was sent since
    Clock::time_point nextStep;
};

// Off the thumb: on an arrow, or in the trough (which pages, as the trough
// does not move the thumb to the pointer).
int OnPress(void* widget, void* event, Router* router) {
    auto button = GtkSymbol<int(void*, unsigned*)>("gdk_event_get_button");
    auto state = GtkSymbol<int(void*, unsigned*)>("gdk_event_get_state");
    auto coords = GtkSymbol<int(void*, double*, double*)>("gdk_event_get_coords");
    auto thumb = GtkSymbol<void(void*, int*, int*)>("gtk_range_get_slider_range");
    unsigned which = 0, modifiers = 0;
    double x = 0, y = 0;
    int start = 0, end = 0;
    if (!button || !state || !coords || !thumb || !button(event, &which) || !state(event, &modifiers) ||
        !coords(event, &x, &y))
        return false;
    thumb(widget, &start, &end);
    const double along = router->vertical ? y : x;
    router->pressed = which == kPrimaryButton && !(modifiers & kShiftMask) && (along < start || along >= end);
    router->backward = along < start;
    router->stepped = false;
    router->nextStep = Clock::now();
    return false;
}

void LineStep(Router* router) {
    router->nextStep = Clock::now() + (router->stepped ? kRepeat : kFirstRepeat);
    router->stepped = true;
    router->send(router->backward ? SB_LINEUP : SB_LINEDOWN);
}

// A trough click has paged by now; a click on an arrow let go before GTK's
// first glide is still one step.
int OnRelease(void*, void*, Router* router) {
    const bool pressed = router->pressed;
    router->pressed = false;
    if (!pressed || router->owner.expired()) return false;
    if (!router->stepped) LineStep(router);
    router->stepped = false;
    if (!router->owner.expired()) router->send(SB_ENDSCROLL);
    return false;
}

// Every change the user asks of the range comes here first; answering true
// keeps the thumb where the dialog put it.
int OnChangeValue(void*, int type, double, Router* router) {
    if (router->owner.expired()) return false;
    for (const ScrollTypeRow& row : kSteps)
        if (row.type == type) {
            router->send(row.code);
            if (router->pressed) router->stepped = true;
            else if (!router->owner.expired()) router->send(SB_ENDSCROLL);
            return true;
        }
    // Held on an arrow, GTK glides by fractions of a step each frame.
    if (type != kScrollJump || !router->pressed) return false;
    if (Clock::now() >= router->nextStep) LineStep(router);
    return true;
}

void FreeRouter(void* router, void*) { delete static_cast<Router*>(router); }

}  // namespace

void RouteScrollSteps(wxScrollBar* bar, std::function<void(int code)> send,
                      std::weak_ptr<void> owner) {
    using Callback = void (*)();
    using Connect = unsigned long(void*, const char*, Callback, void*, void (*)(void*, void*), int);
    auto connect = GtkSymbol<Connect>("g_signal_connect_data");
    void* widget = bar->GetHandle();
    if (!connect || !widget) return;
    auto* router = new Router;
    router->send = std::move(send);
    router->owner = std::move(owner);
    router->vertical = bar->IsVertical();
    // The last connection frees the router with the widget.
    connect(widget, "button-press-event", reinterpret_cast<Callback>(OnPress), router, nullptr, 0);
    connect(widget, "button-release-event", reinterpret_cast<Callback>(OnRelease), router, nullptr, 0);
    connect(widget, "change-value", reinterpret_cast<Callback>(OnChangeValue), router, FreeRouter, 0);
}
