#include "host/app/request_buffers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 4 x 4 one-plane image whose pixel (y, x) is 10 * (4y + x).
struct Ramp {
    std::vector<uint8_t> pixels;
    Ramp() {
        for (int i = 0; i < 16; ++i) pixels.push_back(uint8_t(10 * i));
    }
    PixelSource Source() const { return {pixels.data(), 4, 1, 4, 4}; }
};

std::vector<uint8_t> Reduce(const Ramp& image, HostRect rect, Fixed rate, uint8_t padding) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    std::vector<uint8_t> out(std::size_t(w * h), 0xAB);
    ReducePixels(image.Source(), 1, rect, rate, padding, out.data(), w);
    return out;
}

}  // namespace

TEST(RequestBuffers, ReductionsAverageTheirBlocksWithPadding) {
    const Ramp image;
    struct Case {
        const char* what;
        HostRect rect;
        Fixed rate;
        uint8_t padding;
        std::vector<uint8_t> want;
    };
    const Case cases[] = {
        {"rate 1 copies", {1, 1, 2, 4}, kFixedOne, 0, {50, 60, 70}},
        // (0+10+40+50)/4 = 25, (20+30+60+70)/4 = 45, ...
        {"rate 2 averages 2 x 2 blocks", {0, 0, 2, 2}, 2 * kFixedOne, 0, {25, 45, 105, 125}},
        // block rows 3..5, columns 3..5: one pixel (150) and eight padding values.
        {"rate 3 pads outside the image", {1, 1, 2, 2}, 3 * kFixedOne, 255, {(150 + 8 * 255 + 4) / 9}},
        {"rate 1 outside the image is padding", {-1, 3, 0, 5}, kFixedOne, 7, {7, 7}},
        // rate 1.5: pixel 0 covers source column 0, pixel 1 columns 1..2.
        {"fractional rate", {0, 0, 1, 2}, kFixedOne + kFixedOne / 2, 0, {0, (10 + 20 + 1) / 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(Reduce(image, c.rect, c.rate, c.padding), c.want) << c.what;
}

TEST(RequestBuffers, ReductionKeepsPlanesApart) {
    // Two pixels of three planes reduced to one.
    const std::vector<uint8_t> pixels = {0, 100, 200, 10, 110, 255};
    const PixelSource source{pixels.data(), 6, 3, 2, 1};
    uint8_t out[3] = {};
    ReducePixels(source, 3, {0, 0, 1, 1}, 2 * kFixedOne, 255, out, 3);
    // Rows 0..1: the second row is outside, so padding weighs in.
    EXPECT_EQ(out[0], (0 + 10 + 255 * 2 + 2) / 4);
    EXPECT_EQ(out[1], (100 + 110 + 255 * 2 + 2) / 4);
    EXPECT_EQ(out[2], (200 + 255 + 255 * 2 + 2) / 4);
}

TEST(RequestBuffers, RequestSizes) {
    EXPECT_EQ(RequestBytes({0, 0, 10, 20}, 3), 600);
    EXPECT_EQ(RequestBytes({0, 0, 0, 0}, 3), 0);
    EXPECT_EQ(RequestBytes({5, 0, 4, 1}, 1), -1);       // bottom above top
    EXPECT_EQ(RequestBytes({-32768, -32768, 32767, 32767}, 4), -1);  // beyond what is served
}

TEST(RequestBuffers, WriteBackDropsWhatLiesOutsideTheImage) {
    HostImage image;
    image.width = 3;
    image.height = 2;
    image.planes = 2;
    image.pixels.assign(12, 0);
    // A 2 x 2 buffer of plane 1 only, hanging over the right edge.
    const uint8_t buffer[] = {1, 2, 3, 4};
    WriteBackPixels(image, {0, 2, 2, 4}, 1, 1, buffer, 2);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 3}));
}
