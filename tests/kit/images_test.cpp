// Icons and cursors from image resources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "resources/image_ids.h"
#include "ui/kit/cursor.h"
#include "ui/kit/images.h"

using testing::ElementsAre;

namespace {

// Each character of a row is a palette index. A character past the palette, pixels past a short
// row, and every pixel of a missing row all become 0, which is fully transparent.
TEST(Images, PaletteIndexesBecomePixelsAndTheRestStaysTransparent) {
    constexpr uint32_t kPalette[] = {0x00000000, 0xFF000000, 0xFFFFFFFF};
    constexpr const char* kRows[] = {"012", "2z", nullptr};
    const ImageResource image{1, 3, 3, kPalette, kRows};
    EXPECT_THAT(ImageToArgb(image),
                ElementsAre(0x00000000u, 0xFF000000u, 0xFFFFFFFFu,  // row 0
                            0xFFFFFFFFu, 0u, 0u,                    // 'z' is past the palette; short row
                            0u, 0u, 0u));                           // missing row
}

TEST(Images, ModuleIconsAndThePickCursorLoadByNumber) {
    for (int id : {kIconUndo, kIconInitTable, kIconSample, kIconGraph, kIconTable, kIconGradient}) {
        SCOPED_TRACE(id);
        HICON icon = LoadIcon(id);
        ASSERT_NE(icon, nullptr);
        EXPECT_GT(icon->width, 0);
    }
    // Loads the pick cursor; its hot spot must lie inside the image.
    HCURSOR pick = LoadCursorResource(kCursorPick);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->id, kCursorPick);
    EXPECT_LT(pick->image->hotX, pick->image->width);
    SetCursor(pick);
    EXPECT_EQ(GetCursor(), pick);
    // Destroying the current cursor makes the arrow current again.
    DestroyCursor(pick);  // the current cursor goes back to the arrow
    EXPECT_EQ(GetCursor()->id, IDC_ARROW);
    // An unknown id loads nothing, and a standard cursor such as IDC_WAIT carries no image.
    EXPECT_EQ(LoadCursorResource(4242), nullptr);
    EXPECT_EQ(LoadStandardCursor(IDC_WAIT)->image, nullptr);
}

}  // namespace
