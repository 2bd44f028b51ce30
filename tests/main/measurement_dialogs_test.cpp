// Tools > Verify with Measurements and Correct from Measurements, worked
// from the main window: the files chosen with the open dialog, the
// statistics shown, Apply, Cancel and Undo, and a broken file.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdio>
#include <cstring>

#include "measurement/chart.h"
#include "measurement/measurement_file.h"
#include "resources/dialog_1030_verify_ids.h"
#include "resources/dialog_1031_correct_ids.h"
#include "tests/main/main_window_fixture.h"
#include "ui/kit/message_box.h"

namespace main_window_test {
namespace {

// 9 grid points on each of three input axes, with 3 output values of 2 bytes each: 4374 bytes, the
// size of the 9-point fixture's colour table.
constexpr std::size_t kTableBytes = 9 * 9 * 9 * 3 * 2;

class MeasurementDialogsTest : public MainWindowTest {
protected:
    // Paths inside the test's folder; chart is the reference patch set, and measured is its
    // shifted copy.
    std::string profilePath, chartPath, measurementPath;
    PatchSet chart, measured;

    void SetUp() override {
        // The base SetUp must run first: it makes dir, which Copy and the chart files below need.
        MainWindowTest::SetUp();
        profilePath = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
        OpenLastFile(profilePath);
        // A print darker and yellower than the profile says: every patch
        // measured at L - 3, b + 4.
        chart = MakeChart(profilePath, {.patches = 60, .seed = 3});
        // The chart is built from 60 patches and a fixed seed, then copied and shifted patch by
        // patch.
        measured = chart;
        for (Patch& p : measured.patches) {
            // A patch at L 50, b -10 becomes L 47, b -6, and an L below 3 is clamped at 0; XYZ is
            // then recomputed to match the shifted Lab.
            p.lab[0] = std::max(0.0, p.lab[0] - 3);
            p.lab[2] += 4;
            FillXyzFromLab(p);
        }
        chartPath = (dir / "chart.ti1").string();
        measurementPath = (dir / "print.ti3").string();
        // Both files name Printer.icm, the profile the chart was made from.
        WriteWholeFile(chartPath, ChartText(chart, "Printer.icm"));
        WriteWholeFile(measurementPath, ChartText(measured, "Printer.icm"));
    }

    // Picks `path` in the next open dialog.
    void ChooseNext(const std::string& path) {
        // Must be registered before the click that opens the file dialog; path is captured by
        // value because the handler runs after this call has returned.
        user.OnDialog(HeadlessUser::kAnyDialog, [path](DialogDriver& open) {
            open.TypeFileName(path);
            open.Confirm();
        });
    }

    bool TableIsProfiles() const {
        // Compares the working table's bytes with profileLut's; the Correct test shows that Apply
        // changes both, so this is not a comparison with the file.
        return std::memcmp(document.workLut.tag().clut.data, document.profileLut.clut.data, kTableBytes) == 0;
    }
};

TEST_F(MeasurementDialogsTest, CommandsAreGreyedWithoutAnEditableProfile) {
    // Without the last file opened, the window has no profile, so both measurement commands are
    // greyed.
    settings.openLastFile = 0;
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        EXPECT_FALSE(MenuEnabled(w, kCmdVerifyMeasurements));
        EXPECT_FALSE(MenuEnabled(w, kCmdCorrectMeasurements));
        d.Click(IDCANCEL);
    });
    // A second Run in the same test, this time opening the copied profile.
    OpenLastFile(profilePath);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        EXPECT_TRUE(MenuEnabled(w, kCmdVerifyMeasurements));
        EXPECT_TRUE(MenuEnabled(w, kCmdCorrectMeasurements));
        d.Click(IDCANCEL);
    });
}

TEST_F(MeasurementDialogsTest, VerifyShowsTheStatisticsOfTheChosenFiles) {
    // The mean and largest dE2000 as LittleCMS gives them, against the
    // measurements relative to their paper (its white is darker than D50).
    PatchSet relative = measured;
    // Normalised to its own paper white, as the report says it is; the shifted white is darker
    // than D50, so normalised must be set.
    NormaliseToPaperWhite(relative);
    ASSERT_TRUE(relative.normalised);
    double sum = 0, largest = 0;
    for (std::size_t i = 0; i < chart.patches.size(); ++i) {
        const cmsCIELab a{chart.patches[i].lab[0], chart.patches[i].lab[1], chart.patches[i].lab[2]};
        const cmsCIELab b{relative.patches[i].lab[0], relative.patches[i].lab[1], relative.patches[i].lab[2]};
        // Unit weights for lightness, chroma and hue give the plain dE2000.
        const double de = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
        sum += de;
        largest = std::max(largest, de);
    }

    Run([&](DialogDriver& d, CProfileEditorDlg&) {
        user.OnDialog(kVerifyTemplate, [&](DialogDriver& v) {
            // Before any file is chosen, the report asks for the chart.
            EXPECT_NE(std::string::npos, v.Text(kIdVerifyReport).find("Choose the chart"));
            // Each open dialog is scripted just before the button that opens it, so each handler
            // meets the dialog it was meant for.
            ChooseNext(chartPath);
            v.Click(kIdVerifyChooseChart);
            ChooseNext(measurementPath);
            v.Click(kIdVerifyChooseMeasurements);
            EXPECT_EQ(chartPath, v.Text(kIdVerifyChartPath));
            EXPECT_EQ(measurementPath, v.Text(kIdVerifyMeasurementPath));
            const std::string report = v.Text(kIdVerifyReport);
            // A position of 0 means the report starts with this line.
            EXPECT_EQ(0u, report.find("normalised to the paper white")) << report;
            EXPECT_NE(std::string::npos, report.find("patches: 60 matched")) << report;
            const std::size_t line = report.find("dE2000 ");
            ASSERT_NE(std::string::npos, line) << report;
            // The files hold four decimals: agreement to a few hundredths.
            double shownMean = 0, shownMax = 0;
            // %*f reads and discards the median and p95, so a result of 2 means the mean and the
            // max were both parsed.
            ASSERT_EQ(2, std::sscanf(report.c_str() + line, "dE2000 mean %lf median %*f p95 %*f max %lf", &shownMean,
                                     &shownMax))
                << report;
            // The mean over all 60 patches is the sum divided by the chart's size.
            EXPECT_NEAR(sum / double(chart.patches.size()), shownMean, 0.02);
            EXPECT_NEAR(largest, shownMax, 0.02);
            EXPECT_NE(std::string::npos, report.find("dE2000 neutrals C*<5")) << report;
            EXPECT_NE(std::string::npos, report.find("dE2000 L 67-100")) << report;
            EXPECT_NE(std::string::npos, report.find("worst patches")) << report;
            v.Click(IDOK);
        });
        d.Menu(kCmdVerifyMeasurements);
        // Verifying only reads the files: the document and its table stay as they were.
        EXPECT_FALSE(document.modified);
        EXPECT_TRUE(TableIsProfiles());
        d.Click(IDCANCEL);
    });
    // Every queued handler was used: the verify dialog and both open dialogs.
    EXPECT_EQ(0u, user.PendingScripts());
    EXPECT_TRUE(user.MessageBoxes().empty());
}

TEST_F(MeasurementDialogsTest, CorrectApplyChangesTheWorkingTableAndUndoRevertsIt) {
    const auto before = ReadBytes(profilePath);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // The Difference layer is chosen first, so a changed table shows as changed pixels in the
        // preview.
        d.Click(kIdLayerDifference);
        const PixelSurface& preview = w.GetDlgItem(kIdPreview)->Surface();
        std::vector<COLORREF> unchanged;
        // The preview's middle row, sampled before the correction.
        for (int x = 0; x < preview.Width(); ++x) unchanged.push_back(preview.GetPixel(x, preview.Height() / 2));

        std::string firstReport;
        user.OnDialog(kCorrectTemplate, [&](DialogDriver& c) {
            EXPECT_FALSE(c.Item(IDOK).IsWindowEnabled());  // nothing to apply yet
            // The defaults shown before any file is read.
            EXPECT_EQ("0.80", c.Text(kIdCorrectDamping));
            EXPECT_EQ("12.0", c.Text(kIdCorrectRadius));
            ChooseNext(measurementPath);
            c.Click(kIdCorrectChooseMeasurements);
            // Kept to compare with the report after the damping goes back to 0.8.
            firstReport = c.Text(kIdCorrectReport);
            EXPECT_NE(std::string::npos, firstReport.find("patches: ")) << firstReport;
            EXPECT_NE(std::string::npos, firstReport.find("predicted after")) << firstReport;
            EXPECT_NE(std::string::npos, firstReport.find("worst patches")) << firstReport;
            EXPECT_TRUE(c.Item(IDOK).IsWindowEnabled());
            // A smaller damping, taken on Enter, moves the table less.
            c.Type(kIdCorrectDamping, "0.2");
            c.Key(kKeyReturn);
            EXPECT_NE(std::string::npos, c.Text(kIdCorrectReport).find("damping 0.2,"));
            EXPECT_NE(firstReport, c.Text(kIdCorrectReport));
            // Back at 0.8, Recompute gives the first report again, so the same inputs give the
            // same result.
            c.Type(kIdCorrectDamping, "0.8");
            c.Click(kIdCorrectRecompute);
            EXPECT_EQ(firstReport, c.Text(kIdCorrectReport));
            // Apply commits the correction to the document and closes the dialog.
            c.Click(IDOK);
        });
        d.Menu(kCmdCorrectMeasurements);
        EXPECT_TRUE(document.modified);
        EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
        // Committed: the profile's table is the corrected one, unlike the file's.
        EXPECT_TRUE(TableIsProfiles());
        // Opened from the file, which is still unchanged, to compare it with the corrected table.
        ProfileDocument onDisk;
        ASSERT_TRUE(onDisk.Open(profilePath.c_str()));
        const LutTag& diskLut = onDisk.profileLut;
        EXPECT_NE(0, std::memcmp(document.workLut.tag().clut.data, diskLut.clut.data, kTableBytes));
        // The Difference layer shows it.
        bool redrawn = false;
        for (int x = 0; x < preview.Width(); ++x)
            redrawn |= preview.GetPixel(x, preview.Height() / 2) != unchanged[std::size_t(x)];
        EXPECT_TRUE(redrawn);

        // Queued so that Yes answers the message box Undo shows; after it the table matches the
        // file again and the document is clean.
        user.AnswerMessageBox(IDYES);
        d.Menu(kCmdUndo);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(0, std::memcmp(document.workLut.tag().clut.data, diskLut.clut.data, kTableBytes));
        d.Click(IDCANCEL);
    });
    // Nothing was saved: Undo and Cancel leave the file as it was, byte for byte.
    EXPECT_EQ(before, ReadBytes(profilePath));
}

TEST_F(MeasurementDialogsTest, CorrectCancelledChangesNothing) {
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // Snapshot of the working table before the dialog runs.
        const auto* data = static_cast<const uint8_t*>(document.workLut.tag().clut.data);
        const std::vector<uint8_t> table(data, data + kTableBytes);
        user.OnDialog(kCorrectTemplate, [&](DialogDriver& c) {
            ChooseNext(measurementPath);
            c.Click(kIdCorrectChooseMeasurements);
            EXPECT_TRUE(c.Item(IDOK).IsWindowEnabled());
            // Cancel comes after the measurements have loaded, while Apply is available.
            c.Click(IDCANCEL);
        });
        d.Menu(kCmdCorrectMeasurements);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ("Korvid Velmora [Printer.icm]", w.GetWindowText());
        EXPECT_EQ(0, std::memcmp(table.data(), document.workLut.tag().clut.data, kTableBytes));
        EXPECT_TRUE(TableIsProfiles());
        d.Click(IDCANCEL);
    });
}

TEST_F(MeasurementDialogsTest, BrokenMeasurementsAreShownAsAMessageAndChangeNothing) {
    const std::string broken = (dir / "broken.ti3").string();
    // Copied under a new name, so the messages can be checked for broken.ti3, the file the user
    // chose.
    WriteBytes(broken, ReadBytes(std::string(VELMORA_TEST_DATA) + "/measurement/comma_decimal.ti3"));
    Run([&](DialogDriver& d, CProfileEditorDlg&) {
        user.OnDialog(kVerifyTemplate, [&](DialogDriver& v) {
            ChooseNext(chartPath);
            v.Click(kIdVerifyChooseChart);
            ChooseNext(broken);
            v.Click(kIdVerifyChooseMeasurements);
            // The report stays empty; the failure is shown as a message box instead, and the boxes
            // are counted after Run.
            EXPECT_EQ("", v.Text(kIdVerifyReport));
            v.Click(IDOK);
        });
        d.Menu(kCmdVerifyMeasurements);
        user.OnDialog(kCorrectTemplate, [&](DialogDriver& c) {
            ChooseNext(broken);
            c.Click(kIdCorrectChooseMeasurements);
            EXPECT_EQ("", c.Text(kIdCorrectReport));
            // With no usable measurements there is nothing to apply.
            EXPECT_FALSE(c.Item(IDOK).IsWindowEnabled());
            c.Click(IDCANCEL);
        });
        d.Menu(kCmdCorrectMeasurements);
        EXPECT_FALSE(document.modified);
        EXPECT_TRUE(TableIsProfiles());
        d.Click(IDCANCEL);
    });
    // One stop-icon message per dialog, each naming the file, in the order the dialogs ran.
    ASSERT_EQ(2u, user.MessageBoxes().size());
    for (const auto& box : user.MessageBoxes()) {
        EXPECT_NE(std::string::npos, box.text.find("broken.ti3")) << box.text;
        EXPECT_EQ(unsigned(MB_OK | MB_ICONSTOP), box.type);
    }
    EXPECT_EQ("Verify with Measurements", user.MessageBoxes()[0].caption);
    EXPECT_EQ("Correct from Measurements", user.MessageBoxes()[1].caption);
}

}  // namespace
}  // namespace main_window_test
