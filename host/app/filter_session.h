#pragma once
// One image under a filter: the parameter block the host fills for it, the
// buffers of the filter's current request, the source image the filter
// reads, and the destination that takes the filter's output. The source
// never changes during the run, so what a filter writes into its output
// buffer never comes back to it as input.
#include <string>
#include <vector>

#include "hostapi/host_interface.h"
#include "host/app/host_image.h"

class FilterSession {
public:
    FilterSession(const HostImage& image, ColorServicesProc colorServices);
    FilterSession(const FilterSession&) = delete;
    FilterSession& operator=(const FilterSession&) = delete;

    FilterRecord& Record() { return m_record; }

    // Restricts the filter to a selection: `bounds` becomes the filter
    // rectangle and `mask` (one byte per image pixel, rows of the image's
    // width; 0 outside, 255 fully inside) the filter's mask. Without a
    // selection the whole image is selected.
    void SetSelection(const HostRect& bounds, std::vector<uint8_t> mask);
    // The source with the filter's output written in so far.
    const HostImage& Destination() const { return m_destination; }

    // advanceState: writes the last output back, then fills the buffers of
    // the rectangles and planes now requested: input and mask from the
    // source, output from the destination. 0 when served.
    int16_t Serve();
    // Writes the output buffer of the last request into the destination.
    void WriteBackOutput();
    // Any of the three rectangles asks for an area.
    bool RequestPending() const;

    std::string ErrorText() const;
    void ClearErrorText() { m_errorString[0] = 0; }

    // The session of the filter call in progress, for the callbacks
    // without arguments.
    static FilterSession* Current();
    class Calling {
    public:
        explicit Calling(FilterSession& session);
        ~Calling();
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;

    private:
        FilterSession* m_previous;
    };

private:
    const HostImage m_source;
    HostImage m_destination;
    FilterRecord m_record{};
    uint8_t m_errorString[kErrorStringSize]{};
    std::vector<uint8_t> m_in, m_out, m_mask, m_maskSource;
    std::vector<uint8_t> m_selection;  // empty: all selected
    bool m_outServed = false;
    HostRect m_servedOut{};
    int m_servedLo = 0, m_servedHi = -1;
    std::ptrdiff_t m_servedRowBytes = 0;
};
