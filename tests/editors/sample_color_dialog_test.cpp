// The Sample Color dialog worked headless over a small host image.
#include "ui/editors/sample_color_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "colour/color_conversions.h"
#include "tests/colour/test_tags.h"
#include "tests/editors/editor_host.h"
#include "ui/kit/controls.h"
#include "ui/kit/cursor.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

namespace {

// Thirty-three grid points per axis.
constexpr int kGrid = 33;

// Answers every conversion to Lab with the components of `s_lab`, so the
// readouts see chosen Lab values; other conversions keep the components.
ColorComponents s_lab{};
// This stands in for the host's colour services. Only conversions whose result space is Lab are
// overwritten, and it returns 0 in every case. s_lab is a global because a plain function pointer
// cannot carry state.
int16_t FixedLab(ColorServicesInfo* info) {
    if (info->resultSpace == kSpaceLab) std::memcpy(info->colorComponents, s_lab, sizeof s_lab);
    return 0;
}

class SampleColorTest : public ::testing::Test {
protected:
    // Every CLUT entry holds 30000 on every channel. The picked RGB starts at (10, 20, 30), which
    // an OK without a pick must hand back unchanged.
    SampleColorTest()
        : tag(16, 256, kGrid, 3, [](int, int, int, int) { return 30000u; }),
          editor(tag.tag, &host.block) {
        dialog.m_pAppState = &editor.state;
        const double start[3] = {10, 20, 30};
        std::memcpy(dialog.m_pickedRGB, start, sizeof start);
    }

    // Registers the script for the Sample Color template, then runs the modal loop, which the
    // script must end.
    int Run(const std::function<void(DialogDriver&)>& script) {
        user.OnDialog(kSampleColourTemplate, script);
        return dialog.DoModal();
    }

    // Pixel (row, column) of the host's copy in the dialog's client coordinates.
    CPoint ImagePoint(int row, int column) {
        // Column is x and row is y. The point is taken from the image control's client coordinates
        // through the screen into the dialog's.
        CPoint p{column, row};
        dialog.GetDlgItem(kIdSampleImage)->ClientToScreen(&p);
        dialog.ScreenToClient(&p);
        return p;
    }
    // Reads a level meter's current position.
    static int Meter(DialogDriver& d, int id) { return d.Item<CProgressCtrl>(id).GetPos(); }

    // The host and the tag are declared before the editor, which takes tag.tag and &host.block
    // when it is built.
    ImageHost host;
    TestTag tag;
    EditorState editor;
    HeadlessUser user;
    CSampleColorDlg dialog;
};

TEST_F(SampleColorTest, OkWithoutAPickReturnsTheColourGivenAndCancelReportsCancel) {
    Run([&](DialogDriver& d) {
        // The dialog opens on the Input layer. The L meter spans 0..100 and the a meter 0..255.
        // The RGB readouts are three characters wide.
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(kIdSampleInput), BST_CHECKED);
        EXPECT_EQ(d.Text(kIdSampleLayerLabel), "Current Layer:(Input)");
        EXPECT_EQ(d.Item<CProgressCtrl>(kIdSampleLMeter).GetRangeMax(), 100);
        EXPECT_EQ(d.Item<CProgressCtrl>(kIdSampleAMeter).GetRangeMax(), 255);
        EXPECT_EQ(d.Text(kIdSampleRed), " 10");
        EXPECT_EQ(d.Text(kIdSampleBlue), " 30");
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_EQ(dialog.m_pickedRGB[0], 10);
    EXPECT_EQ(dialog.m_pickedRGB[1], 20);
    EXPECT_EQ(dialog.m_pickedRGB[2], 30);
    // The same dialog object is run again, and Escape ends it with IDCANCEL.
    EXPECT_EQ(Run([](DialogDriver& d) { d.Key(kKeyEscape); }), IDCANCEL);
}

TEST_F(SampleColorTest, ReadoutsShowLabTheNominalGridPositionAndTheLevels) {
    // With FixedLab installed, every Lab readout comes from s_lab instead of a real conversion.
    host.block.colorServices = &FixedLab;
    struct Case {
        ColorComponents lab;
        const char *l, *a, *b, *gridL, *gridA, *gridB;
        int meterL, meterA, meterB;
    };
    // In the second case the L readout rounds 99.6 up to " 100", while the L meter shows 99. The a
    // and b meters show the raw components, 127 and 128, rather than a and b.
    const Case cases[] = {
        // Grid positions in the 16-bit tables' encoding, 33 points: L x 652.8
        // x 32 / 65535 and (a + 128) x 256 x 32 / 65535, less 16 for a and b.
        // L 100.00000000000001, a 127, b -128: L at 65280 x 32 / 65535 =
        // 31.876, a at the same less 16 = 15.876, b at 0 - 16.
        {{255, 255, 0, 0}, " 100", " 127", "-128", " 31.9", " 15.9", "-16.0", 100, 255, 0},
        // L 99.6, a -1, b 0: L at 65024 x 32 / 65535 = 31.750; a at 32512 x 32
        // / 65535 - 16 = -0.125; b at 32768 x 32 / 65535 - 16 = 0.0002.
        {{254, 127, 128, 0}, " 100", "  -1", "   0", " 31.8", " -0.1", "  0.0", 99, 127, 128},
    };
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            std::memcpy(s_lab, c.lab, sizeof s_lab);
            // Readouts are refreshed by calling UpdateReadouts directly, since no mouse event
            // follows the change to s_lab.
            dialog.UpdateReadouts();
            EXPECT_EQ(d.Text(kIdSampleLabL), c.l);
            EXPECT_EQ(d.Text(kIdSampleLabA), c.a);
            EXPECT_EQ(d.Text(kIdSampleLabB), c.b);
            EXPECT_EQ(d.Text(kIdSampleLutPointL), c.gridL);
            EXPECT_EQ(d.Text(kIdSampleLutPointA), c.gridA);
            EXPECT_EQ(d.Text(kIdSampleLutPointB), c.gridB);
            EXPECT_EQ(Meter(d, kIdSampleLMeter), c.meterL);
            EXPECT_EQ(Meter(d, kIdSampleAMeter), c.meterA);
            EXPECT_EQ(Meter(d, kIdSampleBMeter), c.meterB);
        }
        d.Click(IDOK);
    });
}

TEST_F(SampleColorTest, PicksThePixelUnderTheMouseAndNothingOffTheImage) {
    Run([&](DialogDriver& d) {
        // A press on pixel (7, 12) samples it at once and starts tracking. PixelAt gives the host
        // image's RGB at that row and column for comparison.
        d.MouseDown(ImagePoint(7, 12));
        uint8_t pixel[3];
        ImageHost::PixelAt(7, 12, pixel);
        EXPECT_EQ(dialog.m_pickedRGB[0], pixel[0]);
        EXPECT_EQ(dialog.m_pickedRGB[1], pixel[1]);
        EXPECT_EQ(dialog.m_pickedRGB[2], pixel[2]);
        char text[8];
        std::snprintf(text, sizeof text, "%3d", pixel[0]);
        EXPECT_EQ(d.Text(kIdSampleRed), text);
        // While the button is held, each move samples the pixel under the mouse.
        d.MouseMove(ImagePoint(ImageHost::kRows - 1, ImageHost::kColumns - 1));  // still tracking
        ImageHost::PixelAt(ImageHost::kRows - 1, ImageHost::kColumns - 1, pixel);
        EXPECT_EQ(dialog.m_pickedRGB[0], pixel[0]);
        // Just past the last column and row the host delivered: not sampled.
        d.MouseMove(ImagePoint(3, ImageHost::kColumns));
        // Moves one column or row past the image, or above it, leave the last pick in place.
        d.MouseMove(ImagePoint(ImageHost::kRows, 3));
        d.MouseMove(ImagePoint(-1, 3));
        EXPECT_EQ(dialog.m_pickedRGB[0], pixel[0]);
        EXPECT_EQ(dialog.m_pickedRGB[1], pixel[1]);
        // Releasing ends tracking, so later moves sample nothing even over the image.
        d.MouseUp(ImagePoint(3, 3));
        d.MouseMove(ImagePoint(3, 3));  // not tracking any more
        EXPECT_EQ(dialog.m_pickedRGB[0], pixel[0]);

        // The cursor follows the mouse without a button down: the pick cursor over the image, the
        // arrow off it.
        d.MouseMove(ImagePoint(2, 2));
        EXPECT_EQ(GetCursor(), &kPickCursor);
        d.MouseMove(ImagePoint(2, ImageHost::kColumns + 5));
        EXPECT_EQ(GetCursor()->id, IDC_ARROW);
        d.Click(IDOK);
    });
    // After OK the last tracked pick is kept: the bottom-right pixel, whose red the host image
    // makes 4 x (kColumns - 1).
    EXPECT_EQ(dialog.m_pickedRGB[0], 4 * (ImageHost::kColumns - 1));
}

TEST_F(SampleColorTest, LayerButtonsRedrawTheImageEachTimeWithABeep) {
    Run([&](DialogDriver& d) {
        // Across this sequence of three layer clicks and one repaint, displays rise by four.
        // Output displays rise by three: the Output click, the repaint on Output and the Diff
        // click.
        const int displays = host.displays;
        const size_t beeps = user.Beeps().size();
        d.Click(kIdSampleOutput);
        EXPECT_EQ(d.Text(kIdSampleLayerLabel), "Current Layer:(Output)");
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(kIdSampleInput), BST_UNCHECKED);
        // m_nLayer is 1 on Output and 0 on Input.
        EXPECT_EQ(dialog.m_nLayer, 1);
        EXPECT_EQ(host.outputDisplays, 1);
        d.Repaint();  // the Output layer again, through the working tag
        EXPECT_EQ(host.outputDisplays, 2);
        d.Click(kIdSampleDifference);
        EXPECT_EQ(d.Text(kIdSampleLayerLabel), "Current Layer:(Diff)");
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(kIdSampleOutput), BST_UNCHECKED);
        d.Click(kIdSampleInput);
        EXPECT_EQ(d.Text(kIdSampleLayerLabel), "Current Layer:(Input)");
        EXPECT_EQ(dialog.m_nLayer, 0);
        EXPECT_EQ(host.displays, displays + 4);
        EXPECT_EQ(host.outputDisplays, 3);
        // Four beeps accompany the four displays, and the last one is MB_OK.
        EXPECT_EQ(user.Beeps().size(), beeps + 4);
        EXPECT_EQ(user.Beeps().back(), MB_OK);
        d.Click(IDCANCEL);
    });
}

}  // namespace
