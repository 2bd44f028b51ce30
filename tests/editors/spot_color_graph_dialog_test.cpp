// The spot colour graph editor worked headless by a scripted user, on an
// in-memory tag, with the host's colour services on LittleCMS.
#include "ui/editors/spot_color_graph_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "colour/color_conversions.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "colour/table_units.h"
#include "profile/icc_profile.h"
#include "tests/colour/test_tags.h"
#include "tests/editors/editor_host.h"
#include "ui/editors/lut_point_steps.h"
#include "ui/kit/controls.h"
#include "ui/kit/cursor.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

namespace {

// Grid points along each of the three CLUT input axes. The fixture's tag, ClutUnchanged's byte
// count and the snapping reference (kGrid - 1 = 32 intervals) all depend on it.
constexpr int kGrid = 33;
// Pure red is the colour the graph test expects on the red curve's pixels.
constexpr COLORREF kRed = RGB(255, 0, 0);

// 16 bits, 33 grid points; the CLUT puts the grid position on each channel:
// red follows L, green a, blue b, so the CLUT output is about the input's
// table units.
uint32_t GridRamp(int i, int j, int k, int c) {
    // The output channel c picks which grid index it reports. It must be 0, 1 or 2: red reads i,
    // green j and blue k.
    const int index[3] = {i, j, k};
    // The multiplication comes before the division, so grid point 16 gives 16 × 65535 / 32 = 32767
    // and point 32 gives 65535. The largest product, 32 × 65535, still fits in 32 bits.
    return uint32_t(index[c]) * 65535u / (kGrid - 1);
}

// Formats one value through printf rules into a 64-byte buffer. The expected texts of the readouts
// are built the same way the tests compare them.
std::string Format(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

class SpotColorGraphTest : public ::testing::Test {
protected:
    // Members are built in declaration order: host, then tag, then editor. The editor therefore
    // receives a finished tag and host block. Subclasses pass a different CLUT generator to start
    // from other table contents.
    explicit SpotColorGraphTest(std::function<uint32_t(int, int, int, int)> clut = GridRamp)
        : tag(16, 256, kGrid, 3, clut), editor(tag.tag, &host.block) {
        // Output colour space RGB is what InitLutTable accepts here. The GRAY test overwrites it
        // before Run to make initialisation fail.
        profile.header.colorSpace = kColorSpaceRGB;
        dialog.m_pSettings = &editor.settings;
        dialog.m_pAppState = &editor.state;
        // The dialog edits the work copy of the LUT. The profile copy stays as loaded, which is
        // what ClutUnchanged compares against.
        dialog.m_pLut = &editor.document.workLut.tag();
        // Every test starts at L 50, a 0, b 0 unless it calls SetInput before Run. The
        // sample-cancel test relies on this default.
        SetInput(50, 0, 0);
    }

    // Writes straight into the dialog's input colour. Call it before Run to set the colour the
    // dialog opens on, or inside a script to bypass the UI.
    void SetInput(double l, double a, double b) {
        dialog.m_inputLab[0] = l;
        dialog.m_inputLab[1] = a;
        dialog.m_inputLab[2] = b;
    }

    // Runs the dialog with `script`, which must end it.
    int Run(const std::function<void(DialogDriver&)>& script) {
        // The script is registered for the dialog's template first. DoModal then blocks while the
        // scripted user drives it and returns once the script ends the dialog.
        user.OnDialog(kSpotColourGraphTemplate, script);
        return dialog.DoModal();
    }

    // A graph column (client coordinates of the graph control) in the dialog's.
    CPoint GraphPoint(int x, int y = 60) {
        // The point goes from the graph control's client space through screen space to the
        // dialog's client space, because the driver's mouse events are given in dialog
        // coordinates.
        CPoint p{x, y};
        dialog.GraphWnd()->ClientToScreen(&p);
        dialog.ScreenToClient(&p);
        return p;
    }
    // The graph's client width is the pixel range that ColumnToStep and MarkerColumn scale
    // against.
    int GraphWidth() {
        CRect r;
        dialog.GraphWnd()->GetClientRect(&r);
        return r.Width();
    }

    bool ClutUnchanged() const {
        // 33³ grid points × 3 output channels × 2 bytes per 16-bit entry = 215622 bytes.
        const size_t bytes = size_t(kGrid) * kGrid * kGrid * 3 * 2;
        // A byte-for-byte match means the dialog has written nothing into the work table.
        return std::memcmp(editor.document.workLut.tag().clut.data, editor.document.profileLut.clut.data,
                           bytes) == 0;
    }
    // Evaluates the work table at the dialog's current input, giving what the edited table now
    // yields. Four zeroed slots are passed, of which the tests read the first.
    std::array<double, 4> ClutOut() const {
        std::array<double, 4> out{};
        ProcessLutTag(nullptr, dialog.m_inputLab, editor.document.workLut.tag(), nullptr, nullptr,
                      out.data());
        return out;
    }

    ImageHost host;
    TestTag tag;
    EditorState editor;
    // Aliases the document's profile, so a test can alter its header before the dialog runs.
    icDataClass& profile = editor.document.profile;
    AcceleratorApp app;
    // The scripted user runs dialog scripts, answers message boxes with the queued reply and
    // records beeps and message boxes for later checks.
    HeadlessUser user;
    CSpotColorGraphDlg dialog;
};

TEST_F(SpotColorGraphTest, OpensWithTheStoredModeChannelsSnapAndAnUnmodifiedTitle) {
    // Mode 1 is difference mode, shown by the difference radio button and the ±50 axis.
    editor.settings.graphMode = 1;
    // Mask 5 sets bits 0 and 2, so the red and blue boxes are checked and green is not.
    editor.settings.channelMask = 5;
    editor.settings.snapToPoint = 1;
    Run([&](DialogDriver& d) {
        CDialog& dlg = d.Dialog();
        EXPECT_EQ(dlg.GetWindowText(), "Spot Colors (LUT Table) [printer.icm]");
        EXPECT_EQ(dlg.IsDlgButtonChecked(kIdGraphDifferenceMode), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kIdGraphOutputMode), BST_UNCHECKED);
        // The vertical axis caption is written one letter per line.
        EXPECT_EQ(d.Text(kIdGraphAxisCaption), "D\nI\nF\nF\nE\nR\nE\nN\nC\nE");
        EXPECT_EQ(d.Text(kIdGraphFirstAxisValue), "+50");
        // Five labels after the first is the middle of the axis, which reads 0 in difference mode.
        EXPECT_EQ(d.Text(kIdGraphFirstAxisValue + 5), "0");
        EXPECT_EQ(d.Text(kIdGraphLastAxisValue), "-50");
        EXPECT_EQ(dlg.IsDlgButtonChecked(kIdSpotGraphSnap), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kIdGraphRedBox), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kIdGraphGreenBox), BST_UNCHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(kIdGraphBlueBox), BST_CHECKED);
        // While the table is unmodified, Reset is disabled and Cancel is the default button. After
        // an adjustment, both flip.
        EXPECT_FALSE(d.Item(kIdGraphReset).IsWindowEnabled());
        EXPECT_EQ(dlg.GetDefID(), IDCANCEL);
        const int iconButtons[] = {kIdGraphReset, kIdSpotGraphInit, kIdGraphSample};
        for (int id : iconButtons) EXPECT_NE(d.Item<CButton>(id).GetIcon(), nullptr) << id;
        // 2 is IDCANCEL, which the dialog's result reports.
        d.Click(2);
    });
    EXPECT_EQ(dialog.Result(), IDCANCEL);
}

TEST_F(SpotColorGraphTest, PaintFillsTheReadoutsFromTheInputAndItsClutOutput) {
    SetInput(50, 10, -20);
    Run([&](DialogDriver& d) {
        double rgb[3];
        const double lab[3] = {50, 10, -20};
        // The expected input RGB is computed with the same host colour services, so only
        // formatting can differ.
        LabToRGB(rgb, lab, &HostColorServices);
        DeviceColor clut{};
        double grid[3];
        // The grid argument receives the input's position in grid units, which the LUT-point
        // readouts show.
        ProcessLutTag(nullptr, lab, tag.tag, nullptr, grid, clut);
        const int input[3] = {kIdGraphInputRed, kIdGraphInputGreen, kIdGraphInputBlue};
        const int output[3] = {kIdGraphOutputRed, kIdGraphOutputGreen, kIdGraphOutputBlue};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(d.Text(input[c]), Format("%3.0f", rgb[c]));
            EXPECT_EQ(d.Text(output[c]), Format("%3.0f", clut[c]));
            // The difference readout is CLUT output minus input, per channel.
            EXPECT_EQ(d.Text(kIdGraphDifferenceRed + c), Format("%3.0f", clut[c] - rgb[c]));
        }
        // Lab fields use a four-wide whole-number format: 50 shows as two spaces then "50".
        EXPECT_EQ(d.Text(kIdGraphLabL), "  50");
        EXPECT_EQ(d.Text(kIdGraphLabA), "  10");
        EXPECT_EQ(d.Text(kIdGraphLabB), " -20");
        EXPECT_EQ(d.Text(kIdGraphLutPointL), Format("%5.1f", grid[0]));
        // a and b relative to the centre
        EXPECT_EQ(d.Text(kIdGraphLutPointA), Format("%5.1f", grid[1] - 16));
        EXPECT_EQ(d.Text(kIdGraphLutPointB), Format("%5.1f", grid[2] - 16));
        EXPECT_EQ(d.Text(kIdGraphInputGroup), "Profile Input");
        // Swatches: input, CLUT output, and 2 x input - output clamped.
        auto centre = [&](int id) {
            CWnd& w = d.Item(id);
            return w.Surface().GetPixel(w.Surface().Width() / 2, w.Surface().Height() / 2);
        };
        EXPECT_EQ(centre(kIdGraphInputSwatch), RGB(int(rgb[0]), int(rgb[1]), int(rgb[2])));
        EXPECT_EQ(centre(kIdGraphOutputSwatch), RGB(int(clut[0]), int(clut[1]), int(clut[2])));
        // Int truncation follows the clamp. For example, input 200 with output 100 gives 300,
        // clamped to 255.
        auto exaggerated = [&](int c) { return int(std::clamp(2 * rgb[c] - clut[c], 0.0, 255.0)); };
        EXPECT_EQ(centre(kIdGraphDifferenceSwatch),
                  RGB(exaggerated(0), exaggerated(1), exaggerated(2)));
        d.Click(IDOK);
    });
}

// Picking follows the mouse while the button is down; the mouse is never
// captured, so a button-up outside the dialog is not heard and moving over
// the graph goes on picking until the next button-up inside.
TEST_F(SpotColorGraphTest, MousePicksLAlongTheGraphAndTracksWithoutCapture) {
    Run([&](DialogDriver& d) {
        const int w = GraphWidth();
        // A column maps to a table step, then to lightness. The expected L for any column comes
        // from the same helpers the dialog uses.
        auto lAt = [&](int x) { return graph_pixels::ColumnToStep(x, w) * kTableToLightness; };
        d.MouseDown(GraphPoint(248));
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], lAt(248));
        // The marker column comes from L scaled to 0–255 (× 2.55) and then to the graph width.
        EXPECT_EQ(dialog.m_graph.lastMarkerX,
                  graph_pixels::MarkerColumn(dialog.m_inputLab[0] * 2.55, w));
        d.MouseMove(GraphPoint(100));
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], lAt(100));

        d.MouseUp({-30, -30});  // outside the dialog
        EXPECT_TRUE(dialog.m_bTracking);
        d.MouseMove(GraphPoint(300));
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], lAt(300));

        d.MouseUp({5, 5});
        EXPECT_FALSE(dialog.m_bTracking);
        d.MouseMove(GraphPoint(50));
        // After a button-up inside the dialog, moves over the graph no longer pick, so L keeps the
        // value from column 300.
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], lAt(300));

        d.MouseDown({5, 5});  // outside the graph: tracking, no pick
        EXPECT_TRUE(dialog.m_bTracking);
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], lAt(300));
        d.MouseMove(GraphPoint(w + 1, -1));  // the control's edges count as inside
        // A column one past the right edge gives the top of the range, L 100.
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 100);
        d.MouseUp({5, 5});
        // Picking only moves the input colour. The table and the modified flag stay untouched.
        EXPECT_TRUE(ClutUnchanged());
        EXPECT_FALSE(dialog.m_bModified);
        d.Click(IDOK);
    });
}

// The Lab values of the grid planes of the 33-point lut16 table: plane p of
// L at 65535 p / 32 / 652.8 (3.137 apart, plane 16 at 50.1953125), of a and b
// at 65535 p / 32 / 256 - 128 (plane 16 at -0.002).
double PlaneL(double p) { return 65535 * p / 32 / 652.8; }
double PlaneAB(double p) { return 65535 * p / 32 / 256 - 128; }

TEST_F(SpotColorGraphTest, PickWithSnappingTakesTheNearestGridPlane) {
    editor.settings.snapToPoint = 1;
    Run([&](DialogDriver& d) {
        // About L 50.6: 50.6 x 652.8 x 32 / 65535 = 16.13 steps, nearest plane 16.
        d.MouseDown(GraphPoint(GraphWidth() / 2 + 2));
        // The button-up at column 0 does not pick, so L stays on the plane the button-down snapped
        // to.
        d.MouseUp(GraphPoint(0));
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(16));
        d.Click(IDOK);
    });
}

TEST_F(SpotColorGraphTest, TheCursorOverTheGraphIsThePickCursor) {
    Run([&](DialogDriver& d) {
        d.MouseMove(GraphPoint(20));
        // Over the graph the dialog sets its own pick cursor. Elsewhere the standard arrow
        // returns.
        EXPECT_EQ(GetCursor(), &kPickCursor);
        d.MouseMove({3, 3});
        EXPECT_EQ(GetCursor()->id, IDC_ARROW);
        d.Click(IDOK);
    });
}

TEST_F(SpotColorGraphTest, ModeButtonsStoreTheModeSetTheLabelsAndRedrawTheCurves) {
    SetInput(60, 0, 0);
    Run([&](DialogDriver& d) {
        d.Click(kIdGraphDifferenceMode);
        EXPECT_EQ(editor.settings.graphMode, 1);
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(kIdGraphOutputMode), BST_UNCHECKED);
        EXPECT_EQ(d.Text(kIdGraphFirstAxisValue), "+50");
        // The red curve now lies at output minus input around the middle.
        CWnd& graph = *dialog.GraphWnd();
        const int w = GraphWidth(), h = graph.Surface().Height();
        int checked = 0;
        // Samples run at table steps 10, 19, …, 244, which is 27 columns, each checked against the
        // red curve computed independently.
        for (int i = 10; i < 250; i += 9) {
            const double lab[3] = {i * kTableToLightness, 0, 0};
            double rgb[3];
            LabToRGB(rgb, lab, &HostColorServices);
            DeviceColor clut{};
            ProcessLutTag(nullptr, lab, tag.tag, nullptr, nullptr, clut);
            int rows[3];
            // Each curve's row in difference mode comes from output minus input on an axis of ±50.
            for (int c = 0; c < 3; ++c) rows[c] = graph_pixels::DifferenceRow(clut[c] - rgb[c], h, 50);
            const int x = graph_pixels::SampleColumn(i, w);
            // Columns are skipped where the marker is drawn or where the red row lies within a
            // pixel of green or blue, since another curve may be drawn over it there.
            if (x == dialog.m_graph.lastMarkerX || std::abs(rows[0] - rows[1]) < 2 ||
                std::abs(rows[0] - rows[2]) < 2)
                continue;
            EXPECT_EQ(graph.Surface().GetPixel(x, rows[0]), kRed) << i;
            ++checked;
        }
        // More than 10 of the 27 samples must survive the skips, so the check cannot pass
        // vacuously.
        EXPECT_GT(checked, 10);
        d.Click(kIdGraphOutputMode);
        EXPECT_EQ(editor.settings.graphMode, 0);
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(kIdGraphDifferenceMode), BST_UNCHECKED);
        // Output mode uses an axis captioned OUTPUT running from 255 at the top to 0.
        EXPECT_EQ(d.Text(kIdGraphAxisCaption), "O\nU\nT\nP\nU\nT");
        EXPECT_EQ(d.Text(kIdGraphFirstAxisValue), "255");
        EXPECT_EQ(d.Text(kIdGraphLastAxisValue), "0");
        d.Click(IDOK);
    });
}

TEST_F(SpotColorGraphTest, ArrowKeysStepLAndBeepAtTheEnds) {
    struct Case { double from; int key; bool snap; double expected; bool beep; };
    // Each case gives the starting L, the key, the snap setting, the expected L and whether a beep
    // is due. Unsnapped steps start from the whole part: 37.6 goes to 36 or 38. From 0.3, left
    // gives −1, which is clamped to 0 with a beep.
    const Case cases[] = {
        {100, kKeyRight, false, 100, true}, {0.3, kKeyLeft, false, 0, true},
        {37.6, kKeyLeft, false, 36, false}, {37.6, kKeyRight, false, 38, false},
        {0, kKeyLeft, false, 0, true},
        // Snapping: L 50 (15.94 steps) snaps to plane 16, L 50.195, at grid
        // position 16.0; one plane right is L 53.33, shown whole as 53, which
        // snaps back onto plane 17; one plane left, L 47.06, 47, plane 15.
        {50, kKeyRight, true, PlaneL(17), false}, {50, kKeyLeft, true, PlaneL(15), false},
        {100, kKeyRight, true, 100, true},
    };
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            editor.settings.snapToPoint = c.snap;
            dialog.m_inputLab[0] = c.from;
            // Refreshes the dialog from the L just written, so the key starts from that value
            // rather than from the previous case's.
            dialog.UpdateReadouts();
            const size_t beeps = user.Beeps().size();
            d.Key(c.key);
            EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], c.expected) << c.from << " key " << c.key;
            EXPECT_EQ(user.Beeps().size(), beeps + (c.beep ? 1 : 0)) << c.from;
            if (c.beep) {
                // The end-of-range beep is the plain MB_OK sound.
                EXPECT_EQ(user.Beeps().back(), MB_OK);
            }
        }
        EXPECT_TRUE(ClutUnchanged());
        d.Click(IDOK);
    });
}

TEST_F(SpotColorGraphTest, LutPointButtonsStepTheGridPositionWithoutChangingTheTable) {
    // L 12.5 is 8160 units, trunc(8160 x 32 x 256 / 65535) = 1020: grid L
    // 3.984, just under plane 4; a and b 0 are 32768 units, 4096: 16.0.
    SetInput(12.5, 0, 0);
    Run([&](DialogDriver& d) {
        d.Click(kIdSpotGraphLUp);  // L +
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(4));
        // After a LUT-point step, the input group is captioned "LUT Input", whereas a
        // profile-driven colour shows "Profile Input".
        EXPECT_EQ(d.Text(kIdGraphInputGroup), "LUT Input");
        d.Click(kIdSpotGraphLDown);  // L - from 4.0, on the plane
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(3));
        // a and b step by half a grid interval, so 16.0 goes to 16.5.
        d.Click(kIdSpotGraphAUp);  // a + from 16.0, half steps
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[1], PlaneAB(16.5));
        d.Click(kIdSpotGraphBDown);  // b - from 16.0, on the step
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[2], PlaneAB(15.5));
        // From 15.5, 31 half steps reach plane 0, b −128. The remaining clicks stay there.
        for (int i = 0; i < 40; ++i) d.Click(kIdSpotGraphBDown);  // clamped silently at 0
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[2], -128);
        // Unlike the arrow keys, LUT-point steps never beep at the ends.
        EXPECT_TRUE(user.Beeps().empty());
        EXPECT_TRUE(ClutUnchanged());
        EXPECT_FALSE(dialog.m_bModified);
        d.Click(IDOK);
    });
}

TEST_F(SpotColorGraphTest, LutPointStepsWithSnappingLandOnGridPlanes) {
    editor.settings.snapToPoint = 1;
    // 51 × 652.8 × 32 / 65535 = 16.26 steps.
    SetInput(51, 0, 0);  // 16.26 steps: snapped to plane 16 when the dialog paints
    Run([&](DialogDriver& d) {
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(16));
        d.Click(kIdSpotGraphLUp);  // grid L 16.0 up to plane 17
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(17));
        d.Click(kIdSpotGraphLDown);  // from 17.0, on the plane: one plane down
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(16));
        // A b step leaves L where snapping put it.
        d.Click(kIdSpotGraphBUp);  // b moves, L stays on its plane
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(16));
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[2], PlaneAB(16.5));
        d.Click(IDOK);
    });
}

TEST_F(SpotColorGraphTest, AdjMovesTheChosenChannelsByOneAndMarksTheDialogModified) {
    // Mask 1 selects red only.
    editor.settings.channelMask = 1;
    SetInput(50, 10, -20);
    Run([&](DialogDriver& d) {
        const DeviceColor before = {dialog.m_clutOut[0], dialog.m_clutOut[1], dialog.m_clutOut[2]};
        d.Click(kIdGraphAdjustUp);
        // One unit up in output units, allowing for the rounding of the 16-bit table entry.
        EXPECT_NEAR(dialog.m_clutOut[0], before[0] + 1, 0.49);
        EXPECT_DOUBLE_EQ(dialog.m_clutOut[1], before[1]);
        EXPECT_DOUBLE_EQ(dialog.m_clutOut[2], before[2]);
        // Re-evaluating the work table gives the dialog's own output, so the adjustment was
        // written into the table, not only into the readout.
        EXPECT_EQ(ClutOut()[0], dialog.m_clutOut[0]);  // what the table now gives
        EXPECT_TRUE(dialog.m_bModified);
        // Once modified, the title marks the file name with an asterisk.
        EXPECT_EQ(d.Dialog().GetWindowText(), "Spot Colors (LUT Table) [printer.icm*]");
        EXPECT_TRUE(d.Item(kIdGraphReset).IsWindowEnabled());
        EXPECT_EQ(d.Dialog().GetDefID(), IDOK);

        // The Up key adjusts like the Adjust Up button.
        d.Key(kKeyUp);
        EXPECT_NEAR(dialog.m_clutOut[0], before[0] + 2, 0.49);
        // Mask 6 selects green and blue. Down lowers those two, while red keeps its +2.
        editor.settings.channelMask = 6;
        d.Key(kKeyDown);
        EXPECT_NEAR(dialog.m_clutOut[0], before[0] + 2, 0.49);
        EXPECT_NEAR(dialog.m_clutOut[1], before[1] - 1, 0.5);
        EXPECT_NEAR(dialog.m_clutOut[2], before[2] - 1, 0.5);
        d.Click(kIdGraphAdjustDown);
        EXPECT_NEAR(dialog.m_clutOut[1], before[1] - 2, 0.5);
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.Result(), IDOK);
    // OK keeps the edited work table, which now differs from the profile copy.
    EXPECT_FALSE(ClutUnchanged());
}

class SpotColorGraphAtTheTopTest : public SpotColorGraphTest {
protected:
    // Red at its top everywhere.
    SpotColorGraphAtTheTopTest()
        : SpotColorGraphTest([](int i, int j, int k, int c) {
              // Channel 0 is 65535 at every grid point, so red is already at its maximum.
              return c == 0 ? 65535u : GridRamp(i, j, k, c);
          }) {}
};

TEST_F(SpotColorGraphAtTheTopTest, AdjAtTheChannelLimitChangesNothingYetMarksModified) {
    editor.settings.channelMask = 1;
    Run([&](DialogDriver& d) {
        d.Click(kIdGraphAdjustUp);
        EXPECT_TRUE(ClutUnchanged());
        // The modified flag and title asterisk are set even though no table byte changed.
        EXPECT_TRUE(dialog.m_bModified);
        EXPECT_EQ(d.Dialog().GetWindowText(), "Spot Colors (LUT Table) [printer.icm*]");
        d.Click(IDOK);
    });
}

TEST_F(SpotColorGraphTest, ResetAnsweredNoKeepsTheChangeAndYesRestoresTheTable) {
    // Mask 7 selects all three channels.
    editor.settings.channelMask = 7;
    Run([&](DialogDriver& d) {
        d.Click(kIdGraphAdjustUp);
        // The queued answer is consumed by the next message box, here Reset's confirmation.
        user.AnswerMessageBox(IDNO);
        d.Click(kIdGraphReset);
        EXPECT_FALSE(ClutUnchanged());
        EXPECT_TRUE(dialog.m_bModified);

        user.AnswerMessageBox(IDYES);
        // Ctrl+Z asks the same question as Reset and, on Yes, restores the work table from the
        // profile copy.
        d.Key('Z', kModCtrl);
        EXPECT_TRUE(ClutUnchanged());
        EXPECT_FALSE(dialog.m_bModified);
        EXPECT_EQ(d.Dialog().GetWindowText(), "Spot Colors (LUT Table) [printer.icm]");
        EXPECT_FALSE(d.Item(kIdGraphReset).IsWindowEnabled());
        EXPECT_EQ(d.Dialog().FocusedControl(), &d.Item(IDOK));
        // The output readout is recomputed from the restored table.
        EXPECT_DOUBLE_EQ(dialog.m_clutOut[0], ClutOut()[0]);

        // Not modified: Ctrl+Z still asks, and copies the table back.
        user.AnswerMessageBox(IDYES);
        d.Key('Z', kModCtrl);
        d.Click(IDCANCEL);
    });
    // Three confirmations were asked: Reset answered No, then two Ctrl+Z answered Yes.
    ASSERT_EQ(user.MessageBoxes().size(), 3u);
    for (const MessageBoxRecord& box : user.MessageBoxes()) {
        EXPECT_EQ(box.text, "Undo changes?");
        EXPECT_EQ(box.caption, "Reset LUT Table");
        EXPECT_EQ(box.type, MB_YESNO | MB_ICONEXCLAMATION);
    }
}

TEST_F(SpotColorGraphTest, InitLutTableAnsweredNoIsSilentAndYesRebuildsTheTable) {
    Run([&](DialogDriver& d) {
        user.AnswerMessageBox(IDNO);
        // No leaves the table, the modified flag and the beep record as they were.
        d.Click(kIdSpotGraphInit);
        EXPECT_TRUE(ClutUnchanged());
        EXPECT_TRUE(user.Beeps().empty());
        EXPECT_FALSE(dialog.m_bModified);

        user.AnswerMessageBox(IDYES);
        d.Click(kIdSpotGraphInit);
        ASSERT_EQ(user.Beeps().size(), 1u);
        // A successful rebuild beeps with the exclamation sound and moves focus to OK.
        EXPECT_EQ(user.Beeps().back(), MB_ICONEXCLAMATION);
        EXPECT_TRUE(dialog.m_bModified);
        EXPECT_EQ(d.Dialog().FocusedControl(), &d.Item(IDOK));
        d.Click(IDOK);
    });
    ASSERT_EQ(user.MessageBoxes().size(), 2u);
    EXPECT_EQ(user.MessageBoxes()[0].caption, "Init LUT Table");
    EXPECT_EQ(user.MessageBoxes()[0].text,
              "Initializing will destroy any color calibration!\nLUT output will be aproximately "
              "same as the input.\n\nProceed? Are you sure?");
    // The table now holds the host's own conversion of every grid point.
    TestTag expected(16, 256, kGrid, 3, GridRamp);
    // The expected table comes from running the same routine on a fresh grid ramp with the same
    // colour space and host services, rather than from fixed numbers.
    InitLutTable(expected.tag.clut, kColorSpaceRGB, &HostColorServices);
    EXPECT_EQ(std::memcmp(editor.document.workLut.tag().clut.data, expected.tag.clut.data,
                          expected.clut.size()),
              0);
}

TEST_F(SpotColorGraphTest, InitLutTableErrorIsShownWithoutTheBeep) {
    profile.header.colorSpace = 0x47524159;  // 'GRAY'
    Run([&](DialogDriver& d) {
        user.AnswerMessageBox(IDYES);
        d.Click(kIdSpotGraphInit);
        d.Click(IDOK);
    });
    // The first box is the confirmation, the second the error reported by the rebuild.
    ASSERT_EQ(user.MessageBoxes().size(), 2u);
    EXPECT_EQ(user.MessageBoxes()[1].text, "InitLutTag: Unsuported output colorspace.");
    EXPECT_EQ(user.MessageBoxes()[1].caption, "InitLutTable");
    EXPECT_TRUE(user.Beeps().empty());
    // A failed rebuild neither beeps nor marks the dialog modified.
    EXPECT_FALSE(dialog.m_bModified);
}

TEST_F(SpotColorGraphTest, ChannelBoxesAndSnapBoxWriteTheSettings) {
    editor.settings.channelMask = 1;
    SetInput(51, 0, 0);
    Run([&](DialogDriver& d) {
        // The boxes toggle mask bits red 1, green 2, blue 4. Green on turns 1 into 3, red off
        // gives 2, blue on gives 6.
        d.Click(kIdGraphGreenBox);
        EXPECT_EQ(editor.settings.channelMask, 3);
        d.Click(kIdGraphRedBox);
        EXPECT_EQ(editor.settings.channelMask, 2);
        d.Click(kIdGraphBlueBox);
        EXPECT_EQ(editor.settings.channelMask, 6);
        d.Click(kIdSpotGraphSnap);
        EXPECT_EQ(editor.settings.snapToPoint, 1);
        // Turning snap on snaps the current L at once: 16.26 steps goes to plane 16.
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], PlaneL(16));  // L 51 snapped to plane 16
        d.Click(kIdSpotGraphSnap);
        EXPECT_EQ(editor.settings.snapToPoint, 0);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(editor.settings.channelMask, 6);  // settings stay whatever the result
}

TEST_F(SpotColorGraphTest, SampleColorOkMakesThePickedColourTheInput) {
    Run([&](DialogDriver& d) {
        // The nested script must be registered before Sample is clicked. It runs while the sample
        // dialog is modal, during which the sampling flag is set.
        user.OnDialog(kSampleColourTemplate, [&](DialogDriver& s) {
            EXPECT_TRUE(dialog.m_bSampling);
            // The image control's origin is mapped into the sample dialog's coordinates, and the
            // click lands 10 right and 5 down from it.
            CPoint image{0, 0};
            s.Item(kIdSampleImage).ClientToScreen(&image);
            s.Dialog().ScreenToClient(&image);
            s.MouseDown({image.x + 10, image.y + 5});
            s.MouseUp({image.x + 10, image.y + 5});
            s.Click(IDOK);
        });
        d.Click(kIdGraphSample);
        d.Click(IDOK);
    });
    EXPECT_FALSE(dialog.m_bSampling);
    uint8_t pixel[3];
    ImageHost::PixelAt(5, 10, pixel);
    const double picked[3] = {double(pixel[0]), double(pixel[1]), double(pixel[2])};
    double lab[3];
    // The picked pixel is converted with the host services, and the dialog's input must equal that
    // Lab exactly.
    RGBToLab(lab, picked, &HostColorServices);
    for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(dialog.m_inputLab[c], lab[c]) << c;
    // Sampling sets only the input colour and leaves the table alone.
    EXPECT_TRUE(ClutUnchanged());
}

TEST_F(SpotColorGraphTest, SampleColorCancelKeepsTheInputAndItsErrorsAreDropped) {
    Run([&](DialogDriver& d) {
        user.OnDialog(kSampleColourTemplate, [](DialogDriver& s) { s.Click(IDCANCEL); });
        d.Click(kIdGraphSample);
        // Cancel leaves the fixture's default input L 50, a 0, b 0.
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 50);
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[1], 0);
        host.failDisplay = true;  // the sample dialog's first paint raises
        d.Click(kIdGraphSample);
        // The sampling flag is cleared even when the sample dialog raised.
        EXPECT_FALSE(dialog.m_bSampling);
        editor.settings.channelMask = 1;
        d.Click(kIdGraphAdjustUp);  // the editor goes on working
        EXPECT_TRUE(dialog.m_bModified);
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.Result(), IDOK);
}

// The README's colour (55, 40, 20) lies between the half-grid steps; typed
// into the L, a and b fields it is reached exactly. Values outside a field's
// range are clamped with a beep; text that is no number beeps and keeps the
// colour. Enter neither ends the dialog nor changes the table.
TEST_F(SpotColorGraphTest, TypedLabMovesTheInputClampedToTheFieldsRange) {
    const struct {
        // Each case gives the field typed into, its text, the whole Lab expected after Enter, and
        // whether a beep is due. Later cases build on the colour the earlier ones left.
        int field;
        const char* text;
        double lab[3];
        bool beep;
    } cases[] = {
        {kIdGraphLabL, "55", {55, 0, 0}, false},
        {kIdGraphLabA, "40", {55, 40, 0}, false},
        {kIdGraphLabB, " 20 ", {55, 40, 20}, false},
        {kIdGraphLabA, "130", {55, 127, 20}, true},
        {kIdGraphLabB, "-200", {55, 127, -128}, true},
        {kIdGraphLabL, "101", {100, 127, -128}, true},
        {kIdGraphLabL, "fifty", {100, 127, -128}, true},
        {kIdGraphLabL, "", {100, 127, -128}, true},
    };
    Run([&](DialogDriver& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            const size_t beeps = user.Beeps().size();
            d.Type(c.field, c.text);
            d.Key(kKeyReturn);
            // ASSERT stops this case before later steps would drive an ended dialog.
            ASSERT_FALSE(d.Dialog().Ended());
            for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(dialog.m_inputLab[i], c.lab[i]) << i;
            EXPECT_EQ(user.Beeps().size(), beeps + (c.beep ? 1 : 0));
            // The fields show the colour taken, the readouts its CLUT output.
            EXPECT_EQ(d.Text(c.field), Format("%4.0f", c.lab[c.field == kIdGraphLabL ? 0 : c.field == kIdGraphLabA ? 1 : 2]));
            EXPECT_EQ(d.Text(kIdGraphOutputRed), Format("%3.0f", ClutOut()[0]));
        }
        // Typing moves only the input colour, so the table is never marked modified.
        EXPECT_FALSE(dialog.m_bModified);
        d.Click(IDOK);
    });
    EXPECT_TRUE(ClutUnchanged());
    // The colour last taken, L 100, survives OK.
    EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 100);
}

TEST_F(SpotColorGraphTest, TypedLightnessMovesTheMarkerAndSnapsLikeAPick) {
    editor.settings.snapToPoint = 1;
    Run([&](DialogDriver& d) {
        d.Type(kIdGraphLabL, "52");
        d.Key(kKeyReturn);
        // 52 is 16.58 steps, so snapping takes it to plane 17, L 53.33, above 52.5.
        const double snapped = SnapLightness(52, kGrid - 1, true);
        EXPECT_GT(snapped, 52.5);  // on grid plane 17 of 32
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], snapped);
        // The marker column is L × 2.55 rounded to 0–255 and scaled to the graph width. For
        // example, 53.33 gives 136.0, which rounds to 136.
        EXPECT_EQ(dialog.m_graph.lastMarkerX, int(snapped * 2.55 + 0.500001) * GraphWidth() / 255);
        d.Click(IDCANCEL);
    });
}

}  // namespace
