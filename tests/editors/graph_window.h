#pragma once
// A headless dialog holding only a graph control of a chosen pixel
// size, for drawing and picking with the graph engine outside the editors.
#include <functional>
#include <string>

#include "resources/graph_frame_ids.h"
#include "ui/kit/dialog.h"
#include "ui/kit/dialog_template.h"
#include "ui/kit/dialog_units.h"
#include "ui/kit/headless.h"
#include "tests/raised_text.h"

// Runs `body` while a dialog with a borderless graph control of
// `cx` x `cy` dialog units is open. 330 x 212 units give 495 x 345 pixels.
inline void WithGraphWindow(int cx, int cy, const std::function<void(CDialog&, CWnd&)>& body) {
    const ControlTemplate controls[] = {
        {kIdGraph, ControlKind::StaticLeft, nullptr, kStyleNone, 10, 10, cx, cy},
    };
    const DialogTemplate dialogTemplate{9001, "Graph", cx + 20, cy + 20, controls};
    HeadlessUser user;
    CDialog dialog(dialogTemplate);
    user.OnDialog(9001, [&](DialogDriver& d) {
        body(d.Dialog(), *d.Dialog().GetDlgItem(kIdGraph));
        d.Key(kKeyEscape);
    });
    dialog.DoModal();
}
