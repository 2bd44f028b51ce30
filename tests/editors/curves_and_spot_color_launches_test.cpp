// The numeric spot colour editor and the curves editor launched from the
// main window on a printer profile of tests/data: what stays after OK and
// Cancel, what the settings keep, and a curves edit saved and read back by
// LittleCMS.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "colour/lut_evaluation.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "profile/icc_profile.h"
#include "tests/editors/editor_host.h"
#include "ui/editors/spot_color_edit_dialog.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

const std::string kFixture = std::string(VELMORA_TEST_DATA) + "/profiles/argyll/rgb_printer_17.icm";

// Table parts of a tag compared byte for byte.
bool SameClut(const LutTag& a, const LutTag& b) {
    const size_t g = size_t(a.clut.gridPoints);
    return std::memcmp(a.clut.data, b.clut.data, g * g * g * a.clut.outputChannels * 2) == 0;
}
bool SameCurves(const LutTag& a, const LutTag& b) {
    return std::memcmp(a.outputTable.data, b.outputTable.data,
                       size_t{a.outputTable.channels} * a.outputTable.entries * 2) == 0;
}

// The main window on a copy of the fixture profile, opened at start as the
// last file.
class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() : path(testing::TempDir() + "velmora_launch_printer.icm") {
        std::filesystem::copy_file(kFixture, path, std::filesystem::copy_options::overwrite_existing);
        SplitFilePath(settings.lastFile, path);
        settings.openLastFile = 1;
        settings.firstTimeMask = 7;
        settings.channelMask = 1;
        for (double& v : settings.sampleRGB) v = 128;
        state.filterRecord = &host.block;
        window.m_pSettings = &settings;
        window.m_pAppState = &state;
        state.document = &document;
    }
    ~LaunchTest() override { std::filesystem::remove(path); }

    // Runs the main window; `script` works it while the profile is open and
    // the window is then cancelled, its changes dropped.
    void RunWindow(const std::function<void(DialogDriver&)>& script) {
        user.OnDialog(kMainWindowTemplate, [&](DialogDriver& d) {
            ASSERT_TRUE(document.open);
            script(d);
            if (document.modified) user.AnswerMessageBox(IDNO);
            if (!d.Dialog().Ended()) d.Click(IDCANCEL);
        });
        window.DoModal();
    }

    std::string path;
    AcceleratorApp app;
    ImageHost host;
    AppState state{};
    SettingsRecord settings{};
    ProfileDocument document;
    HeadlessUser user;
    CProfileEditorDlg window;
};

TEST_F(LaunchTest, SpotColorEditorCommitsTheClutOnlyAfterOkWithAChange) {
    struct Case {
        int end;
        int steps;
        bool committed;
    };
    const Case cases[] = {{IDOK, 2, true}, {IDCANCEL, 2, false}, {IDOK, 0, false}};
    RunWindow([&](DialogDriver& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "end " << c.end << " steps " << c.steps);
            const bool wasModified = document.modified;
            const double startRed = settings.sampleRGB[0];
            double colour[3] = {}, lab[3] = {};
            user.OnDialog(kSpotColourEditTemplate, [&](DialogDriver& editor) {
                auto& dialog = static_cast<CSpotColorEditDlg&>(editor.Dialog());
                editor.Scroll(kIdSpotEditRedBar, SB_LINEDOWN);  // the input moves too: R one lower
                for (int i = 0; i < c.steps; ++i)
                    editor.Scroll(kIdSpotEditLutGreenBar, SB_LINERIGHT);
                std::memcpy(colour, dialog.m_inputRGB, sizeof colour);
                std::memcpy(lab, dialog.m_inputLab, sizeof lab);
                editor.Click(c.end);
            });
            d.Click(kIdSpotColorsEdit);
            // The working table is the profile's again unless the edit was kept.
            EXPECT_TRUE(SameClut(document.workLut.tag(), document.profileLut));
            EXPECT_EQ(bool(document.modified), c.committed || wasModified);
            // The colour is kept whatever the end.
            EXPECT_DOUBLE_EQ(settings.sampleRGB[0], startRed - 1);
            for (int i = 0; i < 3; ++i) {
                EXPECT_DOUBLE_EQ(settings.sampleRGB[i], colour[i]);
                EXPECT_DOUBLE_EQ(settings.sampleLab[i], lab[i]);
            }
        }
    });
}

TEST_F(LaunchTest, SpotColorEditorCancelLeavesTheProfilesClutAsItWas) {
    icDataClass original;
    ASSERT_TRUE(original.ReadProfile(kFixture.c_str()));
    LutTag before{};
    ASSERT_TRUE(original.GetLutTag(&before, 0x42324131));  // 'B2A1', the header's intent
    RunWindow([&](DialogDriver& d) {
        user.OnDialog(kSpotColourEditTemplate, [](DialogDriver& editor) {
            for (int i = 0; i < 3; ++i) editor.Scroll(kIdSpotEditLutRedBar, SB_LINELEFT);
            editor.Click(IDCANCEL);
        });
        d.Click(kIdSpotColorsEdit);
        EXPECT_TRUE(SameClut(document.profileLut, before));
        EXPECT_TRUE(SameClut(document.workLut.tag(), before));
        EXPECT_FALSE(document.modified);
    });
}

TEST_F(LaunchTest, CurvesCancelRestoresTheCurvesAndKeepsQAndInput) {
    settings.curveQ = 5;
    for (double& v : settings.curveInput) v = 100;
    RunWindow([&](DialogDriver& d) {
        user.OnDialog(kCurvesTemplate, [](DialogDriver& editor) {
            EXPECT_EQ(editor.Text(kIdCurvesQText), "5");
            editor.Slide(kIdCurvesQSlider, 12);
            editor.Key(kKeyRight);
            editor.Click(kIdGraphAdjustUp);
            editor.Click(kIdGraphAdjustUp);
            editor.Click(IDCANCEL);
        });
        d.Click(kIdCurves);
        EXPECT_TRUE(SameCurves(document.workLut.tag(), document.profileLut));
        EXPECT_FALSE(document.modified);
    });
    EXPECT_EQ(settings.curveQ, 12);
    for (double v : settings.curveInput) EXPECT_DOUBLE_EQ(v, 101);
}

// Device values of Lab colours through the profile's B2A1 table by LittleCMS.
class LittleCmsPrinter {
public:
    explicit LittleCmsPrinter(const std::string& file)
        : lab_(cmsCreateLab4Profile(nullptr)), printer_(cmsOpenProfileFromFile(file.c_str(), "r")) {
        if (lab_ && printer_)
            transform_ = cmsCreateTransform(lab_, TYPE_Lab_DBL, printer_, TYPE_RGB_DBL,
                                            INTENT_RELATIVE_COLORIMETRIC,
                                            cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    }
    ~LittleCmsPrinter() {
        if (transform_) cmsDeleteTransform(transform_);
        if (printer_) cmsCloseProfile(printer_);
        if (lab_) cmsCloseProfile(lab_);
    }
    bool Ok() const { return transform_ != nullptr; }
    // R, G, B on 0..255.
    void Convert(const double* lab, double* rgb) const {
        const cmsCIELab in{lab[0], lab[1], lab[2]};
        cmsDoTransform(transform_, &in, rgb, 1);
        for (int c = 0; c < 3; ++c) rgb[c] *= 255;
    }

private:
    cmsHPROFILE lab_;
    cmsHPROFILE printer_;
    cmsHTRANSFORM transform_ = nullptr;
};

TEST_F(LaunchTest, BendingTheRedCurveAt128MovesOnlyColoursWhoseRedEntersNearIt) {
    settings.curveQ = 0;
    for (double& v : settings.curveInput) v = 128;
    RunWindow([&](DialogDriver& d) {
        user.OnDialog(kCurvesTemplate, [](DialogDriver& editor) {
            editor.Slide(kIdCurvesQSlider, 10);
            for (int i = 0; i < 5; ++i) editor.Click(kIdGraphAdjustUp);
            editor.Click(IDOK);
        });
        d.Click(kIdCurves);
        EXPECT_TRUE(document.modified);
        d.Click(IDOK);  // saves the modified profile, then ends
    });
    ASSERT_TRUE(window.Ended());
    EXPECT_EQ(settings.curveQ, 10);
    EXPECT_DOUBLE_EQ(settings.curveInput[0], 128);

    icDataClass original;
    ASSERT_TRUE(original.ReadProfile(kFixture.c_str()));
    LutTag tag{};
    ASSERT_TRUE(original.GetLutTag(&tag, 0x42324131));
    const LittleCmsPrinter before(kFixture), after(path);
    ASSERT_TRUE(before.Ok());
    ASSERT_TRUE(after.Ok());

    int near = 0, far = 0;
    for (double l = 2; l <= 98; l += 4)
        for (double a = -64; a <= 64; a += 16)
            for (double b = -64; b <= 64; b += 16) {
                const double lab[3] = {l, a, b};
                DeviceColor clut;
                ProcessLutTag(nullptr, lab, tag, nullptr, nullptr, clut);
                double old[3], now[3];
                before.Convert(lab, old);
                after.Convert(lab, now);
                SCOPED_TRACE(testing::Message() << "Lab " << l << " " << a << " " << b
                                                << " red enters at " << clut[0]);
                const double distance = std::abs(clut[0] - 128);
                if (distance <= 3) {
                    ++near;
                    // Five steps of a little over one unit each.
                    EXPECT_GT(now[0] - old[0], 4.5);
                    EXPECT_LT(now[0] - old[0], 6.0);
                } else if (distance >= 80) {
                    ++far;
                    EXPECT_NEAR(now[0], old[0], 0.5);
                }
                // Green and blue were not selected: each step writes back their
                // output at 128, which lies between two entries, so they creep
                // by a fraction of a unit at most.
                EXPECT_NEAR(now[1], old[1], 1.0);
                EXPECT_NEAR(now[2], old[2], 1.0);
            }
    EXPECT_GE(near, 10);
    EXPECT_GE(far, 100);
}

}  // namespace

TEST_F(LaunchTest, AnErrorInsideAnEditorIsShownAndTheWindowKeepsItsChanges) {
    // An input that is not a number: the right arrow makes it a huge
    // negative whole number and Adj + then fails inside the editor.
    for (double& v : settings.curveInput) v = std::nan("");
    RunWindow([&](DialogDriver& d) {
        user.OnDialog(1007, [](DialogDriver& editor) {
            for (int i = 0; i < 2; ++i) editor.Scroll(1060, SB_LINERIGHT);
            editor.Click(IDOK);
        });
        d.Click(kIdSpotColorsEdit);
        ASSERT_TRUE(document.modified);
        user.OnDialog(1027, [](DialogDriver& editor) {
            editor.Key(kKeyRight);
            editor.Click(1115);
        });
        d.Click(kIdCurves);
        EXPECT_FALSE(d.Dialog().Ended());
        EXPECT_TRUE(document.modified);
        EXPECT_TRUE(SameCurves(document.workLut.tag(), document.profileLut));
        ASSERT_FALSE(user.MessageBoxes().empty());
        EXPECT_EQ(user.MessageBoxes().back().text, "SetIccTable: Point > max");
    });
}
