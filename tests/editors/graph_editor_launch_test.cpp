// The main window's launches of the spot colour graph editor and the
// results viewer: what they are given, what the settings get back, and
// when the edited colour table reaches the profile. The last test edits a
// profile from its file to its saved copy and reads that with LittleCMS.
#include <lcms2.h>

#include <array>
#include <cstring>
#include <memory>

#include "colour/color_conversions.h"
#include "tests/editors/editor_host.h"
#include "tests/main/main_window_fixture.h"
#include "ui/editors/results_dialog.h"
#include "ui/editors/spot_color_graph_dialog.h"
#include "ui/kit/message_box.h"

namespace {

using namespace main_window_test;

size_t ClutBytes(const LutTag& t) {
    size_t n = size_t(t.clut.outputChannels) * (t.clut.precision == 16 ? 2 : 1);
    for (int i = 0; i < t.clut.inputChannels; ++i) n *= size_t(t.clut.gridPoints);
    return n;
}

bool SameClut(const LutTag& a, const LutTag& b) {
    return std::memcmp(a.clut.data, b.clut.data, ClutBytes(a)) == 0;
}

class GraphEditorLaunchTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        path = Copy("argyll/rgb_printer_17.icm", "Printer.icm");
        OpenLastFile(path);
        settings.channelMask = 1;
        const double lab[3] = {60, 20, 10};
        std::memcpy(settings.sampleLab, lab, sizeof lab);
    }

    // Opens the graph editor and presses Adj + `steps` times, then `end`.
    void EditInGraph(DialogDriver& d, int steps, int end) {
        user.OnDialog(kSpotColourGraphTemplate, [=](DialogDriver& g) {
            for (int i = 0; i < steps; ++i) g.Click(kIdGraphAdjustUp);
            g.Click(end);
        });
        d.Click(kIdSpotColorsGraph);
    }

    std::string path;
    AcceleratorApp app;  // arrow keys reach the editors as commands
};

TEST_F(GraphEditorLaunchTest, CancelAfterChangesRestoresTheWorkingTableAndStoresTheColour) {
    Run([&](DialogDriver& d, CProfileEditorDlg&) {
        ASSERT_TRUE(document.open);
        EditInGraph(d, 3, IDCANCEL);
        EXPECT_TRUE(SameClut(document.workLut.tag(), document.profileLut));
        EXPECT_FALSE(document.modified);
        d.Click(IDCANCEL);
    });
    // The editor's input colour went back into the settings.
    EXPECT_DOUBLE_EQ(settings.sampleLab[0], 60);
    EXPECT_DOUBLE_EQ(settings.sampleLab[1], 20);
    double rgb[3];
    LabToRGB(rgb, settings.sampleLab, &HostColorServices);
    for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(settings.sampleRGB[c], rgb[c]);
}

TEST_F(GraphEditorLaunchTest, OkWithoutChangeCopiesNothingAndOkAfterAdjCommits) {
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        const std::vector<uint8_t> before(static_cast<uint8_t*>(document.profileLut.clut.data),
                                          static_cast<uint8_t*>(document.profileLut.clut.data) +
                                              ClutBytes(document.profileLut));
        EditInGraph(d, 0, IDOK);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(std::memcmp(document.profileLut.clut.data, before.data(), before.size()), 0);

        EditInGraph(d, 2, IDOK);
        EXPECT_TRUE(document.modified);
        EXPECT_TRUE(SameClut(document.workLut.tag(), document.profileLut));
        EXPECT_NE(std::memcmp(document.profileLut.clut.data, before.data(), before.size()), 0);
        EXPECT_EQ(w.FocusedControl(), w.GetDlgItem(IDOK));
        user.AnswerMessageBox(IDNO);  // "Save data?" on the way out
        d.Click(IDCANCEL);
    });
}

TEST_F(GraphEditorLaunchTest, ResultsViewerStartsFromTheStoredColourAndChangesNoTable) {
    const double rgb[3] = {90, 120, 150};
    std::memcpy(settings.sampleRGB, rgb, sizeof rgb);
    Run([&](DialogDriver& d, CProfileEditorDlg&) {
        user.OnDialog(kResultsTemplate, [&](DialogDriver& r) {
            auto& viewer = static_cast<CResultsDlg&>(r.Dialog());
            EXPECT_DOUBLE_EQ(viewer.m_inputLab[0], 60);
            r.Key(kKeyRight);  // L 61
            r.Key(kKeyEscape);
        });
        d.Menu(kCmdResults);
        EXPECT_TRUE(SameClut(document.workLut.tag(), document.profileLut));
        EXPECT_FALSE(document.modified);
        d.Click(IDCANCEL);
    });
    EXPECT_DOUBLE_EQ(settings.sampleLab[0], 61);
    double expected[3];
    LabToRGB(expected, settings.sampleLab, &HostColorServices);
    EXPECT_DOUBLE_EQ(settings.sampleRGB[0], expected[0]);
}

// The saved profile's device values for a Lab colour, through LittleCMS,
// with the intent its header names, 0..255.
struct LittleCmsOutput {
    explicit LittleCmsOutput(const std::string& file) {
        cmsHPROFILE lab = cmsCreateLab2Profile(nullptr);
        cmsHPROFILE printer = cmsOpenProfileFromFile(file.c_str(), "r");
        EXPECT_NE(printer, nullptr);
        if (printer) {
            transform = cmsCreateTransform(lab, TYPE_Lab_DBL, printer, TYPE_RGB_DBL,
                                           cmsGetHeaderRenderingIntent(printer), cmsFLAGS_NOOPTIMIZE);
            cmsCloseProfile(printer);
        }
        cmsCloseProfile(lab);
        EXPECT_NE(transform, nullptr);
    }
    ~LittleCmsOutput() {
        if (transform) cmsDeleteTransform(transform);
    }
    std::array<double, 3> operator()(double l, double a, double b) const {
        const cmsCIELab in{l, a, b};
        double out[3] = {};
        if (transform) cmsDoTransform(transform, &in, out, 1);
        return {out[0] * 255, out[1] * 255, out[2] * 255};
    }
    cmsHTRANSFORM transform = nullptr;
};

TEST_F(GraphEditorLaunchTest, TenAdjStepsRaiseRedAtTheColourInTheSavedProfile) {
    const std::string original = Copy("argyll/rgb_printer_17.icm", "Original.icm");
    Run([&](DialogDriver& d, CProfileEditorDlg&) {
        EditInGraph(d, 10, IDOK);
        EXPECT_TRUE(document.modified);
        d.Menu(kCmdSave);
        EXPECT_FALSE(document.modified);
        d.Click(IDCANCEL);
    });
    EXPECT_TRUE(user.MessageBoxes().empty());

    const LittleCmsOutput before(original), after(path);
    const auto at = before(60, 20, 10), now = after(60, 20, 10);
    EXPECT_NEAR(now[0] - at[0], 10, 2.5);
    EXPECT_NEAR(now[1], at[1], 1.0);
    EXPECT_NEAR(now[2], at[2], 1.0);
    // The edit moved the grid points of the colour's cell. A cell of the
    // 17-point lut16 table spans 65535 / 16 / 652.8 = 6.27 in L and
    // 65535 / 16 / 256 = 16 in a and b: colours two cells away along any
    // axis are read from other grid points and must not move at all.
    const double cellL = 65535.0 / 16 / 652.8, cellAB = 65535.0 / 16 / 256;
    const std::array<double, 3> far[] = {{60 - 2 * cellL, 20, 10}, {60 + 2 * cellL, 20, 10},
                                         {60, 20 - 2 * cellAB, 10}, {60, 20 + 2 * cellAB, 10},
                                         {60, 20, 10 - 2 * cellAB}, {60, 20, 10 + 2 * cellAB}};
    for (const auto& lab : far) {
        const auto was = before(lab[0], lab[1], lab[2]), is = after(lab[0], lab[1], lab[2]);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(is[c], was[c]) << lab[0] << " " << lab[1] << " " << lab[2] << " channel " << c;
    }
}

}  // namespace
