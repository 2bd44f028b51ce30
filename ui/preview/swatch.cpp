#include "ui/preview/swatch.h"

#include <cstdint>

#include "hostapi/error.h"
#include "ui/kit/device_context.h"
#include "ui/kit/wnd.h"

namespace {

// Truncated toward zero; values without a 32-bit whole number give 0.
int Truncated(double v) {
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int>(static_cast<int64_t>(v));
}

}  // namespace

void SetSwatch(CWnd* window, const double* rgb) {
    const int r = Truncated(rgb[0]), g = Truncated(rgb[1]), b = Truncated(rgb[2]);
    if (!window) throw Error("SetSwatch: pWnd is NULL");
    CRect client;
    window->GetClientRect(&client);
    CPaintDC dc(window);
    CBrush brush(RGB(r & 0xFF, g & 0xFF, b & 0xFF));
    CBrush* previous = dc.SelectObject(&brush);
    dc.Rectangle(client);  // the default pen frames it
    dc.SelectObject(previous);
}
