// The results viewer worked headless by a scripted user.
#include "ui/editors/results_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "colour/color_conversions.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "profile/icc_profile.h"
#include "tests/colour/test_tags.h"
#include "tests/editors/editor_host.h"
#include "ui/editors/sample_color_dialog.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"

namespace {

// Thirty-three grid points per axis, so grid indices run 0 to 32 and kGrid - 1 = 32 is the divisor
// that spreads them over the table's full range.
constexpr int kGrid = 33;

// Red follows L in the CLUT and is turned over by its output table, so the
// whole tag's red falls where the CLUT's rises.
struct TurnedRedTag : TestTag {
    // Channel c of each CLUT entry is the grid index along axis c, scaled to 0..65535. Index 32
    // gives 65535, and index 16 gives 16 x 65535 / 32 = 32767 after integer truncation.
    TurnedRedTag()
        : TestTag(16, 256, kGrid, 3, [](int i, int j, int k, int c) {
              const int index[3] = {i, j, k};
              return uint32_t(index[c]) * 65535u / (kGrid - 1);
          }) {
        // Entry e of the 256-entry output table gets 65535 - e x 257. Entry 0 holds 65535 and
        // entry 255 holds 0 (255 x 257 = 65535), so the table runs from top to bottom.
        for (uint32_t e = 0; e < 256; ++e) Set(tag.outputTable.data, e, 65535 - e * 257);
    }
};

// Formats one value with the dialog's own printf widths, so expected readouts match character for
// character; "%3.0f" of 7.4 gives "  7".
std::string Format(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

class ResultsTest : public ::testing::Test {
protected:
    // Wires the dialog to the editor's settings, working LUT tag and app state before any run, and
    // starts the input at Lab (30, 20, -10).
    ResultsTest() : editor(tag.tag, &host.block) {
        dialog.m_pSettings = &editor.settings;
        dialog.m_pLut = &editor.document.workLut.tag();
        dialog.m_pAppState = &editor.state;
        const double lab[3] = {30, 20, -10};
        std::memcpy(dialog.m_inputLab, lab, sizeof lab);
    }

    // The script is registered for the results template before DoModal, because DoModal runs the
    // modal loop and only returns once the script ends the dialog.
    int Run(const std::function<void(DialogDriver&)>& script) {
        user.OnDialog(kResultsTemplate, script);
        return dialog.DoModal();
    }

    // Members are built in declaration order. The host and the tag must come before the editor,
    // whose constructor takes tag.tag and &host.block.
    ImageHost host;
    TurnedRedTag tag;
    EditorState editor;
    AcceleratorApp app;
    HeadlessUser user;
    CResultsDlg dialog;
};

TEST_F(ResultsTest, ShowsTheWholeTagsOutputForTheInput) {
    // Graph mode 1 is expected to open with the difference button checked and the axis caption
    // spelled vertically, one letter per line.
    editor.settings.graphMode = 1;
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), "Results (All Sections) [printer.icm]");
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(kIdGraphDifferenceMode), BST_CHECKED);
        EXPECT_EQ(d.Text(kIdGraphAxisCaption), "D\nI\nF\nF\nE\nR\nE\nN\nC\nE");
        EXPECT_EQ(dialog.m_graph.kind, ProfileGraph);
        EXPECT_NE(d.Item<CButton>(kIdGraphSample).GetIcon(), nullptr);

        const double lab[3] = {30, 20, -10};
        double rgb[3], grid[3];
        DeviceColor out{}, clut{};
        LabToRGB(rgb, lab, &HostColorServices);
        // ProcessLutTag fills three results: the whole tag's output, the input's grid position and
        // the CLUT's output before the output tables.
        ProcessLutTag(out, lab, tag.tag, nullptr, grid, clut);
        // Because the output table runs top to bottom, the CLUT value and the whole tag's value
        // differ by more than 50. This shows that the readouts use the whole tag.
        EXPECT_GT(std::abs(clut[0] - out[0]), 50);  // the output tables count
        const int outputIds[3] = {kIdGraphOutputRed, kIdGraphOutputGreen, kIdGraphOutputBlue};
        const int inputIds[3] = {kIdGraphInputRed, kIdGraphInputGreen, kIdGraphInputBlue};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(d.Text(outputIds[c]), Format("%3.0f", out[c]));
            EXPECT_EQ(d.Text(inputIds[c]), Format("%3.0f", rgb[c]));
            // The difference readout is the whole tag's output minus the input's RGB for each
            // channel, formatted like the other readouts.
            EXPECT_EQ(d.Text(kIdGraphDifferenceRed + c), Format("%3.0f", out[c] - rgb[c]));
        }
        EXPECT_EQ(d.Text(kIdGraphLabA), "  20");
        EXPECT_EQ(d.Text(kIdGraphLutPointL), Format("%5.1f", grid[0]));
        // The b grid position is shown less 16, so the middle grid index reads as 0; L is shown
        // unshifted.
        EXPECT_EQ(d.Text(kIdGraphLutPointB), Format("%5.1f", grid[2] - 16));
        d.Click(IDOK);
    });
    // Closing with OK leaves the working CLUT byte for byte the same as the tag's, so the viewer
    // never writes the table.
    EXPECT_EQ(std::memcmp(editor.document.workLut.tag().clut.data, tag.TestTag::clut.data(), tag.TestTag::clut.size()), 0);
}

TEST_F(ResultsTest, ArrowKeysMakeLWholeAndBeepAtTheEnds) {
    struct Case { double from; int key; double expected; bool beep; };
    const Case cases[] = {
        {99.5, kKeyRight, 100, false}, {100, kKeyRight, 100, true},
        {0.5, kKeyLeft, 0, false},     {0, kKeyLeft, 0, true},
        {50, kKeyUp, 50, false},       {50, kKeyDown, 50, false},  // nothing here
    };
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            // L is set directly before each key, and the beep count is compared around that single
            // key. Up and Down change neither L nor the beeps.
            dialog.m_inputLab[0] = c.from;
            const size_t beeps = user.Beeps().size();
            d.Key(c.key);
            EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], c.expected) << c.from << " key " << c.key;
            EXPECT_EQ(user.Beeps().size(), beeps + (c.beep ? 1 : 0)) << c.from;
        }
        // A pick keeps its fractional L (step 95); an arrow step makes it whole.
        CPoint p{184, 40};
        // The graph point is mapped from graph client coordinates through the screen into dialog
        // client coordinates, because the driver sends mouse events to the dialog.
        dialog.GraphWnd()->ClientToScreen(&p);
        d.Dialog().ScreenToClient(&p);
        d.MouseDown(p);
        d.MouseUp(p);
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 95 * kTableToLightness);
        d.Key(kKeyRight);
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 38);
        // A second press on the same point resets L to the fractional pick, so the left step also
        // starts from step 95. It ends at 36, where the right step ended at 38.
        d.MouseDown(p);
        d.Key(kKeyLeft);
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 36);
        d.Key(kKeyEscape);
    });
    // Escape ends the viewer with IDCANCEL.
    EXPECT_EQ(dialog.Result(), IDCANCEL);
}

TEST_F(ResultsTest, SampleColorOkTakesThePickedColour) {
    Run([&](DialogDriver& d) {
        // The nested Sample Color dialog gets its own script, which writes the picked RGB directly
        // and confirms with OK.
        user.OnDialog(kSampleColourTemplate, [](DialogDriver& s) {
            const double chosen[3] = {200, 40, 60};
            std::memcpy(static_cast<CSampleColorDlg&>(s.Dialog()).m_pickedRGB, chosen,
                        sizeof chosen);
            s.Click(IDOK);
        });
        d.Click(kIdGraphSample);
        d.Click(IDOK);
    });
    const double picked[3] = {200, 40, 60};
    double lab[3], rgb[3];
    // The expected input Lab is the picked RGB converted to Lab. The expected input RGB is that
    // Lab converted back, not the picked values themselves.
    RGBToLab(lab, picked, &HostColorServices);
    LabToRGB(rgb, lab, &HostColorServices);
    for (int c = 0; c < 3; ++c) {
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[c], lab[c]);
        EXPECT_DOUBLE_EQ(dialog.m_inputRGB[c], rgb[c]);  // always the input's RGB
    }
}

TEST_F(ResultsTest, TypedLabMovesTheInputClampedWithABeep) {
    Run([&](DialogDriver& d) {
        // Typing -140 into a and pressing Return clamps a to -128 with one beep. Return commits
        // the field without ending the dialog. L 55.5 is kept fractional, and b stays at -10.
        d.Type(kIdGraphLabA, "-140");
        d.Key(kKeyReturn);
        d.Type(kIdGraphLabL, "55.5");
        d.Key(kKeyReturn);
        ASSERT_FALSE(d.Dialog().Ended());
        EXPECT_EQ(user.Beeps().size(), 1u);
        const double lab[3] = {55.5, -128, -10};
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(dialog.m_inputLab[c], lab[c]) << c;
        DeviceColor out{};
        // The red readout is recomputed through the whole tag at the clamped Lab.
        ProcessLutTag(out, lab, tag.tag, nullptr, nullptr, nullptr);
        EXPECT_EQ(d.Text(kIdGraphOutputRed), Format("%3.0f", out[0]));
        EXPECT_EQ(d.Text(kIdGraphLabA), "-128");
        d.Click(IDOK);
    });
}

}  // namespace
