/*
 * Tests the preview path of the colour engine: the reduction that fits a host image into a preview
 * control, which image modes map to a colour space, per-pixel conversion through a LUT tag for the
 * output, difference and proof layers, and rendering of whole padded rows. A fake host then
 * supplies the filter record's advanceState and displayPixels callbacks, so DisplayImageInWnd can
 * be driven inside a headless dialog. SampleImageColor is checked against the host's own
 * conversion of the reduced copy that such a display leaves behind. The callbacks are static and
 * reach the fake host through one static pointer, so only one FakeHost may be alive at a time.
 */
#include "hostapi/error.h"
#include "ui/preview/preview_window.h"
#include "hostapi/image_modes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "colour/soft_proof.h"
#include "tests/raised_text.h"
#include "host/services/color_services.h"
#include "tests/colour/test_tags.h"
#include "ui/kit/cursor.h"
#include "ui/kit/device_context.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

namespace {

// A tag whose every grid point holds the same device colour.
struct ConstantTag : TestTag {
    // The generator ignores the grid position and picks r, g or b by its last argument, the output
    // channel, so every CLUT point yields the same device colour.
    ConstantTag(uint32_t r, uint32_t g, uint32_t b)
        : TestTag(8, 256, 2, 3, [=](int, int, int, int c) { return c == 0 ? r : c == 1 ? g : b; }) {}
};

// A 16-bit tag with a CLUT that varies from point to point.
struct VariedTag : TestTag {
    VariedTag()
        : TestTag(16, 64, 9, 3, [](int i, int j, int k, int c) {
              // Each index is weighted differently and the sum is taken modulo 65536, so
              // neighbouring grid points and channels get different 16-bit values and any mistake
              // in choosing a cell or channel changes the result.
              return uint32_t((i * 7919 + j * 104729 + k * 1299709 + c * 15485863) % 65536);
          }) {}
};

// The host's conversions, counted.
int g_conversions = 0;
// Reset g_conversions just before the call being measured; every call is counted, whatever
// HostColorServices returns.
int16_t CountingServices(ColorServicesInfo* info) {
    ++g_conversions;
    return HostColorServices(info);
}

// Converts every colour to the same components: Lab (200, 100, 150), or
// the first components of the record for the other spaces.
int16_t FixedServices(ColorServicesInfo* info) {
    const int16_t lab[4] = {200, 100, 150, 0};
    // Only a Lab result is written; for any other result space the components stay as they came
    // in. It reports success on every call and never looks at the source colour.
    if (info->resultSpace == kSpaceLab) std::memcpy(info->colorComponents, lab, sizeof lab);
    return 0;
}

// The expected factor is the larger per-dimension integer quotient of area over client, plus one.
// For example, 4000/480 = 8 and 6000/640 = 9 give 10. With a zero-sized client the area sizes
// themselves plus one come out, 101 here, rather than a division by zero.
TEST(PreviewReduction, FitsTheAreaIntoTheControlWithOneToSpare) {
    const struct {
        int areaRows, areaColumns, clientRows, clientColumns, factor;
    } cases[] = {
        {1000, 800, 250, 200, 5},  // max(4, 4) + 1
        {100, 100, 250, 200, 1},
        {500, 400, 250, 200, 3},   // divides exactly: still one more
        {249, 1000, 250, 200, 6},  // columns decide
        {4000, 6000, 480, 640, 10},
        {100, 100, 0, 0, 101},     // an empty client area stays defined
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.factor, PreviewReduction(c.areaRows, c.areaColumns, c.clientRows, c.clientColumns))
            << c.areaRows << "x" << c.areaColumns << " in " << c.clientRows << "x" << c.clientColumns;
}

TEST(ImageModeSpace, AcceptsOnlyTheFourEightBitModes) {
    EXPECT_EQ(kSpaceGray, ImageModeSpace(kModeGrayScale));
    EXPECT_EQ(kSpaceRGB, ImageModeSpace(kModeRGB));
    EXPECT_EQ(kSpaceCMYK, ImageModeSpace(kModeCMYK));
    EXPECT_EQ(kSpaceLab, ImageModeSpace(kModeLab));
    // A spread of other mode numbers, up to 255, must all give -1, which the renderer treats as a
    // refusal.
    for (int mode : {0, 2, 5, 6, 7, 8, 10, 255}) EXPECT_EQ(-1, ImageModeSpace(mode)) << mode;
}

TEST(PreviewPixel, DifferencePushesEachValueAwayFromItsOutput) {
    ConstantTag tag(120, 40, 60);
    const uint8_t in[3] = {100, 200, 10};
    uint8_t output[3], difference[3];
    // With a constant tag, the output layer gives the tag's colour whatever the input is. The
    // difference layer gives 2 x input - output, clamped to 0..255.
    PreviewPixel(output, in, 3, kModeRGB, kLayerOutput, tag.tag, HostColorServices);
    PreviewPixel(difference, in, 3, kModeRGB, kLayerDifference, tag.tag, HostColorServices);
    EXPECT_EQ((std::vector<int>{120, 40, 60}), std::vector<int>(output, output + 3));
    // 2 x 100 - 120; 2 x 200 - 40 clamped; 2 x 10 - 60 clamped.
    EXPECT_EQ((std::vector<int>{80, 255, 0}), std::vector<int>(difference, difference + 3));
}

TEST(PreviewPixel, LabImagesComeBackInTheirByteScale) {
    // The tag's RGB goes back to Lab through the host: (200, 100, 150) as
    // components, read as L 78.43 a -28 b 22 and stored as L x 2.55, a + 128,
    // b + 128 again.
    ConstantTag tag(10, 20, 30);
    const uint8_t in[3] = {255, 128, 128};
    uint8_t out[3];
    // FixedServices ignores its input, so this checks only that the host's Lab components are
    // stored back into the Lab byte layout without further scaling.
    PreviewPixel(out, in, 3, kModeLab, kLayerOutput, tag.tag, FixedServices);
    EXPECT_EQ((std::vector<int>{200, 100, 150}), std::vector<int>(out, out + 3));
}

// Rows of random pixels with a few long runs and some all-255 pixels, rows
// padded on both sides with different amounts.
struct PaddedImage {
    int rows, columns, planes, inRowBytes, outRowBytes;
    std::vector<uint8_t> in, out;
    PaddedImage(int r, int c, int p, unsigned seed) : rows(r), columns(c), planes(p) {
        // Input rows carry 5 spare bytes and output rows 11. A renderer that assumed tightly
        // packed rows, or one stride for both buffers, would land on the wrong bytes.
        inRowBytes = c * p + 5;
        outRowBytes = c * p + 11;
        in.assign(size_t(inRowBytes) * r, 0xEE);
        // The fill bytes, 0xEE in and 0xCD out, let the tests see afterwards which bytes were
        // never written.
        out.assign(size_t(outRowBytes) * r, 0xCD);
        std::mt19937 rng(seed);
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < c; ++x) {
                uint8_t* px = &in[size_t(y) * inRowBytes + size_t(x) * p];
                // Columns 3, 20, 37 and so on are all-255 pixels. This test comes first, so it
                // also breaks the runs below.
                if (x % 17 == 3) {
                    std::memset(px, 255, size_t(p));
                } else if (x > 0 && x % 5 != 0) {
                    // Columns 1 to 4 of each group of five repeat the pixel before them, so column
                    // 0, 5, 10 and so on starts a run of up to five equal pixels.
                    std::memcpy(px, px - p, size_t(p));  // runs
                } else {
                    // rng() % 6 * 51 gives one of 0, 51, 102, 153, 204 or 255, so few distinct
                    // values occur. At columns 5, 15, 25 and so on, the first plane gets a full
                    // random byte.
                    for (int i = 0; i < p; ++i) px[i] = uint8_t(rng() % 6 * 51);  // few values
                    if (x % 10 == 5) px[0] = uint8_t(rng());
                }
            }
    }
    // The aggregate's field order must match PreviewRows: input data and stride, output data and
    // stride, then rows, columns and planes.
    PreviewRows Rows() { return {in.data(), inRowBytes, out.data(), outRowBytes, rows, columns, planes}; }
};

// The whole-row renderer must match PreviewPixel byte for byte for every mode, layer and plane
// count. This holds even where the renderer reuses earlier results for repeated pixels.
TEST(RenderPreviewLayer, GivesWhatEachPixelGivesForEveryModeAndLayer) {
    VariedTag tag;
    const SoftProof proof(tag.tag);  // the same shape as a printer's table back to Lab
    const struct {
        int32_t mode;
        int planes;
    } cases[] = {
        {kModeGrayScale, 1}, {kModeRGB, 3}, {kModeCMYK, 4}, {kModeLab, 3}, {kModeRGB, 5},
    };
    for (const auto& c : cases)
        for (PreviewLayer layer : {kLayerOutput, kLayerDifference, kLayerProof}) {
            // The seed mixes mode and layer, so each combination runs over different data.
            PaddedImage image(23, 41, c.planes, unsigned(c.mode * 10 + layer));
            RenderPreviewLayer(image.Rows(), c.mode, layer, tag.tag, HostColorServices, &proof);
            // Only the first four planes are converted. The 5-plane RGB case checks that the extra
            // plane is passed through unchanged.
            const int used = std::min(c.planes, 4);
            for (int y = 0; y < image.rows; ++y) {
                const uint8_t* in = &image.in[size_t(y) * image.inRowBytes];
                const uint8_t* out = &image.out[size_t(y) * image.outRowBytes];
                for (int x = 0; x < image.columns; ++x) {
                    uint8_t want[4];
                    const uint8_t* px = in + x * c.planes;
                    PreviewPixel(want, px, used, c.mode, layer, tag.tag, HostColorServices, &proof);
                    ASSERT_EQ(0, std::memcmp(want, out + x * c.planes, size_t(used)))
                        << "mode " << c.mode << " layer " << layer << " at " << y << "," << x;
                    // Planes past the fourth are copied.
                    for (int p = used; p < c.planes; ++p) ASSERT_EQ(px[p], out[x * c.planes + p]);
                }
                // The padding after each row is not written.
                for (int b = image.columns * c.planes; b < image.outRowBytes; ++b) ASSERT_EQ(0xCD, out[b]);
            }
        }
}

TEST(RenderPreviewLayer, ProofNeedsATableOfThreeDeviceChannelsBackToLab) {
    VariedTag tag;
    PaddedImage image(4, 4, 3, 1);
    // The proof layer without a SoftProof argument must raise rather than render.
    EXPECT_EQ("RenderPreviewLayer: No proof table.", RaisedText([&] {
                  RenderPreviewLayer(image.Rows(), kModeRGB, kLayerProof, tag.tag, HostColorServices);
              }));
    // The same kind of 8-bit tag as ConstantTag, but with four output channels, which SoftProof
    // must refuse.
    const TestTag fourOutputs(8, 256, 2, 4, [](int, int, int, int) { return 0u; });
    EXPECT_TRUE(SoftProof::Fits(tag.tag));
    EXPECT_FALSE(SoftProof::Fits(fourOutputs.tag));
    EXPECT_EQ("SoftProof: Not a table of three device channels to Lab.",
              RaisedText([&] { SoftProof proof(fourOutputs.tag); }));
}

// Equality with distinct values x conversions per value shows the renderer converts each distinct
// pixel once. A repeated pixel anywhere in the image costs no further host call.
TEST(RenderPreviewLayer, ConvertsEachDistinctPixelValueOnce) {
    VariedTag tag;
    const struct {
        int32_t mode;
        int planes;
        // Grey and CMYK need a second host call per value, RGB and Lab one.
        int conversionsPerValue;  // to Lab, back from RGB
    } cases[] = {
        {kModeGrayScale, 1, 2}, {kModeRGB, 3, 1}, {kModeCMYK, 4, 2}, {kModeLab, 3, 1},
    };
    for (const auto& c : cases) {
        PaddedImage image(30, 50, c.planes, 7);
        std::set<std::string> distinct;
        for (int y = 0; y < image.rows; ++y)
            for (int x = 0; x < image.columns; ++x) {
                // The key is all of the pixel's plane bytes, so two pixels count as one value only
                // if every plane matches.
                const auto* px = reinterpret_cast<const char*>(&image.in[size_t(y) * image.inRowBytes + x * c.planes]);
                distinct.insert(std::string(px, size_t(c.planes)));
            }
        g_conversions = 0;
        RenderPreviewLayer(image.Rows(), c.mode, kLayerOutput, tag.tag, CountingServices);
        EXPECT_EQ(int(distinct.size()) * c.conversionsPerValue, g_conversions) << "mode " << c.mode;
    }
}

// ---- Displaying through a host --------------------------------------------

// A host serving one image: the reduced copy is the pattern `pixel`, rows
// padded differently in the input and output buffers.
struct FakeHost {
    FilterRecord fr{};
    // The default pattern changes with row, column and plane, so a wrong offset or stride shows up
    // in the displayed data.
    std::function<uint8_t(int y, int x, int plane)> pixel = [](int y, int x, int p) {
        return uint8_t(y * 3 + x * 5 + p * 70);
    };
    std::vector<uint8_t> in, out;
    // A nonzero advanceResult makes Advance return before any buffer is built. displayResult is
    // returned from Display after it has recorded its arguments.
    int16_t advanceResult = 0, displayResult = 0;
    int advances = 0, displays = 0;
    PixelMap shown{};
    HostRect source{};
    // These stay at -1 until Display is called, so they also show whether it ran.
    int32_t row = -1, column = -1;
    // The paint context lives only during the display call: what it paints
    // is noted then, never the pointer itself.
    CWnd* contextWindow = nullptr;

    FakeHost(int16_t mode, int16_t planes, int rows, int columns) {
        fr.imageMode = mode;
        fr.planes = planes;
        // The filter area spans rows 0 to `rows` and columns 0 to `columns`. The code under test
        // reduces it into inRect.
        fr.filterRect = {0, 0, int16_t(rows), int16_t(columns)};
        fr.advanceState = Advance;
        fr.displayPixels = Display;
        fr.colorServices = HostColorServices;
        s_host = this;
    }
    ~FakeHost() { s_host = nullptr; }

    int Rows() const { return fr.inRect.bottom - fr.inRect.top; }
    int Columns() const { return fr.inRect.right - fr.inRect.left; }

    // Builds fresh buffers for whatever inRect and plane range the caller requested. Input rows
    // are padded by 3 bytes and output rows by 8, the input is filled with the pattern and the
    // output with 0xCD. Each call replaces both buffers, so the data pointers are valid only until
    // the next advance.
    static int16_t Advance() {
        FakeHost& h = *s_host;
        ++h.advances;
        if (h.advanceResult) return h.advanceResult;
        const int planes = h.fr.inHiPlane - h.fr.inLoPlane + 1;
        h.fr.inRowBytes = h.Columns() * planes + 3;
        h.fr.outRowBytes = h.Columns() * planes + 8;
        h.in.assign(size_t(h.fr.inRowBytes) * h.Rows(), 0xEE);
        h.out.assign(size_t(h.fr.outRowBytes) * h.Rows(), 0xCD);
        for (int y = 0; y < h.Rows(); ++y)
            for (int x = 0; x < h.Columns(); ++x)
                for (int p = 0; p < planes; ++p)
                    h.in[size_t(y) * h.fr.inRowBytes + size_t(x) * planes + p] = h.pixel(y, x, p);
        h.fr.inData = h.in.data();
        h.fr.outData = h.out.data();
        return 0;
    }
    static int16_t Display(const PixelMap* map, const HostRect* src, int32_t row, int32_t column,
                           void* context) {
        FakeHost& h = *s_host;
        ++h.displays;
        h.shown = *map;
        h.source = *src;
        h.row = row;
        h.column = column;
        // The context is a device context that ends with the call, so only its window is kept.
        if (context) h.contextWindow = static_cast<CDC*>(context)->Window();
        return h.displayResult;
    }
    static FakeHost* s_host;
};
FakeHost* FakeHost::s_host = nullptr;

// A dialog holding one framed preview of 148 x 128 client pixels.
constexpr int kFrame = 100;
const ControlTemplate kPreviewControls[] = {
    {kFrame, ControlKind::StaticFrame, nullptr, kStyleNone, 0, 0, 100, 80},
};
const DialogTemplate kPreviewDialog{9001, "Preview", 120, 100, kPreviewControls};

// Runs `body` with the preview frame while the dialog is open.
void WithPreview(HeadlessUser& user, const std::function<void(CWnd*)>& body) {
    // The handler must be registered before DoModal, which blocks. The body runs while the dialog
    // is open, and the Escape key then ends DoModal.
    user.OnDialog(HeadlessUser::kAnyDialog, [&](DialogDriver& d) {
        body(d.Dialog().GetDlgItem(kFrame));
        d.Key(kKeyEscape);
    });
    CDialog dialog(kPreviewDialog);
    dialog.DoModal();
}

// Any black pixel counts as ink, so a blank control gives false. It is used to show that a refusal
// notice was painted.
bool SurfaceHasInk(CWnd* window) {
    PixelSurface& s = window->Surface();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.GetPixel(x, y) == RGB(0, 0, 0)) return true;
    return false;
}

TEST(DisplayImageInWnd, AsksTheHostForACopyThatFitsTheControl) {
    HeadlessUser user;
    FakeHost host(kModeRGB, 3, 600, 450);  // 128 x 148 client: f = max(4, 3) + 1
    WithPreview(user, [&](CWnd* frame) {
        CRect client;
        frame->GetClientRect(&client);
        ASSERT_EQ(128, client.Height());
        ASSERT_EQ(148, client.Width());
        EXPECT_TRUE(DisplayImageInWnd(&host.fr, frame, kLayerInput, nullptr, true));

        // 600 rows and 450 columns divided by the factor 5 give the 120 x 90 copy.
        const HostRect shown{0, 0, 120, 90};
        for (const HostRect& r : {host.fr.inRect, host.fr.outRect, host.fr.maskRect}) {
            EXPECT_EQ(shown.bottom, r.bottom);
            EXPECT_EQ(shown.right, r.right);
            EXPECT_EQ(0, r.top + r.left);
        }
        // The rates are fixed-point values, so the factor of 5 appears as 5 x kFixedOne.
        EXPECT_EQ(5 * kFixedOne, host.fr.inputRate);
        EXPECT_EQ(5 * kFixedOne, host.fr.maskRate);
        EXPECT_EQ(0, host.fr.inLoPlane + host.fr.outLoPlane);
        EXPECT_EQ(2, host.fr.inHiPlane);
        EXPECT_EQ(2, host.fr.outHiPlane);
        EXPECT_EQ(255, host.fr.inputPadding);
        EXPECT_EQ(255, host.fr.outputPadding);
        EXPECT_EQ(255, host.fr.maskPadding);

        EXPECT_EQ(1, host.displays);
        EXPECT_EQ(1, host.shown.version);
        EXPECT_EQ(kModeRGB, host.shown.imageMode);
        // The input layer is shown straight from the host's input buffer, with its own row stride.
        EXPECT_EQ(host.in.data(), host.shown.baseAddr);
        EXPECT_EQ(host.fr.inRowBytes, host.shown.rowBytes);
        EXPECT_EQ(3, host.shown.colBytes);
        EXPECT_EQ(1, host.shown.planeBytes);
        EXPECT_EQ(120, host.source.bottom);
        EXPECT_EQ(90, host.source.right);
        EXPECT_EQ(0, host.row);
        EXPECT_EQ(0, host.column);
        EXPECT_EQ(frame, host.contextWindow);
    });
}

TEST(DisplayImageInWnd, InputNeedsNoTagAndWritesNothingToTheOutputBuffer) {
    HeadlessUser user;
    FakeHost host(kModeRGB, 3, 600, 450);
    WithPreview(user, [&](CWnd* frame) {
        EXPECT_TRUE(DisplayImageInWnd(&host.fr, frame, kLayerInput, nullptr, true));
        // With the input layer, every output byte, padding included, still holds the fill written
        // by Advance.
        for (uint8_t b : host.out) ASSERT_EQ(0xCD, b);
    });
}

TEST(DisplayImageInWnd, DifferenceShowsTheOutputBufferWithItsOwnRowBytes) {
    HeadlessUser user;
    FakeHost host(kModeRGB, 3, 600, 450);
    // Planes are 100, 200 and 10 or 11 by column parity. Both blue values give 2 x 10 - 60 or 2 x
    // 11 - 60, below zero, so blue clamps to 0 in every column.
    host.pixel = [](int, int x, int p) { return uint8_t(p == 0 ? 100 : p == 1 ? 200 : 10 + x % 2); };
    ConstantTag tag(120, 40, 60);
    WithPreview(user, [&](CWnd* frame) {
        EXPECT_TRUE(DisplayImageInWnd(&host.fr, frame, kLayerDifference, &tag.tag, true));
        EXPECT_EQ(host.out.data(), host.shown.baseAddr);
        EXPECT_EQ(host.fr.outRowBytes, host.shown.rowBytes);
        const uint8_t* last = &host.out[size_t(host.Rows() - 1) * host.fr.outRowBytes];
        EXPECT_EQ(80, last[0]);
        EXPECT_EQ(255, last[1]);
        EXPECT_EQ(0, last[2]);
        EXPECT_EQ(0xCD, last[host.Columns() * 3]);  // padding untouched
    });
}

TEST(DisplayImageInWnd, RefusedModesShowTheNoticeInTheControl) {
    for (int16_t mode : {0, 2, 5, 8, 10, 42}) {
        HeadlessUser user;
        FakeHost host(mode, 3, 600, 450);
        WithPreview(user, [&](CWnd* frame) {
            // Refused modes return false before the host is asked for any pixels, yet still paint
            // a notice into the control.
            EXPECT_FALSE(DisplayImageInWnd(&host.fr, frame, kLayerOutput, nullptr, true)) << mode;
            EXPECT_EQ(0, host.advances) << mode;
            EXPECT_TRUE(SurfaceHasInk(frame)) << mode;
        });
    }
}

TEST(DisplayImageInWnd, BeepsUnlessQuiet) {
    for (int16_t mode : {int16_t{kModeRGB}, int16_t{2}})
        for (bool quiet : {true, false}) {
            HeadlessUser user;
            FakeHost host(mode, 3, 600, 450);
            WithPreview(user, [&](CWnd* frame) { DisplayImageInWnd(&host.fr, frame, kLayerInput, nullptr, quiet); });
            // Both a shown RGB image and refused mode 2 give one MB_OK beep unless quiet is set.
            EXPECT_EQ(quiet ? std::vector<unsigned>{} : std::vector<unsigned>{MB_OK}, user.Beeps())
                << "mode " << mode << " quiet " << quiet;
        }
}

// Each case fails at a different step: no window, output layer without a tag, advanceState
// failing, and displayPixels failing. Whichever step fails, the cursor must be the arrow again
// afterwards.
TEST(DisplayImageInWnd, FailuresRaiseTheirMessagesAndRestoreTheArrow) {
    ConstantTag tag(1, 2, 3);
    const struct {
        const char* message;
        bool window;
        int32_t layer;
        bool withTag;
        int16_t advanceResult, displayResult;
    } cases[] = {
        {"AdobeDisplayImageInWnd: No pWnd", false, kLayerInput, false, 0, 0},
        {"DisplayImageInWnd: No LutTag", true, kLayerOutput, false, 0, 0},
        {"advanceState no go!", true, kLayerOutput, true, -1, 0},
        {"DisplayPixels error.", true, kLayerDifference, true, 0, 1},
    };
    for (const auto& c : cases) {
        HeadlessUser user;
        FakeHost host(kModeRGB, 3, 600, 450);
        host.advanceResult = c.advanceResult;
        host.displayResult = c.displayResult;
        std::string raised;
        WithPreview(user, [&](CWnd* frame) {
            try {
                DisplayImageInWnd(&host.fr, c.window ? frame : nullptr, c.layer, c.withTag ? &tag.tag : nullptr, false);
            } catch (const Error& error) {
                raised = error.what();
            }
        });
        EXPECT_EQ(c.message, raised);
        EXPECT_EQ(IDC_ARROW, GetCursor()->id) << c.message;
    }
}

// ---- Sampling -------------------------------------------------------------

TEST(SampleImageColor, ConvertsThePixelOfTheReducedCopy) {
    HeadlessUser user;
    FakeHost host(kModeRGB, 3, 600, 450);
    // Sampling reads the reduced copy, so a display must have run first to set up inRect and the
    // input buffer.
    WithPreview(user, [&](CWnd* frame) { DisplayImageInWnd(&host.fr, frame, kLayerInput, nullptr, true); });
    double lab[3] = {-1, -1, -1};
    // The point is x 7 and y 11, so it reads pattern row 11, column 7.
    ASSERT_TRUE(SampleImageColor(&host.fr, kSpaceLab, lab, CPoint{7, 11}));  // x 7, y 11

    ColorServicesInfo info{};
    info.infoSize = sizeof info;
    info.selector = kColorServicesConvert;
    info.sourceSpace = kSpaceRGB;
    info.resultSpace = kSpaceLab;
    for (int p = 0; p < 3; ++p) info.colorComponents[p] = host.pixel(11, 7, p);
    ASSERT_EQ(0, HostColorServices(&info));
    // L comes back on a 0..100 scale from its 0..255 component, and a and b have 128 subtracted.
    EXPECT_DOUBLE_EQ(info.colorComponents[0] * 100.0 / 255.0, lab[0]);
    EXPECT_EQ(info.colorComponents[1] - 128, lab[1]);
    EXPECT_EQ(info.colorComponents[2] - 128, lab[2]);
    EXPECT_TRUE(user.MessageBoxes().empty());
}

TEST(SampleImageColor, RefusesWithoutServicesModeOrPixel) {
    HeadlessUser user;
    FakeHost host(kModeRGB, 3, 600, 450);
    WithPreview(user, [&](CWnd* frame) { DisplayImageInWnd(&host.fr, frame, kLayerInput, nullptr, true); });
    double out[3] = {1, 2, 3};

    // The copy has 90 columns, 0..89, so x = 90 falls outside it.
    EXPECT_FALSE(SampleImageColor(&host.fr, kSpaceLab, out, CPoint{90, 0}));  // one past the last column
    EXPECT_FALSE(SampleImageColor(&host.fr, kSpaceLab, out, CPoint{0, -1}));
    host.fr.colorServices = nullptr;
    EXPECT_FALSE(SampleImageColor(&host.fr, kSpaceLab, out, CPoint{0, 0}));
    // Out-of-range points and missing colour services fail without any message box.
    EXPECT_TRUE(user.MessageBoxes().empty());

    host.fr.colorServices = HostColorServices;
    // An unsupported mode is the only refusal here that shows a message. The output array must
    // keep its earlier values.
    host.fr.imageMode = 2;
    EXPECT_FALSE(SampleImageColor(&host.fr, kSpaceLab, out, CPoint{0, 0}));
    ASSERT_EQ(1u, user.MessageBoxes().size());
    const MessageBoxRecord& box = user.MessageBoxes()[0];
    EXPECT_EQ("Image must be in Grayscale, RGB, CMYK, or Lab Color mode.", box.text);
    EXPECT_EQ("Invalid Image Mode", box.caption);
    EXPECT_EQ(unsigned(MB_ICONEXCLAMATION | MB_OK), box.type);
    EXPECT_EQ((std::vector<double>{1, 2, 3}), std::vector<double>(out, out + 3));
}

}  // namespace
