// The curves editor, worked headless by a scripted user on an in-memory tag
// with the host's colour services on LittleCMS.
#include "ui/editors/curves_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "colour/color_conversions.h"
#include "colour/lut_editing.h"
#include "colour/lut_evaluation.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "host/services/color_services.h"
#include "tests/editors/editor_host.h"
#include "profile/icc_profile.h"
#include "tests/colour/test_tags.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"
#include "ui/kit/message_box.h"

namespace {

// Passed as the grid size of every TestTag the fixture builds.
constexpr int kGrid = 9;

// A CLUT that gives every colour the same output, in 0..255 units.
std::function<uint32_t(int, int, int, int)> ConstantClut(double r, double g, double b) {
    // The grid indices are ignored and only the channel picks the value; 257 maps 0..255 onto
    // 0..65535, so 90 gives 23130 in every cell.
    return [=](int, int, int, int c) {
        const double v[3] = {r, g, b};
        return uint32_t(v[c] * 257);
    };
}

// state, document and settings are references into editor, so they must stay declared after it;
// dialog is declared last and is prepared in the constructor body, after every member exists.
class CurvesTest : public ::testing::Test {
protected:
    // The settings are filled in before Prepare because Prepare copies Q and the input from them.
    explicit CurvesTest(uint32_t entries = 256,
                        std::function<uint32_t(int, int, int, int)> clut = ConstantClut(90, 90, 90))
        : profileTag(16, entries, kGrid, 3, clut), editor(profileTag.tag, &host.block) {
        // A grey input of 100 with red selected.
        settings.channelMask = 1;
        settings.curveQ = 0;
        for (double& v : settings.curveInput) v = 100;
        for (double& v : settings.sampleRGB) v = 128;
        Prepare(dialog);
    }

    // What the main window gives the dialog before it runs.
    void Prepare(CCurvesDlg& d) {
        // m_pSettings is a pointer, so later changes to the channel mask reach a prepared dialog;
        // Q and the input are copies, so tests change them on the dialog itself or prepare a fresh
        // one.
        d.m_pSettings = &settings;
        d.m_pLut = &document.workLut.tag();
        d.m_pAppState = &state;
        d.m_nQ = settings.curveQ;
        std::memcpy(d.m_curveIn, settings.curveInput, sizeof settings.curveInput);
    }

    // The script is registered for the curves template first, then runs while DoModal holds the
    // dialog open; the result is whatever DoModal returns.
    int Run(const std::function<void(DialogDriver&)>& script) {
        user.OnDialog(kCurvesTemplate, script);
        return dialog.DoModal();
    }

    // Entry e of channel c of the working or the profile's output tables.
    uint16_t& Work(int c, uint32_t e) {
        // Output tables are channel-major: with 256 entries, channel 2 entry 1 is element 2 * 256
        // + 1 = 513. A reference is returned so tests can write entries too.
        return static_cast<uint16_t*>(document.workLut.tag().outputTable.data)[c * document.workLut.tag().outputTable.entries + e];
    }
    uint16_t& Profile(int c, uint32_t e) {
        return static_cast<uint16_t*>(document.profileLut.outputTable.data)[c * document.profileLut.outputTable.entries + e];
    }
    // Covers every channel's whole curve: channels x entries 16-bit values, hence the factor 2.
    bool CurvesUnchanged() const {
        const IccTable& t = document.workLut.tag().outputTable;
        return std::memcmp(t.data, document.profileLut.outputTable.data, size_t{t.channels} * t.entries * 2) == 0;
    }
    // Sets both copies of channel c's curve to `value` (0..255 units) over `entries`.
    void SetCurve(int c, std::initializer_list<uint32_t> entries, double value) {
        // Both copies get the same value, so they still compare equal there; 120 is written as
        // 30840.
        for (uint32_t e : entries) Work(c, e) = Profile(c, e) = uint16_t(value * 257);
    }

    AcceleratorApp app;
    ImageHost host;
    TestTag profileTag;
    // Built from the profile tag and the host block; the three references below point into it.
    EditorState editor;
    AppState& state = editor.state;
    ProfileDocument& document = editor.document;
    SettingsRecord& settings = editor.settings;
    HeadlessUser user;
    CCurvesDlg dialog;
};

// A click on an Adj button, or an arrow key.
void Act(DialogDriver& d, int what) {
    // Only the two Adj ids are buttons; every other value is sent as a key code.
    if (what == kIdGraphAdjustUp || what == kIdGraphAdjustDown)
        d.Click(what);
    else
        d.Key(what);
}

TEST_F(CurvesTest, AdjWritesTheSelectedCurveAtTheInputInWholeTableUnits) {
    struct Case {
        int command;
        double output;     // red at input 100 before the step
        uint16_t written;  // entries 100 and 101 after it
    };
    // The 255 case still counts as modified even though the entry cannot go higher.
    const Case cases[] = {
        {kIdGraphAdjustUp, 120, 121 * 257},           // 121.0001 truncated
        {kKeyUp, 120, 121 * 257},
        {kIdGraphAdjustDown, 120, 30582},             // 118.999 x 257 truncated
        {kKeyDown, 120, 30582},
        {kIdGraphAdjustUp, 255, 65535},               // clamped, yet modified
        {kIdGraphAdjustDown, 0, 0},
    };
    // Each case gets a fresh dialog prepared from the settings, so m_curveOut is read from the
    // curve SetCurve has just written.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " from " << c.output);
        SetCurve(0, {99, 100, 101, 102}, c.output);
        CCurvesDlg run;
        Prepare(run);
        user.OnDialog(kCurvesTemplate, [&](DialogDriver& d) {
            EXPECT_NEAR(run.m_curveOut[0], c.output, 1e-9);
            Act(d, c.command);
            EXPECT_EQ(Work(0, 100), c.written);
            EXPECT_EQ(Work(0, 101), c.written);
            EXPECT_EQ(Work(0, 99), Profile(0, 99));  // Q = 0: the point alone
            EXPECT_EQ(Work(0, 102), Profile(0, 102));
            EXPECT_TRUE(run.m_bModified);
            EXPECT_EQ(run.GetWindowText(), "Curves (Output Table) [printer.icm*]");
            EXPECT_TRUE(d.Item(kIdGraphReset).IsWindowEnabled());
            d.Click(IDOK);
        });
        run.DoModal();
        // Called after each run so the next case's dialog does not start from the previous case's
        // edit.
        document.DiscardPart(TablePart::OutputTables);
    }
}

TEST_F(CurvesTest, InputStepsBeepAndClampAtTheEnds) {
    struct Case {
        int command;
        double from, to;
        bool beeps;
    };
    // A step adds or subtracts one and then truncates: 100.7 goes to trunc(99.7) = 99 and 100.2
    // goes to trunc(101.2) = 101. A beep comes only when the input already sits at 0 or 255.
    const Case cases[] = {
        {kKeyLeft, 0.5, 0, false},    // trunc(-0.5) is 0
        {kKeyLeft, 0, 0, true},
        {kKeyLeft, 100.7, 99, false},
        {kKeyRight, 254.5, 255, false},
        {kKeyRight, 255, 255, true},
        {kKeyRight, 100.2, 101, false},
    };
    Run([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << " from " << c.from);
            dialog.m_curveIn[0] = c.from;
            dialog.m_curveIn[1] = 7;  // a step takes R as its start and makes the input grey
            const size_t beeps = user.Beeps().size();
            Act(d, c.command);
            for (int ch = 0; ch < 3; ++ch) EXPECT_DOUBLE_EQ(dialog.m_curveIn[ch], c.to);
            EXPECT_EQ(user.Beeps().size(), beeps + (c.beeps ? 1 : 0));
            if (c.beeps) {
                EXPECT_EQ(user.Beeps().back(), unsigned(MB_OK));
            }
            // After each step the input is grey again, so Adj stays enabled.
            EXPECT_TRUE(d.Item(kIdGraphAdjustUp).IsWindowEnabled());
        }
        // Input steps alone never touch the curves.
        EXPECT_FALSE(dialog.m_bModified);
        d.Click(IDCANCEL);
    });
}

class CurvesSpreadTest : public CurvesTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    // The parameter is the number of entries per curve, passed straight to the fixture.
    CurvesSpreadTest() : CurvesTest(GetParam()) {}
};

// With Q from 1 to 30 the change at the input falls to half at E / Q entries.
TEST_P(CurvesSpreadTest, ChangeFallsToHalfAtEntriesOverQ) {
    const uint32_t entries = GetParam();
    constexpr int kQ = 10;
    dialog.m_nQ = kQ;
    for (double& v : dialog.m_curveIn) v = 128;
    Run([&](DialogDriver& d) {
        d.Click(kIdGraphAdjustUp);
        d.Click(IDOK);
    });
    // The entry the input 128 falls on, by integer division: 255 * 128 / 255 = 128 for 256
    // entries, and 524160 / 255 = 2055 for 4096.
    const uint32_t p = (entries - 1) * 128 / 255;
    auto change = [&](uint32_t e) { return double(Work(0, e)) - double(Profile(0, e)); };
    const double d = change(p);
    // One Adj step is about one unit, and one unit is 257.
    ASSERT_GT(d, 250);  // about one unit of 257
    const double width = double(entries) / kQ;
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side);
        // Width 25.6 with 256 entries gives 25 inside and 26 outside; width 409.6 with 4096
        // entries gives 409 and 410.
        const uint32_t inside = p + side * int(width), outside = p + side * (int(width) + 1);
        EXPECT_GE(change(inside), d / 2 - 1);
        EXPECT_LE(change(outside), d / 2);
        EXPECT_NEAR(change(p + side * int(2 * width)), d / 16, 1);  // 2^-4 at twice the distance
    }
}

// The input falls between two entries of the longer table, where writing a
// curve back with its own output would still move it.
TEST_P(CurvesSpreadTest, AStepLeavesTheUnselectedCurvesBitIdentical) {
    dialog.m_nQ = 10;
    for (double& v : dialog.m_curveIn) v = 128;
    const IccTable& work = document.workLut.tag().outputTable;
    // Bit c selects channel c: 1 is red alone, 4 is blue, and 6 is green with blue.
    for (const uint8_t mask : {1, 4, 6}) {
        SCOPED_TRACE(int(mask));
        settings.channelMask = mask;
        CCurvesDlg run;
        Prepare(run);
        // run takes its input from settings.curveInput through Prepare, but Q has to be set on run
        // itself, because Prepare copies settings.curveQ, which is 0.
        run.m_nQ = 10;
        user.OnDialog(kCurvesTemplate, [&](DialogDriver& d) {
            d.Click(kIdGraphAdjustUp);
            // Two steps, one by button and one by key, so each selected curve is written twice.
            d.Key(kKeyUp);
            for (int c = 0; c < 3; ++c) {
                // Each curve is compared whole and must differ exactly when its channel's bit is
                // set.
                const bool same = std::memcmp(&Work(c, 0), &Profile(c, 0), work.entries * 2) == 0;
                EXPECT_EQ(same, !(mask & (1 << c))) << "channel " << c;
            }
            d.Click(IDCANCEL);
        });
        run.DoModal();
        document.DiscardPart(TablePart::OutputTables);
    }
}

// Both spread tests run with 256 and with 4096 entries per curve.
INSTANTIATE_TEST_SUITE_P(Entries, CurvesSpreadTest, ::testing::Values(256u, 4096u));

TEST_F(CurvesTest, QTakesTheSliderWhenItLetsGoOfTheMouse) {
    dialog.m_nQ = 5;
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.Item<CSliderCtrl>(kIdCurvesQSlider).GetPos(), 5);
        EXPECT_EQ(d.Text(kIdCurvesQText), "5");
        // Scrolling only moves the thumb; Slide stands for the release, which is what sets Q.
        d.Scroll(kIdCurvesQSlider, SB_LINEDOWN);  // the thumb moves, Q waits for the release
        EXPECT_EQ(dialog.m_nQ, 5);
        d.Slide(kIdCurvesQSlider, 0);
        EXPECT_EQ(dialog.m_nQ, 0);
        EXPECT_EQ(d.Text(kIdCurvesQText), "Point");
        d.Slide(kIdCurvesQSlider, 30);
        EXPECT_EQ(dialog.m_nQ, 30);
        EXPECT_EQ(d.Text(kIdCurvesQText), "30");
        d.Click(IDCANCEL);
    });
}

// The CLUT gives every colour (200, 180, 160): a sampled colour enters the
// curves there, not on the grey diagonal.
class CurvesSampleTest : public CurvesTest {
protected:
    // The three channels differ, so a sampled colour enters the curves off the grey diagonal.
    CurvesSampleTest() : CurvesTest(256, ConstantClut(200, 180, 160)) {}

    // Samples through the Sample Color dialog, which returns the colour it
    // was given (the settings' sampleRGB) on OK.
    void Sample(DialogDriver& d) {
        // The handler is registered before the click, since the click is what opens the nested
        // Sample Color dialog.
        user.OnDialog(kSampleColourTemplate, [](DialogDriver& sample) { sample.Click(IDOK); });
        d.Click(kIdGraphSample);
    }
};

TEST_F(CurvesSampleTest, UnequalSampledInputDisablesAdjUntilTheInputIsGreyAgain) {
    struct Way {
        const char* name;
        std::function<void(DialogDriver&)> act;
        double grey;
    };
    const Way ways[] = {
        {"green box", [](DialogDriver& d) { d.Click(kIdGraphGreenBox); }, 180},
        {"blue box", [](DialogDriver& d) { d.Click(kIdGraphBlueBox); }, 160},
        {"right arrow", [](DialogDriver& d) { d.Key(kKeyRight); }, 201},
        {"pick", [](DialogDriver& d) {
             // A point one pixel in from the graph's right edge picks input 255.
             const CRect graph = d.Item(kIdGraph).PlaceInDialog();
             d.MouseDown({graph.right - 1, graph.top + 5});
             d.MouseUp({graph.right - 1, graph.top + 5});
         }, 255},
    };
    double sampledLab[3];
    // The expected Lab comes from the same sampleRGB, converted with the same host services.
    RGBToLab(sampledLab, settings.sampleRGB, HostColorServices);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Clicking a box changes settings.channelMask through m_pSettings, so each way resets it
        // to red first.
        settings.channelMask = 1;
        CCurvesDlg run;
        Prepare(run);
        user.OnDialog(kCurvesTemplate, [&](DialogDriver& d) {
            Sample(d);
            for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(run.m_inputLab[c], sampledLab[c]);
            EXPECT_DOUBLE_EQ(run.m_curveIn[0], 200);
            EXPECT_DOUBLE_EQ(run.m_curveIn[1], 180);
            EXPECT_DOUBLE_EQ(run.m_curveIn[2], 160);
            EXPECT_FALSE(run.m_bAdjEnabled);
            EXPECT_FALSE(d.Item(kIdGraphAdjustUp).IsWindowEnabled());
            EXPECT_FALSE(d.Item(kIdGraphAdjustDown).IsWindowEnabled());
            // While the input is unequal the arrow keys leave the curves alone.
            d.Key(kKeyUp);
            d.Key(kKeyDown);
            EXPECT_TRUE(CurvesUnchanged());
            EXPECT_FALSE(run.m_bModified);

            // Each way makes the input grey: a box takes that channel's value, the right arrow
            // steps from R's 200 to 201, and the pick gives 255.
            way.act(d);
            for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(run.m_curveIn[c], way.grey);
            EXPECT_TRUE(run.m_bAdjEnabled);
            EXPECT_TRUE(d.Item(kIdGraphAdjustUp).IsWindowEnabled());
            d.Key(kKeyUp);
            EXPECT_TRUE(run.m_bModified);
            d.Click(IDCANCEL);
        });
        run.DoModal();
        document.DiscardPart(TablePart::OutputTables);
    }
}

TEST_F(CurvesTest, ClearingAChannelBoxOnlyClearsItsBit) {
    settings.channelMask = 7;
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.Item<CButton>(kIdGraphGreenBox).GetCheck(), BST_CHECKED);
        dialog.m_curveIn[1] = 42;
        d.Click(kIdGraphGreenBox);
        // 7 with bit 1 cleared is 5; red and blue stay selected.
        EXPECT_EQ(settings.channelMask, 5);
        // Clearing a box leaves the input values untouched.
        EXPECT_DOUBLE_EQ(dialog.m_curveIn[1], 42);
        EXPECT_DOUBLE_EQ(dialog.m_curveIn[0], 100);
        d.Click(IDOK);
    });
}

TEST_F(CurvesTest, ResetAsksThenTakesTheCurvesBackFromTheProfile) {
    Run([&](DialogDriver& d) {
        d.Click(kIdGraphAdjustUp);
        ASSERT_FALSE(CurvesUnchanged());
        user.AnswerMessageBox(IDNO);
        // Answering No keeps the edit.
        d.Click(kIdGraphReset);
        EXPECT_FALSE(CurvesUnchanged());

        user.AnswerMessageBox(IDYES);
        // Ctrl+Z raises the same prompt as the Reset button, so this Yes restores the curves.
        d.Key('Z', kModCtrl);
        EXPECT_TRUE(CurvesUnchanged());
        EXPECT_FALSE(dialog.m_bModified);
        EXPECT_FALSE(d.Item(kIdGraphReset).IsWindowEnabled());
        EXPECT_EQ(dialog.GetDefID(), IDCANCEL);
        // The output read off the restored curve at input 100.
        EXPECT_NEAR(dialog.m_curveOut[0], 100, 1e-9);
        d.Click(IDOK);
    });
    // One box from the button and one from Ctrl+Z, both identical.
    ASSERT_EQ(user.MessageBoxes().size(), 2u);
    for (const MessageBoxRecord& box : user.MessageBoxes()) {
        EXPECT_EQ(box.text, "Undo changes?");
        EXPECT_EQ(box.caption, "Reset Out Table");
        EXPECT_EQ(box.type, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
    }
}

class CurvesInitTest : public CurvesTest {
protected:
    CurvesInitTest() : CurvesTest(256, ConstantClut(200, 180, 160)) {}
};

// Red entries 150 and 200 are set to 10 in both copies, so a rebuild changes them while
// CurvesUnchanged still holds at first.
TEST_F(CurvesInitTest, InitOutTableRebuildsIdentityCurvesAndTakesTheSampledInput) {
    SetCurve(0, {150, 200}, 10);
    Run([&](DialogDriver& d) {
        user.AnswerMessageBox(IDNO);
        d.Click(kIdCurvesInit);
        // After No nothing is rebuilt, and no beep sounds.
        EXPECT_TRUE(CurvesUnchanged());
        EXPECT_TRUE(user.Beeps().empty());

        user.AnswerMessageBox(IDYES);
        d.Click(kIdCurvesInit);
        // Each rebuilt entry e holds e * 257: red entry 200 is 51400, and blue entry 1 is 257.
        EXPECT_EQ(Work(0, 200), 200 * 257);
        EXPECT_EQ(Work(2, 1), 257);
        // The input is the CLUT output of the sampled colour again.
        EXPECT_DOUBLE_EQ(dialog.m_curveIn[0], 200);
        EXPECT_DOUBLE_EQ(dialog.m_curveIn[2], 160);
        // The input goes back to the CLUT output (200, 180, 160), which is unequal, so Adj is
        // disabled again.
        EXPECT_FALSE(dialog.m_bAdjEnabled);
        EXPECT_TRUE(dialog.m_bModified);
        ASSERT_EQ(user.Beeps().size(), 1u);
        EXPECT_EQ(user.Beeps()[0], unsigned(MB_ICONEXCLAMATION));
        d.Click(IDOK);
    });
    // Only the first box is checked here: the confirmation raised by Init.
    EXPECT_EQ(user.MessageBoxes()[0].caption, "Init Out Table");
}

}  // namespace
