// Colour swatches painted into a framed static control.
#include "hostapi/error.h"
#include "ui/preview/swatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/kit/device_context.h"
#include "ui/kit/headless.h"

namespace {

// A single framed static control with id 100, the only item of the dialog that WithSwatch opens.
const ControlTemplate kSwatchControls[] = {
    {100, ControlKind::StaticFrame, nullptr, kStyleNone, 0, 0, 20, 12},
};
const DialogTemplate kSwatchDialog{9002, "Swatch", 40, 30, kSwatchControls};

// Hands the swatch control to body while the modal dialog is open, then presses Escape so DoModal
// returns. The control exists only during that script.
void WithSwatch(const std::function<void(CWnd*)>& body) {
    HeadlessUser user;
    user.OnDialog(HeadlessUser::kAnyDialog, [&](DialogDriver& d) {
        body(d.Dialog().GetDlgItem(100));
        d.Key(kKeyEscape);
    });
    CDialog dialog(kSwatchDialog);
    dialog.DoModal();
}

// After painting, the corner and right-edge pixels of the client area must be black (the frame).
// Pixels one in from the edge and at the centre must be the fill.
TEST(SetSwatch, FillsTheControlInsideABlackFrame) {
    const struct {
        double rgb[3];
        COLORREF fill;
    } cases[] = {
        {{255, 0, 0}, RGB(255, 0, 0)},
        {{12.9, 200.99, 0.5}, RGB(12, 200, 0)},  // truncated
        {{256, -1, 511}, RGB(0, 255, 255)},      // the low eight bits
    };
    // The worked cases show how doubles become bytes: 12.9 truncates to 12, and only the low eight
    // bits are kept, so 256 gives 0, -1 gives 255 and 511 gives 255.
    for (const auto& c : cases)
        WithSwatch([&](CWnd* swatch) {
            SetSwatch(swatch, c.rgb);
            CRect client;
            swatch->GetClientRect(&client);
            CClientDC dc(swatch);
            EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(0, 0));
            EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(client.right - 1, client.bottom - 1));
            EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(client.right - 1, client.bottom / 2));
            EXPECT_EQ(c.fill, dc.GetPixel(1, 1));
            EXPECT_EQ(c.fill, dc.GetPixel(client.right / 2, client.bottom / 2));
            EXPECT_EQ(c.fill, dc.GetPixel(client.right - 2, client.bottom - 2));
        });
}

// A null window raises an Error naming the function and its argument rather than painting.
TEST(SetSwatch, WithoutAWindowRaises) {
    const double rgb[3] = {1, 2, 3};
    std::string raised;
    try {
        SetSwatch(nullptr, rgb);
    } catch (const Error& error) {
        raised = error.what();
    }
    EXPECT_EQ("SetSwatch: pWnd is NULL", raised);
}

}  // namespace
