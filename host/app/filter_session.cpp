/*
 * Holds one filter run's parameter record and serves its area requests. The constructor sets up
 * the record for the whole image, and SetSelection narrows it. Each Serve first writes back the
 * previous output buffer. It then fills owned buffers at the requested rate: input planes from the
 * unchanging source, output planes from the destination, and mask bytes from the selection. A
 * global current-session pointer, set by Calling, lets the argument-free advanceState callback
 * reach the right session.
 */
#include "host/app/filter_session.h"

#include <algorithm>
#include <cmath>

#include "host/app/display_pixels.h"
#include "host/app/handle_procs.h"
#include "host/app/request_buffers.h"

namespace {

// Calling's destructor restores the previous value, so a nested call returns to the outer session.
FilterSession* g_current = nullptr;

// Reductions beyond this would sum more than 32 bits per pixel.
constexpr Fixed kMaxRate = 4096 * kFixedOne;

int16_t AdvanceState() {
    FilterSession* session = FilterSession::Current();
    // Called with no session current, it fails with -1 instead of serving.
    return session ? session->Serve() : int16_t{-1};
}

// A rectangle with zero or negative height or width asks for nothing.
bool Empty(const HostRect& r) { return r.bottom <= r.top || r.right <= r.left; }

// For 3 planes, lo 0 with hi 2 passes, while hi 3 fails.
bool PlanesValid(int lo, int hi, int planes) { return lo >= 0 && lo <= hi && hi < planes; }

// Resolution is clamped to 1..30000 dpi before conversion, so 72 dpi becomes 72 × kFixedOne.
Fixed ToFixed(double dpi) { return Fixed(std::lround(std::clamp(dpi, 1.0, 30000.0) * kFixedOne)); }

uint8_t PaddingByte(int16_t padding) { return uint8_t(std::clamp<int>(padding, 0, 255)); }

}  // namespace

FilterSession::FilterSession(const HostImage& image, ColorServicesProc colorServices) : m_source(image), m_destination(image) {
    FilterRecord& r = m_record;
    // The record holds int16_t sizes with height before width, so the dimensions are narrowed
    // here.
    r.imageSize = {int16_t(image.height), int16_t(image.width)};
    r.planes = int16_t(image.planes);
    r.filterRect = {0, 0, int16_t(image.height), int16_t(image.width)};
    r.imageHRes = ToFixed(image.xDpi);
    r.imageVRes = ToFixed(image.yDpi);
    r.imageMode = image.mode;
    r.isFloating = 0;
    r.inLoPlane = r.outLoPlane = 0;
    r.inHiPlane = r.outHiPlane = int16_t(image.planes - 1);
    r.inputRate = r.maskRate = kFixedOne;
    r.inLayerPlanes = int16_t(image.planes);
    r.inTransparencyMask = 0;  // alpha stays with the host
    // The record points into this object's own buffers. Copying is deleted and no move is
    // declared, so those pointers stay valid.
    r.errorString = m_errorString;
    r.handleProcs = HostHandleProcs();
    r.advanceState = AdvanceState;
    r.displayPixels = DisplayPixels;
    r.colorServices = colorServices;
    r.hostName = "filterhost";
    r.parentWindow = 0;
}

void FilterSession::SetSelection(const HostRect& bounds, std::vector<uint8_t> mask) {
    m_record.filterRect = bounds;
    m_selection = std::move(mask);
    // A mask that is not exactly one byte per source pixel is discarded, leaving the whole image
    // selected. A 100×50 image, for example, needs 5000 bytes.
    if (m_selection.size() != std::size_t(m_source.width) * std::size_t(m_source.height)) m_selection.clear();
}

FilterSession* FilterSession::Current() { return g_current; }

FilterSession::Calling::Calling(FilterSession& session) : m_previous(g_current) { g_current = &session; }
FilterSession::Calling::~Calling() { g_current = m_previous; }

bool FilterSession::RequestPending() const {
    return !Empty(m_record.inRect) || !Empty(m_record.outRect) || !Empty(m_record.maskRect);
}

std::string FilterSession::ErrorText() const {
    // The buffer is length-prefixed: its first byte gives the number of text bytes that follow.
    return std::string(reinterpret_cast<const char*>(m_errorString) + 1, m_errorString[0]);
}

void FilterSession::WriteBackOutput() {
    // The flag is cleared after writing, so a second call before the next Serve does nothing.
    if (!m_outServed) return;
    WriteBackPixels(m_destination, m_servedOut, m_servedLo, m_servedHi, m_out.data(), m_servedRowBytes);
    m_outServed = false;
}

int16_t FilterSession::Serve() {
    // The previous output is written back first, because its buffer is reused for the new request.
    WriteBackOutput();
    FilterRecord& r = m_record;
    // Pointers are cleared before validation, so a rejected request leaves the filter with no
    // buffers.
    r.inData = r.outData = r.maskData = nullptr;
    r.inRowBytes = r.outRowBytes = r.maskRowBytes = 0;

    const int planes = m_source.planes;
    const bool wantIn = !Empty(r.inRect), wantOut = !Empty(r.outRect), wantMask = !Empty(r.maskRect);
    if ((wantIn && !PlanesValid(r.inLoPlane, r.inHiPlane, planes)) ||
        (wantOut && !PlanesValid(r.outLoPlane, r.outHiPlane, planes)))
        return -1;
    // Rates must be positive and at most kMaxRate. Output is always served at full rate.
    if ((wantIn && (r.inputRate <= 0 || r.inputRate > kMaxRate)) ||
        (wantMask && (r.maskRate <= 0 || r.maskRate > kMaxRate)))
        return -1;
    const int inPlanes = r.inHiPlane - r.inLoPlane + 1, outPlanes = r.outHiPlane - r.outLoPlane + 1;
    const int64_t inBytes = wantIn ? RequestBytes(r.inRect, inPlanes) : 0;
    const int64_t outBytes = wantOut ? RequestBytes(r.outRect, outPlanes) : 0;
    const int64_t maskBytes = wantMask ? RequestBytes(r.maskRect, 1) : 0;
    // A negative size from RequestBytes rejects the whole request.
    if (inBytes < 0 || outBytes < 0 || maskBytes < 0) return -1;

    const PixelSource source{m_source.pixels.data(), std::ptrdiff_t(m_source.RowBytes()), planes,
                             m_source.width, m_source.height};
    const PixelSource destination{m_destination.pixels.data(), std::ptrdiff_t(m_destination.RowBytes()), planes,
                                  m_destination.width, m_destination.height};
    if (wantIn) {
        m_in.resize(std::size_t(inBytes));
        // Rows are packed as width × planes: 10 columns of 3 planes give 30 bytes.
        r.inRowBytes = int32_t((r.inRect.right - r.inRect.left) * inPlanes);
        PixelSource planesIn = source;
        // Advancing the base by the low plane makes the first requested plane the start of each
        // interleaved pixel.
        planesIn.base += r.inLoPlane;
        ReducePixels(planesIn, inPlanes, r.inRect, r.inputRate, PaddingByte(r.inputPadding), m_in.data(), r.inRowBytes);
        r.inData = m_in.data();
    }
    if (wantOut) {
        m_out.resize(std::size_t(outBytes));
        r.outRowBytes = int32_t((r.outRect.right - r.outRect.left) * outPlanes);
        PixelSource planesOut = destination;
        planesOut.base += r.outLoPlane;
        ReducePixels(planesOut, outPlanes, r.outRect, kFixedOne, PaddingByte(r.outputPadding), m_out.data(),
                     r.outRowBytes);
        r.outData = m_out.data();
        m_outServed = true;
        // Remembered so WriteBackOutput puts the buffer back at the same place and planes, even if
        // the filter changes the record before the next call.
        m_servedOut = r.outRect;
        m_servedLo = r.outLoPlane;
        m_servedHi = r.outHiPlane;
        m_servedRowBytes = r.outRowBytes;
    }
    if (wantMask) {
        // No selection: the whole image is selected.
        m_maskSource.assign(std::size_t(m_source.width), 255);
        m_mask.resize(std::size_t(maskBytes));
        r.maskRowBytes = int32_t(r.maskRect.right - r.maskRect.left);
        const PixelSource selected =
            m_selection.empty() ? PixelSource{m_maskSource.data(), 0, 1, m_source.width, m_source.height}
                                : PixelSource{m_selection.data(), m_source.width, 1, m_source.width, m_source.height};
        ReducePixels(selected, 1, r.maskRect, r.maskRate, PaddingByte(r.maskPadding), m_mask.data(), r.maskRowBytes);
        r.maskData = m_mask.data();
    }
    return 0;
}
