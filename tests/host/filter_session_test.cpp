/*
 * Tests FilterSession, which describes a HostImage in a FilterRecord and serves that record's
 * input, output and mask requests. Each test sets rectangles, planes and rates on the record, then
 * calls Serve or advanceState while a FilterSession::Calling is held, and reads the served buffers
 * with At. Output written into outData reaches Destination only at the next request or at
 * WriteBackOutput, while input is reduced from the source image whatever the destination holds.
 * Malformed requests get a nonzero result, and handle blocks keep their bytes across unlocks.
 */
#include "host/app/filter_session.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// A 6 x 4 RGB image: pixel (y, x) = (y, x, 100 + 10y + x).
HostImage SmallRgb() {
    HostImage image;
    image.width = 4;
    image.height = 6;
    image.mode = kModeRGB;
    image.planes = 3;
    image.xDpi = 144;
    image.yDpi = 72.5;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) image.pixels.insert(image.pixels.end(), {uint8_t(y), uint8_t(x), uint8_t(100 + 10 * y + x)});
    return image;
}

// Address of pixel (y, x) in a served buffer, given its row stride and the number of interleaved
// planes it holds.
const uint8_t* At(const void* data, int32_t rowBytes, int planes, int y, int x) {
    return static_cast<const uint8_t*>(data) + y * rowBytes + x * planes;
}

}  // namespace

TEST(FilterSession, BlockDescribesTheImage) {
    FilterSession session(SmallRgb(), nullptr);
    const FilterRecord& r = session.Record();
    EXPECT_EQ(r.imageSize.v, 6);
    EXPECT_EQ(r.imageSize.h, 4);
    EXPECT_EQ(r.planes, 3);
    EXPECT_EQ(r.filterRect.bottom, 6);
    EXPECT_EQ(r.filterRect.right, 4);
    // Resolutions are 16.16 fixed point: 144 dpi gives 144 x 65536, and 72.5 dpi gives 72 x 65536
    // plus half of 65536.
    EXPECT_EQ(r.imageHRes, 144 * 65536);
    EXPECT_EQ(r.imageVRes, 72 * 65536 + 32768);
    EXPECT_EQ(r.imageMode, kModeRGB);
    // Unless the plug-in asks otherwise, input reaches to the last plane, planes - 1 = 2.
    EXPECT_EQ(r.inHiPlane, 2);
    EXPECT_NE(r.errorString, nullptr);
    EXPECT_NE(r.handleProcs, nullptr);
    EXPECT_NE(r.advanceState, nullptr);
    EXPECT_NE(r.displayPixels, nullptr);
}

TEST(FilterSession, ServesReducedInputFullOutputAndMask) {
    FilterSession session(SmallRgb(), nullptr);
    FilterRecord& r = session.Record();
    // At rate 2 each served pixel averages a 2 x 2 block, so 3 rows by 2 columns cover all 6 x 4
    // source pixels.
    r.inRect = r.maskRect = {0, 0, 3, 2};  // at rate 2: the whole image
    r.outRect = {4, 2, 7, 4};              // one row beyond the image
    r.inputRate = r.maskRate = 2 * kFixedOne;
    r.inLoPlane = 2;
    r.inHiPlane = 2;
    r.outputPadding = 9;
    r.maskPadding = 0;
    FilterSession::Calling calling(session);
    ASSERT_EQ(r.advanceState(), 0);

    // Only plane 2 of 2 columns is served, so a reduced row holds 2 bytes.
    EXPECT_EQ(r.inRowBytes, 2);
    // Blue of rows 2..3, columns 2..3: 100 + 10y + x averaged.
    EXPECT_EQ(*At(r.inData, r.inRowBytes, 1, 1, 1), (122 + 123 + 132 + 133 + 2) / 4);
    // Output is never reduced: 2 columns of 3 planes make 6 bytes a row, and its first pixel is
    // source row 4, column 2, with blue 100 + 40 + 2 = 142.
    EXPECT_EQ(r.outRowBytes, 6);
    EXPECT_EQ(At(r.outData, r.outRowBytes, 3, 0, 0)[2], 142);
    EXPECT_EQ(At(r.outData, r.outRowBytes, 3, 2, 1)[0], 9);  // row 6: padding
    EXPECT_EQ(r.maskRowBytes, 2);
    EXPECT_EQ(*At(r.maskData, r.maskRowBytes, 1, 2, 1), 255);
}

TEST(FilterSession, OutputIsWrittenBackBeforeTheNextRequest) {
    FilterSession session(SmallRgb(), nullptr);
    FilterRecord& r = session.Record();
    // Row 1, columns 1 and 2, all three planes: the 6 bytes filled with 200 below.
    r.outRect = {1, 1, 2, 3};
    FilterSession::Calling calling(session);
    ASSERT_EQ(session.Serve(), 0);
    std::fill_n(static_cast<uint8_t*>(r.outData), 6, uint8_t{200});
    EXPECT_EQ(session.Destination().pixels[(1 * 4 + 1) * 3], 1);  // not yet
    // An empty output rectangle asks for no output, so outData comes back null, yet the request
    // still flushes the previous output into the destination.
    r.outRect = {0, 0, 0, 0};
    r.inRect = {1, 0, 2, 4};
    ASSERT_EQ(session.Serve(), 0);
    EXPECT_EQ(session.Destination().pixels[(1 * 4 + 1) * 3], 200);
    EXPECT_EQ(session.Destination().pixels[(1 * 4 + 3) * 3], 1);  // outside the rectangle
    // Byte 3 of the input row is the source red of pixel (1, 1), 1, not the 200 just written.
    EXPECT_EQ(static_cast<const uint8_t*>(r.inData)[3], 1);  // input still from the source
    EXPECT_EQ(r.outData, nullptr);
}

// The preview's pattern: the same reduced area asked for again and again,
// its output buffer used as scratch for each picture.
TEST(FilterSession, InputComesFromTheSourceWhateverTheOutputHeld) {
    const HostImage image = SmallRgb();
    FilterSession session(image, nullptr);
    FilterRecord& r = session.Record();
    FilterSession::Calling calling(session);
    std::vector<uint8_t> firstIn;
    // The first round fills the output with 7; the second must see that 7 in its output buffer
    // before filling 250.
    for (uint8_t scratch : {uint8_t{7}, uint8_t{250}}) {
        r.inRect = r.outRect = r.maskRect = {0, 0, 3, 2};
        r.inputRate = r.maskRate = 2 * kFixedOne;
        ASSERT_EQ(r.advanceState(), 0);
        const auto* in = static_cast<const uint8_t*>(r.inData);
        const std::vector<uint8_t> served(in, in + 3 * r.inRowBytes);
        if (firstIn.empty()) firstIn = served;
        EXPECT_EQ(served, firstIn);
        // The output buffer holds the destination as it stands.
        EXPECT_EQ(At(r.outData, r.outRowBytes, 3, 1, 1)[2], scratch == 7 ? 111 : 7);
        // The output rectangle is 3 full-resolution rows of 2 pixels, 3 x outRowBytes = 18 bytes,
        // covering pixel (1, 1).
        std::fill_n(static_cast<uint8_t*>(r.outData), 3 * r.outRowBytes, scratch);
    }
    EXPECT_EQ(firstIn[0], (0 + 0 + 1 + 1 + 2) / 4);  // red of rows 0..1, columns 0..1
    EXPECT_EQ(session.Destination().pixels[(1 * 4 + 1) * 3], 7);  // the first picture, written back
    r.inRect = r.outRect = r.maskRect = {0, 0, 0, 0};
    // With every rectangle empty, this flushes the second picture's 250 without serving more data.
    session.WriteBackOutput();
    EXPECT_EQ(session.Destination().pixels[(1 * 4 + 1) * 3], 250);
    // Pixel (3, 3) lies outside the 3 x 2 output rectangle and keeps its source blue.
    EXPECT_EQ(session.Destination().pixels[(3 * 4 + 3) * 3 + 2], image.pixels[(3 * 4 + 3) * 3 + 2]);
}

TEST(FilterSession, MalformedRequestsAreRefused) {
    struct Case {
        const char* what;
        void (*set)(FilterRecord&);
    };
    // Each case spoils one field: plane 3 of a three-plane image, low plane above high, a zero or
    // negative rate, or a 65535 x 65535 output; a fresh session per case keeps refusals apart.
    const Case cases[] = {
        {"plane beyond the image", [](FilterRecord& r) { r.inRect = {0, 0, 1, 1}; r.inHiPlane = 3; }},
        {"planes reversed", [](FilterRecord& r) { r.outRect = {0, 0, 1, 1}; r.outLoPlane = 2; r.outHiPlane = 1; }},
        {"rate zero", [](FilterRecord& r) { r.inRect = {0, 0, 1, 1}; r.inputRate = 0; }},
        {"negative mask rate", [](FilterRecord& r) { r.maskRect = {0, 0, 1, 1}; r.maskRate = -kFixedOne; }},
        {"area too large", [](FilterRecord& r) { r.outRect = {-32768, -32768, 32767, 32767}; }},
    };
    for (const Case& c : cases) {
        FilterSession session(SmallRgb(), nullptr);
        c.set(session.Record());
        EXPECT_NE(session.Serve(), 0) << c.what;
    }
}

TEST(FilterSession, HandlesSurviveAndAcceptUnlockingTwice) {
    FilterSession session(SmallRgb(), nullptr);
    HandleProcs& procs = *session.Record().handleProcs;
    // A 4-byte block: the byte written through the first lock must survive two unlocks and a
    // relock.
    HostHandle h = procs.newProc(4);
    ASSERT_NE(h, nullptr);
    auto* bytes = static_cast<uint8_t*>(procs.lockProc(h, 1));
    ASSERT_NE(bytes, nullptr);
    bytes[0] = 0xF4;
    procs.unlockProc(h);
    procs.unlockProc(h);
    EXPECT_EQ(static_cast<uint8_t*>(procs.lockProc(h, 1))[0], 0xF4);
    EXPECT_EQ(procs.lockProc(nullptr, 1), nullptr);
    // A negative size and a null handle both give null instead of a block.
    EXPECT_EQ(procs.newProc(-1), nullptr);
    procs.disposeProc(h);
}
