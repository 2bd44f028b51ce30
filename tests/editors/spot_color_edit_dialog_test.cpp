// The numeric spot colour editor, worked headless by a scripted user on an
// in-memory tag, with the host's colour services on LittleCMS.
#include "ui/editors/spot_color_edit_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "colour/color_conversions.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "host/services/color_services.h"
#include "tests/editors/editor_host.h"
#include "profile/icc_profile.h"
#include "tests/colour/test_tags.h"
#include "ui/editors/sample_color_dialog.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

namespace {

// Thirty-three grid points per axis.
constexpr int kGrid = 33;

// A 16-bit tag of 33 grid points whose CLUT puts the grid position on each
// channel: red follows L, green a, blue b.
uint32_t GridRamp(int i, int j, int k, int c) {
    // Channel c is the grid index along axis c, scaled to 0..65535. Index 16 gives 16 x 65535 / 32
    // = 32767 after truncation.
    const int index[3] = {i, j, k};
    return uint32_t(index[c]) * 65535u / (kGrid - 1);
}

class SpotColorEditTest : public ::testing::Test {
protected:
    // Derived fixtures pass their own CLUT generator in place of GridRamp. The profile is marked
    // RGB, the sample RGB is mid grey (128, 128, 128), and the dialog is wired to the editor's
    // state and settings.
    explicit SpotColorEditTest(std::function<uint32_t(int, int, int, int)> clut = GridRamp)
        : profileTag(16, 256, kGrid, 3, clut), editor(profileTag.tag, &host.block) {
        profile.header.colorSpace = kColorSpaceRGB;
        const double grey[3] = {128, 128, 128};
        std::memcpy(settings.sampleRGB, grey, sizeof grey);
        dialog.m_pAppState = &state;
        dialog.m_pSettings = &settings;
    }

    // Runs the dialog with `script`, which must end it.
    int Run(const std::function<void(DialogDriver&)>& script) {
        // The script must end the dialog, because DoModal returns only then.
        user.OnDialog(kSpotColourEditTemplate, script);
        return dialog.DoModal();
    }

    static CScrollBar& Bar(DialogDriver& d, int id) { return d.Item<CScrollBar>(id); }

    // Reads one 16-bit entry of the working CLUT. Index ((i x 33 + j) x 33 + k) x 3 + c addresses
    // channel c at grid point (i, j, k).
    uint16_t WorkClut(size_t index) const { return static_cast<uint16_t*>(document.workLut.tag().clut.data)[index]; }
    bool ClutUnchanged() const {
        // 33 x 33 x 33 points of 3 channels at 2 bytes each gives 35937 x 6 = 215622 bytes,
        // compared against the profile's own CLUT.
        const size_t bytes = size_t(kGrid) * kGrid * kGrid * 3 * 2;
        return std::memcmp(document.workLut.tag().clut.data, document.profileLut.clut.data, bytes) == 0;
    }

    // The host and profileTag are declared before the editor, which takes both when it is built.
    // The references alias parts of the editor, so they follow it.
    AcceleratorApp app;
    ImageHost host;
    TestTag profileTag;
    EditorState editor;
    AppState& state = editor.state;
    ProfileDocument& document = editor.document;
    SettingsRecord& settings = editor.settings;
    icDataClass& profile = editor.document.profile;
    HeadlessUser user;
    CSpotColorEditDlg dialog;
};

TEST_F(SpotColorEditTest, StartColourComesFromSampleRgbWhateverSampleLabSays) {
    const double staleLab[3] = {10, 60, -60};
    std::memcpy(settings.sampleLab, staleLab, sizeof staleLab);
    double expected[3];
    // The expected start Lab is converted from the sample RGB, so the stale sample Lab written
    // above must be ignored.
    RGBToLab(expected, settings.sampleRGB, HostColorServices);

    Run([&](DialogDriver& d) {
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(dialog.m_inputLab[c], expected[c]);
        EXPECT_EQ(d.Text(kIdSpotEditRed), "128");
        // RGB bars run from 255 at the top, so value 128 sits at position 255 - 128 = 127. The L
        // bar likewise sits at 100 - L.
        EXPECT_EQ(Bar(d, kIdSpotEditRedBar).GetScrollPos(), 127);
        EXPECT_EQ(Bar(d, kIdSpotEditLBar).GetScrollPos(), 100 - int(expected[0]));
        // The first paint filled the readouts from the working tag.
        EXPECT_EQ(d.Text(kIdSpotEditInputGroup), "Profile Input");
        EXPECT_FALSE(d.Text(kIdSpotEditLutRed).empty());
        d.Click(IDOK);
    });
    // Closing with OK without an edit leaves the dialog unmodified.
    EXPECT_FALSE(dialog.m_bModified);
}

TEST_F(SpotColorEditTest, InputBarsHaveTheirLargestValueAtTheTop) {
    struct Case {
        int bar, code, startPosition, position;
        int channel;  // 0..2 RGB, 3..5 Lab
        double value;
    };
    // Each case first jumps to startPosition, then sends the scroll code. Values read as 255 -
    // position for RGB, 100 - position for L and 127 - position for a and b. Green's page up goes
    // from 100 to 90, which is 165.
    const Case cases[] = {
        {kIdSpotEditLBar, SB_TOP, 50, 0, 3, 100},      // L: top is 100
        {kIdSpotEditLBar, SB_BOTTOM, 50, 100, 3, 0},   // bottom is 0
        {kIdSpotEditLBar, SB_LINEUP, 0, 0, 3, 100},    // no step past the top
        {kIdSpotEditLBar, SB_PAGEDOWN, 95, 100, 3, 0}, // a page stops at the bottom
        {kIdSpotEditABar, SB_LINEDOWN, 127, 128, 4, -1},
        {kIdSpotEditABar, SB_LINEUP, 127, 126, 4, 1},
        {kIdSpotEditABar, SB_TOP, 127, 0, 4, 127},
        {kIdSpotEditBBar, SB_BOTTOM, 127, 255, 5, -128},
        {kIdSpotEditRedBar, SB_TOP, 100, 0, 0, 255},
        {kIdSpotEditBlueBar, SB_BOTTOM, 100, 255, 2, 0},
        {kIdSpotEditGreenBar, SB_PAGEUP, 100, 90, 1, 165},
        {kIdSpotEditGreenBar, SB_ENDSCROLL, 100, 100, 1, 155},
    };
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "bar " << c.bar << " code " << c.code);
            d.Scroll(c.bar, SB_THUMBPOSITION, c.startPosition);
            d.Scroll(c.bar, c.code);
            EXPECT_EQ(Bar(d, c.bar).GetScrollPos(), c.position);
            // Channels 0..2 read the input RGB and 3..5 the input Lab.
            const double v = c.channel < 3 ? dialog.m_inputRGB[c.channel] : dialog.m_inputLab[c.channel - 3];
            EXPECT_DOUBLE_EQ(v, c.value);
        }
        d.Click(IDCANCEL);
    });
    // Input bars only move the input colour, so after Cancel the CLUT still matches the profile.
    EXPECT_FALSE(dialog.m_bModified);
    EXPECT_TRUE(ClutUnchanged());
}

TEST_F(SpotColorEditTest, MovingRgbDerivesLabAndMovingLabDerivesRgb) {
    Run([&](DialogDriver& d) {
        // Red at position 55 is 255 - 55 = 200. The Lab is then derived from (200, 128, 128), and
        // the a bar follows at 127 - int(a).
        d.Scroll(kIdSpotEditRedBar, SB_THUMBPOSITION, 55);  // R = 200
        double lab[3];
        const double rgb[3] = {200, 128, 128};
        RGBToLab(lab, rgb, HostColorServices);
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(dialog.m_inputLab[c], lab[c]);
        EXPECT_EQ(Bar(d, kIdSpotEditABar).GetScrollPos(), 127 - int(lab[1]));

        // L at position 40 is 100 - 40 = 60. RGB is derived back from L 60 with a and b held.
        d.Scroll(kIdSpotEditLBar, SB_THUMBPOSITION, 40);  // L = 60
        const double moved[3] = {60, lab[1], lab[2]};
        double back[3];
        LabToRGB(back, moved, HostColorServices);
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(dialog.m_inputRGB[c], back[c]);
        EXPECT_EQ(Bar(d, kIdSpotEditRedBar).GetScrollPos(), 255 - int(back[0]));
        d.Click(IDOK);
    });
}

TEST_F(SpotColorEditTest, SettingLabDirectlyRoundsTheThumb) {
    Run([&](DialogDriver& d) {
        // Moving a first means that setting a = 0 must bring the thumb back to 127.
        d.Scroll(kIdSpotEditABar, SB_LINEDOWN);  // whatever a was, one step down
        const double lab[3] = {50, 0, -0.6};
        dialog.SetInputLab(lab);
        EXPECT_EQ(Bar(d, kIdSpotEditABar).GetScrollPos(), 127);  // a = 0 back at 127
        // int truncates toward zero, so b = -0.6 puts the thumb at 127 - 0 = 127, not 128.
        EXPECT_EQ(Bar(d, kIdSpotEditBBar).GetScrollPos(), 127);  // 127 - trunc(-0.1)
        EXPECT_EQ(Bar(d, kIdSpotEditLBar).GetScrollPos(), 50);
        d.Click(IDOK);
    });
}

// Lab (0, -128, -128) lies exactly on grid point (0, 0, 0), where the CLUT
// gives the stored values without loss of interpolation weight.
constexpr double kFirstGridPoint[3] = {0, -128, -128};

// Red constant at 99.6 (25597 / 257), green and blue following a and b.
uint32_t RedAt99Point6(int i, int j, int k, int c) {
    return c == 0 ? 25597u : GridRamp(i, j, k, c);
}

class SpotColorOutputBarTest : public SpotColorEditTest {
protected:
    // The red CLUT channel sits at 25597 at every grid point, while green and blue ramp as in
    // GridRamp.
    SpotColorOutputBarTest() : SpotColorEditTest(RedAt99Point6) {}
};

TEST_F(SpotColorOutputBarTest, ArrowStepAimsOneUnitFromTheRoundedOutput) {
    for (const auto& [code, aim] : {std::pair{SB_LINERIGHT, 101.0}, std::pair{SB_LINELEFT, 99.0}}) {
        SCOPED_TRACE(aim);
        // Each direction runs its own dialog object after the colour table part is discarded, and
        // each pass expects red to start at 99.6 again.
        document.DiscardPart(TablePart::ColourTable);
        CSpotColorEditDlg run;
        run.m_pAppState = &state;
        run.m_pSettings = &settings;
        user.OnDialog(kSpotColourEditTemplate, [&](DialogDriver& d) {
            // Lab (0, -128, -128) lands on grid point (0, 0, 0), so red reads the stored 99.6, and
            // its bar shows it as 100.
            run.SetInputLab(kFirstGridPoint);
            EXPECT_NEAR(run.m_clutOut[0], 99.6, 0.01);
            EXPECT_EQ(Bar(d, kIdSpotEditLutRedBar).GetScrollPos(), 100);
            const double green = run.m_clutOut[1], blue = run.m_clutOut[2];
            // The arrow aims one unit from the rounded 100, reaching 101 or 99 rather than 100.6
            // or 98.6. The bar ends on the aim, and green and blue stay within 0.4.
            d.Scroll(kIdSpotEditLutRedBar, code);
            EXPECT_LE(std::abs(run.m_clutOut[0] - aim), 0.49);
            EXPECT_NEAR(run.m_clutOut[1], green, 0.4);  // held at their output
            EXPECT_NEAR(run.m_clutOut[2], blue, 0.4);
            EXPECT_EQ(Bar(d, kIdSpotEditLutRedBar).GetScrollPos(), int(aim));
            EXPECT_TRUE(run.m_bModified);
            // The first table edit adds * to the title, makes OK the default button and enables
            // Undo.
            EXPECT_EQ(run.GetWindowText(), "Spot Colors (LUT Table) [printer.icm*]");
            EXPECT_EQ(run.GetDefID(), IDOK);
            EXPECT_TRUE(d.Item(kIdSpotEditUndo).IsWindowEnabled());
            d.Click(IDOK);
        });
        run.DoModal();
    }
}

TEST_F(SpotColorOutputBarTest, OnlyArrowClicksChangeTheTable) {
    struct Case { int code; bool beeps; };
    // On the output bar, page, thumb-position and end codes each give an exclamation beep. Thumb
    // tracking and end-of-scroll stay silent, and none of the codes edits the table.
    const Case cases[] = {
        {SB_PAGELEFT, true}, {SB_PAGERIGHT, true}, {SB_THUMBPOSITION, true},
        {SB_LEFT, true},     {SB_RIGHT, true},     {SB_THUMBTRACK, false},
        {SB_ENDSCROLL, false},
    };
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            const size_t beeps = user.Beeps().size();
            d.Scroll(kIdSpotEditLutGreenBar, c.code, 200);
            EXPECT_EQ(user.Beeps().size(), beeps + (c.beeps ? 1 : 0));
            if (c.beeps) {
                EXPECT_EQ(user.Beeps().back(), unsigned(MB_ICONEXCLAMATION));
            }
        }
        EXPECT_FALSE(dialog.m_bModified);
        d.Click(IDCANCEL);
    });
    EXPECT_TRUE(ClutUnchanged());
}

// Red is 65535, which is 255, at every grid point.
uint32_t RedAtTop(int i, int j, int k, int c) { return c == 0 ? 65535u : GridRamp(i, j, k, c); }

class SpotColorTopTest : public SpotColorEditTest {
protected:
    SpotColorTopTest() : SpotColorEditTest(RedAtTop) {}
};

TEST_F(SpotColorTopTest, RightArrowAt255StillMarksTheDialogModified) {
    Run([&](DialogDriver& d) {
        dialog.SetInputLab(kFirstGridPoint);
        // The output already sits at the top, so the right arrow cannot move the bar, yet the
        // dialog is still marked modified.
        EXPECT_EQ(Bar(d, kIdSpotEditLutRedBar).GetScrollPos(), 255);
        d.Scroll(kIdSpotEditLutRedBar, SB_LINERIGHT);
        EXPECT_EQ(Bar(d, kIdSpotEditLutRedBar).GetScrollPos(), 255);
        EXPECT_TRUE(dialog.m_bModified);
        d.Click(IDOK);
    });
}

TEST_F(SpotColorEditTest, StepCalPointMovesToTheNeighbouringGridStep) {
    struct Case {
        int button;
        int axis;
        double from;
        double lab;  // the input's L, a or b after the step
    };
    // The stepped position p (plus 0.001) back to Lab in the 16-bit tables'
    // encoding: L = 65535 p / 32 / 652.8, a and b = 65535 p / 32 / 256 - 128.
    // From 3.001 up: trunc(3.001 + 1.01) = 4, L = 65535 x 4.001 / 32 / 652.8
    // = 8194.0471875 / 652.8 = 12.5521.
    const auto l = [](double p) { return 65535 * p / 32 / 652.8; };
    // These convert a grid position to Lab in the 16-bit encoding. Each expected value adds 0.001
    // to the stepped position.
    const auto ab = [](double p) { return 65535 * p / 32 / 256 - 128; };
    const Case cases[] = {
        {kIdSpotEditLUp, 0, 3.001, l(4.001)},         // L up: trunc(4.011) = 4
        {kIdSpotEditLPointUp, 0, 3.001, l(4.001)},         // the L Point button does the same
        {kIdSpotEditLDown, 0, 3.001, l(3.001)},         // L down from just above a step: onto it
        {kIdSpotEditLDown, 0, 3.0, l(2.001)},           // L down from a step: one step
        {kIdSpotEditLDown, 0, 0.0, l(0.001)},           // clamped at 0
        {kIdSpotEditLUp, 0, 32.0, l(32.001)},         // clamped at the last plane
        {kIdSpotEditAUp, 1, 16.0, ab(16.501)},        // a up by half a step
        {kIdSpotEditADown, 1, 0.25, ab(0.001)},         // a down to 0
        {kIdSpotEditBUp, 2, 31.9, ab(32.001)},        // b up to the top
    };
    // The grid position is set directly, then the button steps it. The input moves to the new
    // position and the group caption switches to "LUT Input". Stepping only moves the input, so
    // the dialog stays unmodified.
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            dialog.m_calPoint[c.axis] = c.from;
            d.Click(c.button);
            EXPECT_DOUBLE_EQ(dialog.m_inputLab[c.axis], c.lab);
            EXPECT_EQ(d.Text(kIdSpotEditInputGroup), "LUT Input");
        }
        EXPECT_FALSE(dialog.m_bModified);
        d.Click(IDOK);
    });
}

TEST_F(SpotColorEditTest, StepCalPointCompensatesTheTagMatrix) {
    // The stepped L is passed back through the inverse of this matrix. The input therefore lands
    // at twice the plane's L, and through the matrix again it sits on plane 4.
    document.workLut.tag().matrix[0] = 32768;  // the matrix halves L
    Run([&](DialogDriver& d) {
        dialog.m_calPoint[0] = 3.001;
        d.Click(kIdSpotEditLUp);
        // L 65535 x 4.001 / 32 / 652.8 = 12.5521, doubled by the inverse matrix.
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 2 * (65535 * 4.001 / 32 / 652.8));
        // Through the matrix the input lands on the stepped plane again.
        EXPECT_NEAR(dialog.m_calPoint[0], 4.0, 0.01);
        d.Click(IDOK);
    });
}

TEST_F(SpotColorEditTest, SnapPutsTheCalPointOnTheNearestPlaneAndKeepsTheInput) {
    // Snapping starts off, so L 51 is left between planes at about 16.3.
    settings.snapToPoint = 0;
    const double lab[3] = {51, 0, 0};  // 16.32 planes up
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.Item<CButton>(kIdSpotEditSnap).GetCheck(), BST_UNCHECKED);
        dialog.SetInputLab(lab);
        EXPECT_NEAR(dialog.m_calPoint[0], 16.3, 0.1);
        // Turning snapping on records 1 in the settings and moves the grid position to plane 16.
        // The input L stays at 51.
        d.Click(kIdSpotEditSnap);
        EXPECT_EQ(settings.snapToPoint, 1);
        EXPECT_DOUBLE_EQ(dialog.m_calPoint[0], 16.0);
        EXPECT_DOUBLE_EQ(dialog.m_inputLab[0], 51.0);
        EXPECT_EQ(d.Text(kIdSpotEditCalPointL), " 16.0");

        // An output step now changes the plane, not the place between planes.
        d.Scroll(kIdSpotEditLutRedBar, SB_LINERIGHT);
        // At L 51 and a = b = 0, the grid position is (16, 16, 16). With snapping on, the step
        // writes only that point and leaves plane 17 at the profile's value.
        const size_t plane16 = ((size_t(16) * kGrid + 16) * kGrid + 16) * 3;
        const size_t plane17 = ((size_t(17) * kGrid + 16) * kGrid + 16) * 3;
        EXPECT_GT(WorkClut(plane16), static_cast<uint16_t*>(document.profileLut.clut.data)[plane16]);
        EXPECT_EQ(WorkClut(plane17), static_cast<uint16_t*>(document.profileLut.clut.data)[plane17]);
        d.Click(IDOK);
    });
}

TEST_F(SpotColorEditTest, SampleColorButtonShowsOnlyWithAnImage) {
    for (const uint8_t ready : {uint8_t{0}, uint8_t{1}}) {
        // Sample Color is visible only when imageReady is 1.
        state.imageReady = ready;
        Run([&](DialogDriver& d) {
            EXPECT_EQ(d.Item(kIdSpotEditSample).IsWindowVisible(), ready == 1);
            d.Click(IDOK);
        });
    }
}

TEST_F(SpotColorEditTest, SampleColorOkTakesThePickedColourCancelKeepsTheInput) {
    const double picked[3] = {200, 50, 30};
    double pickedLab[3];
    RGBToLab(pickedLab, picked, HostColorServices);
    // The Sample Color dialog starts from the input RGB in both runs. OK takes the picked RGB and
    // its converted Lab, moving the red bar to 255 - 200 = 55. Cancel leaves the input as it was,
    // and neither edits the table.
    for (const int end : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(end);
        Run([&](DialogDriver& d) {
            const double before = dialog.m_inputRGB[0];
            user.OnDialog(kSampleColourTemplate, [&](DialogDriver& sample) {
                auto& sampleDialog = static_cast<CSampleColorDlg&>(sample.Dialog());
                EXPECT_DOUBLE_EQ(sampleDialog.m_pickedRGB[0], before);  // starts from the input
                std::memcpy(sampleDialog.m_pickedRGB, picked, sizeof picked);
                sample.Click(end);
            });
            d.Click(kIdSpotEditSample);
            if (end == IDOK) {
                for (int c = 0; c < 3; ++c) {
                    EXPECT_DOUBLE_EQ(dialog.m_inputRGB[c], picked[c]);
                    EXPECT_DOUBLE_EQ(dialog.m_inputLab[c], pickedLab[c]);
                }
                EXPECT_EQ(d.Text(kIdSpotEditRed), "200");
                EXPECT_EQ(Bar(d, kIdSpotEditRedBar).GetScrollPos(), 55);
            } else {
                EXPECT_DOUBLE_EQ(dialog.m_inputRGB[0], before);
            }
            EXPECT_FALSE(dialog.m_bModified);
            d.Click(IDOK);
        });
    }
}

TEST_F(SpotColorEditTest, UndoAsksThenRestoresTheClutFromTheProfile) {
    Run([&](DialogDriver& d) {
        d.Scroll(kIdSpotEditLutRedBar, SB_LINERIGHT);
        ASSERT_FALSE(ClutUnchanged());

        // Answering No keeps the edit and the modified state. Yes, reached through Ctrl+Z,
        // restores the profile's CLUT, clears the modified state, disables Undo, drops the * and
        // makes Cancel the default with focus on OK.
        user.AnswerMessageBox(IDNO);
        d.Click(kIdSpotEditUndo);
        EXPECT_FALSE(ClutUnchanged());
        EXPECT_TRUE(dialog.m_bModified);

        user.AnswerMessageBox(IDYES);
        d.Key('Z', kModCtrl);
        EXPECT_TRUE(ClutUnchanged());
        EXPECT_FALSE(dialog.m_bModified);
        EXPECT_FALSE(d.Item(kIdSpotEditUndo).IsWindowEnabled());
        EXPECT_EQ(dialog.GetWindowText(), "Spot Colors (LUT Table) [printer.icm]");
        EXPECT_EQ(dialog.GetDefID(), IDCANCEL);
        EXPECT_EQ(CWnd::GetFocus(), &d.Item(IDOK));
        d.Click(IDOK);
    });
    // Two confirmations were asked, one for each Undo, and both carry the same question.
    ASSERT_EQ(user.MessageBoxes().size(), 2u);
    EXPECT_EQ(user.MessageBoxes()[0].text, "Undo recent changes?");
    EXPECT_EQ(user.MessageBoxes()[0].caption, "Undo");
    EXPECT_EQ(user.MessageBoxes()[0].type, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
}

TEST_F(SpotColorEditTest, InitLutTableRebuildsTheClutAfterYesOnly) {
    Run([&](DialogDriver& d) {
        // Answering No leaves the CLUT as it was and makes no beep. Yes rebuilds it, marks the
        // dialog modified and gives one exclamation beep.
        user.AnswerMessageBox(IDNO);
        d.Click(kIdSpotEditInit);
        EXPECT_TRUE(ClutUnchanged());
        EXPECT_TRUE(user.Beeps().empty());

        user.AnswerMessageBox(IDYES);
        d.Click(kIdSpotEditInit);
        EXPECT_TRUE(dialog.m_bModified);
        ASSERT_EQ(user.Beeps().size(), 1u);
        EXPECT_EQ(user.Beeps()[0], unsigned(MB_ICONEXCLAMATION));
        d.Click(IDOK);
    });
    ASSERT_EQ(user.MessageBoxes().size(), 2u);
    EXPECT_EQ(user.MessageBoxes()[0].caption, "Init LUT Table");
    // Grid point (32, 16, 16) now holds the host's RGB of the Lab whose 16-bit
    // table units fall on it: L 65535 x 32 / 32 / 652.8 = 100.390625, a and b
    // 65535 x 16 / 32 / 256 - 128 = -0.001953125.
    const double lab[3] = {65535.0 / 652.8, 32767.5 / 256 - 128, 32767.5 / 256 - 128};
    double rgb[3];
    LabToRGB(rgb, lab, HostColorServices);
    // Grid point (32, 16, 16) in the flat index, with each channel expected at the host RGB x 257,
    // truncated to 16 bits.
    const size_t at = ((size_t(32) * kGrid + 16) * kGrid + 16) * 3;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(WorkClut(at + c), uint16_t(rgb[c] * 257));
}

TEST_F(SpotColorEditTest, InitLutTableFailureShowsItsMessageWithoutBeep) {
    // With a GRAY colour space the rebuild fails. The confirmation box is followed by an error
    // box, with no beep and no modification.
    profile.header.colorSpace = 0x47524159;  // 'GRAY'
    user.AnswerMessageBox(IDYES);
    Run([&](DialogDriver& d) {
        d.Click(kIdSpotEditInit);
        d.Click(IDOK);
    });
    ASSERT_EQ(user.MessageBoxes().size(), 2u);
    EXPECT_EQ(user.MessageBoxes()[1].text, "InitLutTag: Unsuported output colorspace.");
    EXPECT_EQ(user.MessageBoxes()[1].caption, "InitLutTable");
    EXPECT_TRUE(user.Beeps().empty());
    EXPECT_FALSE(dialog.m_bModified);
}

// L, a and b take typed values: the input moves there (its RGB derived,
// the bars set), clamped to the bar's range with a beep; text that is no
// number beeps and keeps the colour.
TEST_F(SpotColorEditTest, TypedLabMovesTheInputClampedToTheBarsRange) {
    // L 55 puts the L bar at 100 - 55 = 45. a 300 is clamped to 127 with a beep, putting its bar
    // at 0. "b?" beeps and leaves b at its start value, shown again with "%4.0f".
    Run([&](DialogDriver& d) {
        const double start[3] = {dialog.m_inputLab[0], dialog.m_inputLab[1], dialog.m_inputLab[2]};
        d.Type(kIdSpotEditLabL, "55");
        d.Key(kKeyReturn);
        d.Type(kIdSpotEditLabA, "300");
        d.Key(kKeyReturn);
        EXPECT_EQ(user.Beeps().size(), 1u);
        d.Type(kIdSpotEditLabB, "b?");
        d.Key(kKeyReturn);
        EXPECT_EQ(user.Beeps().size(), 2u);
        ASSERT_FALSE(d.Dialog().Ended());

        const double lab[3] = {55, 127, start[2]};
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(dialog.m_inputLab[c], lab[c]) << c;
        double rgb[3];
        LabToRGB(rgb, lab, HostColorServices);
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(dialog.m_inputRGB[c], rgb[c]) << c;
        EXPECT_EQ(Bar(d, kIdSpotEditLBar).GetScrollPos(), 45);
        EXPECT_EQ(Bar(d, kIdSpotEditABar).GetScrollPos(), 0);
        EXPECT_EQ(d.Text(kIdSpotEditLabA), " 127");
        char b[16];
        std::snprintf(b, sizeof b, "%4.0f", start[2]);
        EXPECT_EQ(d.Text(kIdSpotEditLabB), b);
        EXPECT_FALSE(dialog.m_bModified);
        d.Click(IDOK);
    });
    EXPECT_TRUE(ClutUnchanged());
}

}  // namespace
