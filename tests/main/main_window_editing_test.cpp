// The main window's preview, layers, Revert to Saved, Init Profile, Make
// Gradient and editor launches.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "colour/image_preview.h"
#include "colour/soft_proof.h"
#include "host/app/request_buffers.h"
#include "resources/dialog_1017_about_ids.h"
#include "tests/main/main_window_fixture.h"
#include "ui/kit/message_box.h"

namespace main_window_test {
namespace {

// The reduced copy the host holds now, as rows of `columns` pixels.
std::vector<uint8_t> Buffer(const FilterRecord& fr, const void* data, int32_t rowBytes) {
    // Copies only the pixel bytes of each row, `(right - left) * planes` per row, and skips any
    // padding past them in the `rowBytes` stride. For example, a 112-column, 3-plane, 150-row rect
    // yields 336 bytes a row and 50400 in all. The result lets the input and output buffers be
    // compared byte for byte even when their strides differ.
    const int rows = fr.inRect.bottom - fr.inRect.top, bytes = (fr.inRect.right - fr.inRect.left) * fr.planes;
    std::vector<uint8_t> copy;
    for (int y = 0; y < rows; ++y) {
        // The `ptrdiff_t` cast makes `y * rowBytes` a pointer-sized product rather than an `int`
        // one.
        const auto* row = static_cast<const uint8_t*>(data) + std::ptrdiff_t(y) * rowBytes;
        copy.insert(copy.end(), row, row + bytes);
    }
    return copy;
}

// True as soon as any pixel of the control's surface is pure black, so a preview that drew nothing
// gives false.
bool HasInk(CWnd* window) {
    PixelSurface& s = window->Surface();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.GetPixel(x, y) == RGB(0, 0, 0)) return true;
    return false;
}

TEST_F(MainWindowTest, PreviewAsksForACopyReducedToFitTheControl) {
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        CRect client;
        w.GetDlgItem(kIdPreview)->GetClientRect(&client);
        // The expected reduction below is worked out from this 208 x 177 client, so the test stops
        // if the template changes.
        ASSERT_EQ(177, client.Height());
        ASSERT_EQ(208, client.Width());
        const FilterRecord& fr = *state.filterRecord;
        // 600 x 450 image: f = max(600 div 177, 450 div 208) + 1 = 4.
        EXPECT_EQ(4 * kFixedOne, fr.inputRate);
        // 600 rows / 4 = 150 and 450 columns / 4 = 112.5, truncated to 112.
        EXPECT_EQ(150, fr.inRect.bottom);
        EXPECT_EQ(112, fr.inRect.right);
        // Contrast with the refused-mode test, where `imageReady` stays 0 and Make Gradient is
        // disabled.
        EXPECT_EQ(1, state.imageReady);
        EXPECT_TRUE(Enabled(w, kIdMakeGradient));
        d.Click(IDCANCEL);
    });
    EXPECT_TRUE(user.Beeps().empty());  // painting is quiet
}

TEST_F(MainWindowTest, OutputAndDifferenceLayersShowTheImageThroughTheWorkingTable) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        const FilterRecord& fr = *state.filterRecord;
        // `m_nLayer` holds the clicked button's offset from `kIdLayerInput`, so each radio id maps
        // to a layer number.
        for (int layer : {kIdLayerOutput, kIdLayerDifference}) {
            d.Click(layer);
            EXPECT_EQ(layer - kIdLayerInput, w.m_nLayer);
            EXPECT_EQ(BST_CHECKED, w.IsDlgButtonChecked(layer));
            const std::vector<uint8_t> in = Buffer(fr, fr.inData, fr.inRowBytes);
            const std::vector<uint8_t> out = Buffer(fr, fr.outData, fr.outRowBytes);
            bool changed = false;
            // Steps 3 bytes at a time because the image is RGB with one byte per plane.
            for (std::size_t i = 0; i < in.size(); i += 3) {
                uint8_t want[3];
                // Recomputes each pixel from the input copy through the working table and requires
                // the exact bytes, so any rounding difference in the window's own path fails.
                PreviewPixel(want, &in[i], 3, kModeRGB, PreviewLayer(w.m_nLayer), document.workLut.tag(), HostColorServices);
                ASSERT_EQ(0, std::memcmp(want, &out[i], 3)) << "pixel " << i / 3;
                // Without this flag, a layer that passed the image through unchanged would still
                // match `PreviewPixel` and pass.
                changed = changed || std::memcmp(&in[i], &out[i], 3) != 0;
            }
            EXPECT_TRUE(changed);
        }
        // Going back to the input layer resets `m_nLayer` to 0.
        d.Click(kIdLayerInput);
        EXPECT_EQ(0, w.m_nLayer);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(std::vector<unsigned>(3, MB_OK), user.Beeps());  // each layer click beeps
}

// LittleCMS's soft proof of an sRGB image on `printer`: the image to the
// printer with `intent` and back to the screen, 8 bits each way, computed
// exactly (an optimised transform resamples the whole chain on a grid).
std::vector<uint8_t> LittleCMSProof(const std::string& printer, int intent, const std::vector<uint8_t>& rgb) {
    // Screen and input are the same built-in sRGB profile. The printer profile enters only as the
    // proofing target: `intent` is used toward the printer and relative colorimetric on the way
    // back.
    cmsHPROFILE screen = cmsCreate_sRGBProfile();
    cmsHPROFILE proof = cmsOpenProfileFromFile(printer.c_str(), "r");
    EXPECT_NE(nullptr, proof);
    cmsHTRANSFORM transform =
        cmsCreateProofingTransform(screen, TYPE_RGB_8, screen, TYPE_RGB_8, proof, cmsUInt32Number(intent),
                                   INTENT_RELATIVE_COLORIMETRIC,
                                   cmsFLAGS_SOFTPROOFING | cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    // These are `EXPECT` checks because `ASSERT_` macros can only be used in functions that return
    // void, and this one returns a vector.
    EXPECT_NE(nullptr, transform);
    std::vector<uint8_t> out(rgb.size());
    // The pixel count is bytes / 3 because both formats are 8-bit RGB.
    cmsDoTransform(transform, rgb.data(), out.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(transform);
    cmsCloseProfile(proof);
    cmsCloseProfile(screen);
    return out;
}

TEST_F(MainWindowTest, ProofLayerOfAnUntouchedProfileIsLittleCMSsSoftProof) {
    const struct {
        const char* fixture;
        int intent;
    } cases[] = {{"argyll/rgb_printer_17.icm", 0}, {"argyll/rgb_printer_17.icm", 1}, {"argyll/rgb_printer_17.icm", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << " intent " << c.intent);
        // Each case copies the same 17-point profile and opens it with that case's intent, so only
        // the rendering intent differs between runs.
        const std::string path = Copy(c.fixture, "Printer.icm", c.intent);
        OpenLastFile(path);
        Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            ASSERT_TRUE(Enabled(w, kIdLayerProof));
            d.Click(kIdLayerProof);
            EXPECT_EQ(kLayerProof, w.m_nLayer);
            EXPECT_EQ(BST_CHECKED, w.IsDlgButtonChecked(kIdLayerProof));
            const FilterRecord& fr = *state.filterRecord;
            const std::vector<uint8_t> in = Buffer(fr, fr.inData, fr.inRowBytes);
            const std::vector<uint8_t> out = Buffer(fr, fr.outData, fr.outRowBytes);
            // The reference is computed from the same input bytes the window reduced, so both
            // sides see identical pixels.
            const std::vector<uint8_t> want = LittleCMSProof(path, c.intent, in);
            int worst = 0;
            // Takes the largest per-channel difference over every byte. Up to 2 levels between the
            // module's proof and LittleCMS's unoptimised one is accepted.
            for (std::size_t i = 0; i < in.size(); ++i) worst = std::max(worst, std::abs(want[i] - out[i]));
            EXPECT_LE(worst, 2);
            d.Click(IDCANCEL);
        });
    }
}

TEST_F(MainWindowTest, ProofLayerShowsAnEditAsThePrinterRendersIt) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        const FilterRecord& fr = *state.filterRecord;
        d.Click(kIdLayerProof);
        // A snapshot of the proof layer before the edit, kept for the check at the end.
        const std::vector<uint8_t> untouched = Buffer(fr, fr.outData, fr.outRowBytes);
        // Yes to Init Profile's question applies the edit to the working table.
        user.AnswerMessageBox(IDYES);
        d.Menu(kCmdInitProfile);
        // Init Profile must leave the proof layer selected, so the output below is still a proof.
        ASSERT_EQ(kLayerProof, w.m_nLayer);
        LutTag aToB;
        // The profile's device-to-Lab table is what `SoftProof` uses to carry the edited printer
        // values back to Lab for the expected pixels.
        ASSERT_TRUE(document.ProofTable(aToB));
        const SoftProof proof(aToB);
        const std::vector<uint8_t> in = Buffer(fr, fr.inData, fr.inRowBytes);
        const std::vector<uint8_t> out = Buffer(fr, fr.outData, fr.outRowBytes);
        for (std::size_t i = 0; i < in.size(); i += 3) {
            uint8_t want[3];
            PreviewPixel(want, &in[i], 3, kModeRGB, kLayerProof, document.workLut.tag(), HostColorServices, &proof);
            ASSERT_EQ(0, std::memcmp(want, &out[i], 3)) << "pixel " << i / 3;
        }
        // An edit that left the proof unchanged would mean the proof ignores the working table.
        EXPECT_NE(untouched, out);
        user.AnswerMessageBox(IDNO);  // "Save data?": the edit is dropped
        d.Click(IDCANCEL);
    });
}

// Renames the profile's 'A2B0', 'A2B1' and 'A2B2' tags in the file.
void DropDeviceToLabTables(const std::string& path) {
    // In an ICC file the tag count is a big-endian 32-bit value at byte 128, just after the
    // 128-byte header. Tag entries of 12 bytes (signature, offset, size) follow from byte 132.
    std::vector<uint8_t> bytes = ReadBytes(path);
    const uint32_t count = uint32_t(bytes[128]) << 24 | bytes[129] << 16 | bytes[130] << 8 | bytes[131];
    for (uint32_t t = 0; t < count; ++t) {
        uint8_t* sig = &bytes[132 + 12 * t];
        // Only the signature's first byte changes, so the tag data and offsets stay valid while
        // the profile no longer names any 'A2B' tag.
        if (std::memcmp(sig, "A2B", 3) == 0) sig[0] = 'x';
    }
    WriteBytes(path, bytes);
}

TEST_F(MainWindowTest, ProofLayerNeedsTheProfilesOwnTableBackToLab) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "NoA2B.icm");
    DropDeviceToLabTables(path);
    OpenLastFile(path);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        EXPECT_TRUE(Enabled(w, kIdLayerOutput));
        // The output layer stays available without the A2B tables; only the proof layer needs
        // them.
        EXPECT_FALSE(Enabled(w, kIdLayerProof));
        d.Click(kIdLayerProof);
        // A click on the disabled proof button leaves the layer at input.
        EXPECT_EQ(kLayerInput, w.m_nLayer);
        d.Click(IDCANCEL);
    });
}

TEST_F(MainWindowTest, GrownWindowGivesThePreviewTheRoomAtItsNewReduction) {
    const HostImage image = RampImage(600, 450);
    UseImage(image);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        CWnd& preview = *w.GetDlgItem(kIdPreview);
        // The opening client size is taken as the least size the window accepts.
        const CSize least = w.ClientSize();
        const CRect ok = w.GetDlgItem(IDOK)->PlaceInDialog();
        const CRect input = w.GetDlgItem(kIdLayerInput)->PlaceInDialog();
        const CRect info = w.GetDlgItem(kIdInfoGroup)->PlaceInDialog();

        d.Resize({least.cx - 50, least.cy - 50});  // never below the template's size
        // Shrinking below that size is refused.
        EXPECT_EQ(least, w.ClientSize());

        d.Resize({least.cx + 300, least.cy + 250});
        EXPECT_EQ((CSize{least.cx + 300, least.cy + 250}), w.ClientSize());
        CRect client;
        preview.GetClientRect(&client);
        // The preview takes up all of the growth: 250 more pixels high and 300 more wide.
        ASSERT_EQ(177 + 250, client.Height());
        ASSERT_EQ(208 + 300, client.Width());
        // The other controls keep their places: those under the preview
        // move down with the bottom edge, OK and Cancel keep to the corner.
        EXPECT_EQ(info, w.GetDlgItem(kIdInfoGroup)->PlaceInDialog());
        CRect moved = input;
        moved.OffsetRect(0, 250);
        // Controls under the preview keep their x and move down by the full 250.
        EXPECT_EQ(moved, w.GetDlgItem(kIdLayerInput)->PlaceInDialog());
        moved = ok;
        moved.OffsetRect(300, 250);
        // OK follows the bottom-right corner, so it moves 300 across and 250 down.
        EXPECT_EQ(moved, w.GetDlgItem(IDOK)->PlaceInDialog());

        // 600 x 450 image in 427 x 508: f = max(1, 0) + 1 = 2.
        const FilterRecord& fr = *state.filterRecord;
        ASSERT_EQ(2 * kFixedOne, fr.inputRate);
        // 600 rows / 2 = 300 and 450 columns / 2 = 225.
        ASSERT_EQ(300, fr.inRect.bottom);
        ASSERT_EQ(225, fr.inRect.right);
        // 225 columns of 3 bytes make 675 bytes a row, with no padding, matching the indexing
        // below.
        std::vector<uint8_t> reduced(std::size_t(300) * 225 * 3);
        // Reduces the original image with the window's own rect and rate, so the expected pixels
        // are the host's copy at that reduction.
        ReducePixels({image.pixels.data(), std::ptrdiff_t(image.RowBytes()), 3, image.width, image.height}, 3,
                     fr.inRect, fr.inputRate, 255, reduced.data(), 225 * 3);
        const PixelSurface& shown = preview.Surface();
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 225; ++x) {
                const uint8_t* p = &reduced[(std::size_t(y) * 225 + x) * 3];
                // Each shown pixel must equal the reduced one, so the preview draws the copy at
                // 1:1 from its top-left corner.
                ASSERT_EQ(RGB(p[0], p[1], p[2]), shown.GetPixel(x, y)) << y << "," << x;
            }
        d.Click(IDCANCEL);
    });
}

TEST_F(MainWindowTest, RefusedImageModeShowsTheNoticeAndDisablesMakeGradient) {
    for (int16_t mode : {int16_t{2}, int16_t{12}}) {
        // Sets the host record's image mode before each run, so every run starts with the refused
        // mode.
        session->Record().imageMode = mode;
        Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            // The image is never marked ready for a refused mode.
            EXPECT_EQ(0, state.imageReady) << mode;
            EXPECT_FALSE(Enabled(w, kIdMakeGradient)) << mode;
            // A black pixel shows that something was drawn in place of the image.
            EXPECT_TRUE(HasInk(w.GetDlgItem(kIdPreview))) << mode;
            d.Click(kIdLayerInput);
            d.Click(IDCANCEL);
        });
    }
    // Two `MB_OK` beeps are recorded in all, one for each run.
    EXPECT_EQ(std::vector<unsigned>(2, MB_OK), user.Beeps());
}

TEST_F(MainWindowTest, RevertToSavedReadsTheFileAgainWhenConfirmed) {
    OpenLastFile(Copy("argyll/rgb_printer_9.icm", "Printer.icm"));
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // Revert is disabled until there is something to undo.
        EXPECT_FALSE(MenuEnabled(w, kCmdRevert));
        d.Type(kIdDescription, "unwanted");
        EXPECT_TRUE(MenuEnabled(w, kCmdRevert));
        // No to "Undo changes?" keeps the typed text and the modified state.
        user.AnswerMessageBox(IDNO);
        d.Menu(kCmdRevert);
        EXPECT_EQ("unwanted", d.Text(kIdDescription));
        user.AnswerMessageBox(IDYES);
        d.Menu(kCmdRevert);
        // Yes reads the file again, so the description on disk comes back.
        EXPECT_EQ("RGB printer, 9 grid points", d.Text(kIdDescription));
        EXPECT_FALSE(document.modified);
        EXPECT_FALSE(MenuEnabled(w, kCmdRevert));
        // The steps went with the changes.
        EXPECT_FALSE(Enabled(w, kIdUndo));
        EXPECT_FALSE(MenuEnabled(w, kCmdUndo));
        // With no changes left, Cancel is the default button again (a modified document makes it
        // OK).
        EXPECT_EQ(IDCANCEL, w.GetDefID());
        d.Click(IDCANCEL);
    });
    // One box for each Revert: the No and then the Yes.
    ASSERT_EQ(2u, user.MessageBoxes().size());
    EXPECT_EQ("Undo changes?", user.MessageBoxes()[0].text);
    EXPECT_EQ("Revert to Saved", user.MessageBoxes()[0].caption);
    EXPECT_EQ(unsigned(MB_YESNO | MB_ICONWARNING), user.MessageBoxes()[0].type);
}

TEST_F(MainWindowTest, InitProfileIsAStepThatReachesTheFileOnlyWhenSaved) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    const auto before = ReadBytes(path);
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        // 9 x 9 x 9 grid points x 3 output channels x 2 bytes each = 4374 bytes.
        const std::size_t bytes = 9 * 9 * 9 * 3 * 2;
        // A copy of the profile table's bytes as they were when the file was opened.
        const std::vector<uint8_t> original(static_cast<uint8_t*>(document.profileLut.clut.data),
                                            static_cast<uint8_t*>(document.profileLut.clut.data) + bytes);
        // No to Init Profile's question leaves the working table and the modified flag untouched.
        user.AnswerMessageBox(IDNO);
        d.Menu(kCmdInitProfile);
        EXPECT_FALSE(document.modified);
        EXPECT_EQ(0, std::memcmp(document.workLut.tag().clut.data, original.data(), bytes));

        user.AnswerMessageBox(IDYES);
        d.Menu(kCmdInitProfile);
        EXPECT_TRUE(document.modified);
        // A modified document gets `*` after its file name in the title.
        EXPECT_EQ("Korvid Velmora [Printer.icm*]", w.GetWindowText());
        EXPECT_EQ("&Undo Init Profile\tCtrl+Z", w.GetMenu()->GetMenuString(kCmdUndo));
        EXPECT_NE(0, std::memcmp(document.workLut.tag().clut.data, original.data(), bytes));
        // After Yes, the working table no longer holds the opening bytes but does match what
        // `profileLut` now holds.
        EXPECT_EQ(0, std::memcmp(document.workLut.tag().clut.data, document.profileLut.clut.data, bytes));
        // Undo restores both the table bytes and the unmodified state.
        d.Menu(kCmdUndo);
        EXPECT_EQ(0, std::memcmp(document.workLut.tag().clut.data, original.data(), bytes));
        EXPECT_FALSE(document.modified);
        d.Click(IDCANCEL);
    });
    // The file is unchanged because nothing was saved.
    EXPECT_EQ(before, ReadBytes(path));
    EXPECT_EQ("Init Rendering Intent", user.MessageBoxes()[0].caption);
}

TEST_F(MainWindowTest, MakeGradientAcceptsOnlyTheColourCard) {
    const struct {
        const char* what;
        int rows, columns;
        double dpi;
        bool card;
    } cases[] = {
        {"551 columns at 72 dpi", 300, 551, 72, true},
        {"734 rows", 734, 300, 72, true},
        {"144 dpi", 200, 200, 144, true},
        {"550 x 733 at 72 dpi", 733, 550, 72, false},
    };
    for (const auto& c : cases) {
        UseImage(RampImage(c.rows, c.columns, c.dpi));
        // Set on every pass because `UseImage` may replace the host record.
        session->Record().hostName = "GIMP";  // the notice names the host the module runs in
        // Reset for each case, so the check at the end reflects only this case.
        state.gradientRequested = 0;
        // The box count before this case, so exactly one new box can be required.
        const std::size_t boxes = user.MessageBoxes().size();
        user.AnswerMessageBox(IDCANCEL);  // card: the question; else the notice's OK
        Run([&](DialogDriver& d, CProfileEditorDlg& w) {
            d.Click(kIdMakeGradient);
            // Cancel on either box keeps the window open.
            EXPECT_FALSE(w.Ended()) << c.what;
            d.Click(IDCANCEL);
        });
        // Exactly one box per case: the question for a card, the notice otherwise. Only 550 x 733
        // at 72 dpi gets the notice.
        ASSERT_EQ(boxes + 1, user.MessageBoxes().size()) << c.what;
        const MessageBoxRecord& box = user.MessageBoxes().back();
        EXPECT_EQ("Create Gradient", box.caption);
        if (c.card)
            EXPECT_EQ(unsigned(MB_YESNOCANCEL), box.type) << c.what;
        else
            EXPECT_EQ("Please exit to GIMP and open ColorCard.tif.\n\nDo not alter its size or resolution.",
                      box.text)
                << c.what;
        // Cancel never requests a gradient.
        EXPECT_EQ(0, state.gradientRequested) << c.what;
    }
}

TEST_F(MainWindowTest, MakeGradientAnsweredNoEndsWithOkLeavingChangesUnsaved) {
    const std::string path = Copy("argyll/rgb_printer_9.icm", "Printer.icm");
    OpenLastFile(path);
    // Settings are recorded before the run to show that the Make Gradient exit leaves them as they
    // were.
    settings.openLastFile = 1;
    const FilePathParts lastBefore = settings.lastFile;
    UseImage(RampImage(300, 551));
    const auto before = ReadBytes(path);
    // No to the Make Gradient question: end without saving.
    user.AnswerMessageBox(IDNO);
    const int result = Run([&](DialogDriver& d, CProfileEditorDlg&) {
        d.Type(kIdDescription, "unsaved");
        d.Click(kIdOpenLastFile);  // not recorded: OK's handler does not run
        d.Menu(kCmdMakeGradient);
    });
    // The window ends with OK, asks the host for a gradient, keeps the document modified and
    // writes nothing to the file.
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, state.gradientRequested);
    EXPECT_EQ(1, document.modified);
    EXPECT_EQ(before, ReadBytes(path));
    EXPECT_EQ(1, settings.openLastFile);
    EXPECT_EQ(0, std::memcmp(&lastBefore, &settings.lastFile, sizeof lastBefore));
    EXPECT_NE(0, document.workLut.tag().precision);  // tables kept
}

TEST_F(MainWindowTest, AboutBoxKeepsThePreviewFromPainting) {
    Run([&](DialogDriver& d, CProfileEditorDlg& w) {
        user.OnDialog(kAboutTemplate, [&](DialogDriver& about) {
            // `m_bChildOpen` is 1 only while the About box is up and is cleared once it closes.
            EXPECT_EQ(1, w.m_bChildOpen);
            about.Click(IDOK);
        });
        d.Menu(kCmdAbout);
        EXPECT_EQ(0, w.m_bChildOpen);
        d.Click(IDCANCEL);
    });
}

}  // namespace
}  // namespace main_window_test
