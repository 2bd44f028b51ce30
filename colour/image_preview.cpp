#include "colour/image_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "ui/kit/cursor.h"
#include "ui/kit/device_context.h"
#include "ui/kit/message_box.h"
#include "ui/kit/wnd.h"

namespace {

using Conversion = void (*)(double* out, const double* in, ColorServicesProc colorServices);

// One row per accepted image mode: its colour space and the host's
// conversions into Lab and back from the tag's RGB (null: none needed).
struct PreviewMode {
    int32_t mode;
    int16_t space;
    Conversion toLab;
    Conversion fromRGB;
};

constexpr PreviewMode kModes[] = {
    {kModeGrayScale, kSpaceGray, GrayToLab, RGBToGray},
    {kModeRGB, kSpaceRGB, RGBToLab, nullptr},
    {kModeCMYK, kSpaceCMYK, CMYKToLab, RGBToCMYK},
    {kModeLab, kSpaceLab, nullptr, RGBToLab},
};

const PreviewMode* FindMode(int32_t imageMode) {
    for (const PreviewMode& m : kModes)
        if (m.mode == imageMode) return &m;
    return nullptr;
}

// The whole number toward zero; NaN gives 0 and huge values stop at a bound
// far outside every byte sum they take part in.
int Whole(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -4096.0, 4096.0));
}

uint8_t ByteOf(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// ---- Per distinct pixel value, once -------------------------------------

// Output bytes per input pixel value, both packed into 32 bits (plane 0 in
// the low byte). Open addressing with linear probing; the slot key
// 0xFFFFFFFF marks an empty slot, so a four-plane pixel of that value is
// kept apart. The table grows with the number of distinct values, not of
// pixels, so it stays small enough to be found in the cache.
class PixelMemo {
public:
    PixelMemo() { Resize(12); }

    template <typename Compute>
    uint32_t Get(uint32_t key, Compute compute) {
        if (key == kEmpty) {
            if (!m_haveEmptyKey) {
                m_emptyKeyValue = compute(key);
                m_haveEmptyKey = true;
            }
            return m_emptyKeyValue;
        }
        Slot* s = Find(key);
        if (s->key == key) return s->value;
        const uint32_t value = compute(key);
        *s = Slot{key, value};
        if (++m_count * 2 > m_slots.size()) Resize(m_bits + 1);
        return value;
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        uint32_t key, value;
    };

    // The key's slot, or the empty slot where it belongs.
    Slot* Find(uint32_t key) {
        size_t i = (key * 0x9E3779B1u) >> (32 - m_bits);
        while (m_slots[i].key != key && m_slots[i].key != kEmpty) i = (i + 1) & (m_slots.size() - 1);
        return &m_slots[i];
    }

    void Resize(int bits) {
        std::vector<Slot> old = std::move(m_slots);
        m_bits = bits;
        m_slots.assign(size_t{1} << bits, Slot{kEmpty, 0});
        for (const Slot& s : old)
            if (s.key != kEmpty) *Find(s.key) = s;
    }

    std::vector<Slot> m_slots;
    int m_bits = 0;
    size_t m_count = 0;
    bool m_haveEmptyKey = false;
    uint32_t m_emptyKeyValue = 0;
};

template <int P>
uint32_t Pack(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < P; ++i) v |= uint32_t{p[i]} << (8 * i);
    return v;
}

template <int P>
void Unpack(uint8_t* p, uint32_t v) {
    for (int i = 0; i < P; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Walks the rows with P planes read and written per pixel; a run of equal
// pixels asks the memo once.
template <int P>
void Walk(const PreviewRows& rows, int32_t imageMode, PreviewLayer layer, const LutTag& tag,
          ColorServicesProc colorServices) {
    PixelMemo memo;
    auto compute = [&](uint32_t key) {
        uint8_t in[4], out[4];
        Unpack<P>(in, key);
        PreviewPixel(out, in, P, imageMode, layer, tag, colorServices);
        return Pack<P>(out);
    };
    const size_t stride = size_t(rows.planes);
    const size_t extra = stride - P;
    bool haveLast = false;
    uint32_t lastKey = 0, lastValue = 0;
    for (int y = 0; y < rows.rows; ++y) {
        const uint8_t* s = rows.in + std::ptrdiff_t(y) * rows.inRowBytes;
        uint8_t* d = rows.out + std::ptrdiff_t(y) * rows.outRowBytes;
        for (int x = 0; x < rows.columns; ++x, s += stride, d += stride) {
            const uint32_t key = Pack<P>(s);
            if (!haveLast || key != lastKey) {
                lastValue = memo.Get(key, compute);
                lastKey = key;
                haveLast = true;
            }
            Unpack<P>(d, lastValue);
            if (extra) std::memcpy(d + P, s + P, extra);
        }
    }
}

}  // namespace

int16_t PreviewModeSpace(int32_t imageMode) {
    const PreviewMode* m = FindMode(imageMode);
    return m ? m->space : int16_t{-1};
}

int PreviewReduction(int areaRows, int areaColumns, int clientRows, int clientColumns) {
    // An empty client area is never painted; dividing by one keeps the fit
    // defined should it be asked anyway.
    const int byRows = areaRows / std::max(clientRows, 1);
    const int byColumns = areaColumns / std::max(clientColumns, 1);
    return std::max(std::max(byRows, byColumns), 0) + 1;
}

void PreviewPixel(uint8_t* out, const uint8_t* in, int planes, int32_t imageMode,
                  PreviewLayer layer, const LutTag& tag, ColorServicesProc colorServices) {
    const PreviewMode* mode = FindMode(imageMode);
    if (!mode) return;
    const int n = std::clamp(planes, 0, 4);
    const bool lab = mode->mode == kModeLab;

    double v[4] = {};
    for (int i = 0; i < n; ++i) v[i] = in[i];
    if (lab) {
        v[0] = in[0] * kTableToLightness;
        if (n > 1) v[1] -= 128;
        if (n > 2) v[2] -= 128;
    }
    if (mode->toLab) mode->toLab(v, v, colorServices);
    ProcessLutTag(v, v, tag);
    if (mode->fromRGB) mode->fromRGB(v, v, colorServices);
    if (lab) {
        v[0] *= 2.55;
        v[1] += 128;
        v[2] += 128;
    }
    for (int i = 0; i < n; ++i) {
        const int t = Whole(v[i]);
        out[i] = layer == kLayerDifference ? ByteOf(2 * in[i] - t) : ByteOf(t);
    }
}

void RenderPreviewLayer(const PreviewRows& rows, int32_t imageMode, PreviewLayer layer,
                        const LutTag& tag, ColorServicesProc colorServices) {
    if (rows.rows <= 0 || rows.columns <= 0 || rows.planes <= 0 || !FindMode(imageMode)) return;
    switch (std::min(rows.planes, 4)) {
        case 1: Walk<1>(rows, imageMode, layer, tag, colorServices); break;
        case 2: Walk<2>(rows, imageMode, layer, tag, colorServices); break;
        case 3: Walk<3>(rows, imageMode, layer, tag, colorServices); break;
        default: Walk<4>(rows, imageMode, layer, tag, colorServices); break;
    }
}

namespace {

// The wait cursor while the host works and the pass runs; the arrow again
// however the display ends.
class WaitCursor {
public:
    WaitCursor() { SetCursor(LoadStandardCursor(IDC_WAIT)); }
    ~WaitCursor() { SetCursor(LoadStandardCursor(IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

constexpr const char* kRefusedModeText =
    "Invalid Image Mode!\n\nImage must be in 8 bit\nGray Scale, RGB, CMYK,\nor Lab mode.";

// Shows the reduced copy: asks the host for it, runs the pass for the
// Output and Difference layers and lets the host draw it.
void ShowReducedCopy(FilterRecord& fr, CWnd& window, int32_t layer, const LutTag* tag) {
    WaitCursor wait;
    CRect client;
    window.GetClientRect(&client);
    const int f = PreviewReduction(fr.filterRect.bottom - fr.filterRect.top,
                                   fr.filterRect.right - fr.filterRect.left, client.Height(),
                                   client.Width());
    // A very long, thin image still shows one row or column.
    const HostRect shown{0, 0, static_cast<int16_t>(std::max((fr.filterRect.bottom - fr.filterRect.top) / f, 1)),
                         static_cast<int16_t>(std::max((fr.filterRect.right - fr.filterRect.left) / f, 1))};

    fr.inRect = fr.outRect = fr.maskRect = shown;
    fr.inLoPlane = fr.outLoPlane = 0;
    fr.inHiPlane = fr.outHiPlane = static_cast<int16_t>(fr.planes - 1);
    fr.inputRate = fr.maskRate = f * kFixedOne;
    fr.inputPadding = fr.outputPadding = fr.maskPadding = 255;
    if (!fr.advanceState || fr.advanceState() != 0) throw "advanceState no go!";

    const bool throughTag = layer == kLayerOutput || layer == kLayerDifference;
    PixelMap map{};
    map.version = 1;
    map.bounds = fr.outRect;
    map.imageMode = fr.imageMode;
    // Each buffer is described with its own row bytes.
    map.rowBytes = throughTag ? fr.outRowBytes : fr.inRowBytes;
    map.colBytes = fr.inHiPlane - fr.inLoPlane + 1;
    map.planeBytes = 1;
    map.baseAddr = throughTag ? fr.outData : fr.inData;

    if (throughTag) {
        if (!tag) throw "DisplayImageInWnd: No LutTag";
        const PreviewRows rows{static_cast<const uint8_t*>(fr.inData), fr.inRowBytes,
                               static_cast<uint8_t*>(fr.outData), fr.outRowBytes,
                               shown.bottom - shown.top, shown.right - shown.left, fr.planes};
        RenderPreviewLayer(rows, fr.imageMode, static_cast<PreviewLayer>(layer), *tag,
                           fr.colorServices);
    }

    window.Invalidate(true);
    CPaintDC dc(&window);
    CDC* context = &dc;
    if (!fr.displayPixels || fr.displayPixels(&map, &map.bounds, shown.top, shown.left, context) != 0)
        throw "DisplayPixels error.";
}

void ShowRefusal(CWnd& window) {
    window.Invalidate(true);
    CPaintDC dc(&window);
    CRect client;
    window.GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(kRefusedModeText, &client, DT_LEFT);
}

}  // namespace

bool DisplayImageInWnd(FilterRecord* filterRecord, CWnd* window, int32_t layer, const LutTag* tag,
                       bool quiet) {
    if (!window) throw "AdobeDisplayImageInWnd: No pWnd";
    const bool accepted = FindMode(filterRecord->imageMode) != nullptr;
    if (accepted)
        ShowReducedCopy(*filterRecord, *window, layer, tag);
    else
        ShowRefusal(*window);
    SetCursor(LoadStandardCursor(IDC_ARROW));
    if (!quiet) MessageBeep(MB_OK);
    return accepted;
}

bool SampleImageColor(FilterRecord* filterRecord, int16_t resultSpace, double* out, CPoint point) {
    if (!filterRecord->colorServices) return false;
    const PreviewMode* mode = FindMode(filterRecord->imageMode);
    if (!mode) {
        MessageBox("Image must be in Grayscale, RGB, CMYK, or Lab Color mode.", "Invalid Image Mode",
                   MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    // Only pixels of the reduced copy are read.
    const HostRect& r = filterRecord->inRect;
    if (!filterRecord->inData || point.y < 0 || point.x < 0 || point.y >= r.bottom - r.top ||
        point.x >= r.right - r.left)
        return false;
    const int planes = std::clamp<int>(filterRecord->planes, 0, 4);
    const uint8_t* pixel = static_cast<const uint8_t*>(filterRecord->inData) +
                           std::ptrdiff_t(point.y) * filterRecord->inRowBytes +
                           std::ptrdiff_t(point.x) * filterRecord->planes;
    ColorComponents components = {};
    for (int i = 0; i < planes; ++i) components[i] = pixel[i];
    // Components become doubles and back unchanged in every accepted space,
    // so the conversion can go through the doubles' interface.
    double color[4] = {};
    CSGetColor(color, mode->space, components);
    CSConvertColor(filterRecord->colorServices, resultSpace, out, mode->space, color);
    return true;
}
