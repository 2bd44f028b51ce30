// Open, edit, save and close a printer profile a hundred times in one
// process, through the main window on the headless kit: each cycle opens
// the window on the last file, steps a colour in the numeric spot colour
// editor, changes the description, saves, closes the profile and ends the
// window. Built plain, the heap in use must not grow from cycle to cycle;
// built with the leak sanitizer, nothing may be left unreleased at exit.
#include <malloc.h>

#include <cstring>

#include "resources/dialog_1007_spot_colour_edit_ids.h"
#include "tests/main/main_window_fixture.h"

namespace main_window_test {
namespace {

constexpr int kCycles = 100;
constexpr int kWarmUpCycles = 10;  // caches of the colour services fill here

// Whether any device table's grid differs between the two profiles.
bool ClutsDiffer(const std::string& a, const std::string& b) {
    icDataClass first, second;
    if (!first.ReadProfile(a.c_str()) || !second.ReadProfile(b.c_str())) return false;
    for (uint32_t sig : {icSigBToA0Tag, icSigBToA1Tag, icSigBToA2Tag}) {
        LutTag x{}, y{};
        if (!first.GetLutTag(&x, sig) || !second.GetLutTag(&y, sig)) continue;
        const std::size_t bytes = std::size_t(x.clut.gridPoints) * x.clut.gridPoints * x.clut.gridPoints *
                                  x.clut.outputChannels * (x.precision / 8);
        if (x.clut.gridPoints != y.clut.gridPoints || std::memcmp(x.clut.data, y.clut.data, bytes) != 0)
            return true;
    }
    return false;
}

class RepeatedEditsTest : public MainWindowTest {
protected:
    // One cycle with a user of its own, so no record of earlier cycles'
    // message boxes or beeps is kept.
    void Cycle(int n) {
        HeadlessUser cycleUser;
        bool saved = false, closed = false;
        cycleUser.OnDialog(kMainWindowTemplate, [&](DialogDriver& d) {
            cycleUser.OnDialog(kSpotColourEditTemplate, [](DialogDriver& editor) {
                // one step of the table's output
                editor.Scroll(kIdSpotEditLutGreenBar, SB_LINERIGHT);
                editor.Click(IDOK);
            });
            d.Click(kIdSpotColorsEdit);
            d.Type(kIdDescription, "cycle " + std::to_string(n));
            d.Menu(kCmdSave);
            saved = !document.modified;
            d.Menu(kCmdClose);
            closed = document.open == 0;
            d.Click(IDCANCEL);
        });
        CProfileEditorDlg window(nullptr);
        window.m_pSettings = &settings;
        window.m_pAppState = &state;
        EXPECT_EQ(IDCANCEL, window.DoModal());
        EXPECT_TRUE(saved && closed) << "cycle " << n;
        EXPECT_TRUE(cycleUser.MessageBoxes().empty()) << cycleUser.MessageBoxes()[0].text;
    }
};

TEST_F(RepeatedEditsTest, HundredOpenEditSaveCloseCyclesKeepMemoryFlat) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    std::size_t inUseAfterWarmUp = 0;
    for (int n = 0; n < kCycles && !HasFailure(); ++n) {
        Cycle(n);
        if (n + 1 == kWarmUpCycles) inUseAfterWarmUp = mallinfo2().uordblks;
    }
    const std::size_t inUseAtEnd = mallinfo2().uordblks;
    std::printf("heap in use after cycle %d: %zu bytes, after cycle %d: %zu bytes\n", kWarmUpCycles,
                inUseAfterWarmUp, kCycles, inUseAtEnd);

    const OnDisk saved(path);
    EXPECT_EQ("cycle " + std::to_string(kCycles - 1), saved.description);
    const std::string mark = " (modified by Korvid)";
    EXPECT_EQ(saved.copyright.find(mark), saved.copyright.size() - mark.size()) << saved.copyright;
    EXPECT_TRUE(ClutsDiffer(Fixture("argyll/rgb_printer_9.icm"), path));  // the steps were saved
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>({"Printer.icm"}), left);  // no temporary file stays
#ifndef VELMORA_LEAK_SANITIZER
    // The sanitizer's allocator keeps no such count; the plain build checks.
    EXPECT_LE(inUseAtEnd, inUseAfterWarmUp + 4096)
        << "heap in use grew from " << inUseAfterWarmUp << " to " << inUseAtEnd << " bytes";
#else
    (void)inUseAfterWarmUp;
    (void)inUseAtEnd;
#endif
}

}  // namespace
}  // namespace main_window_test
