// The real module in the real filter host on a private X screen, worked by
// keys and clicks (the scenario scripts beside this file); what the user
// saw comes back through the trace and the clipboard, what landed on disk
// is checked here, profiles through LittleCMS.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/request_buffers.h"
#include "hostapi/settings_file.h"
#include "tests/host/image_files.h"

namespace fs = std::filesystem;

namespace {

const std::string kSamples = VELMORA_SAMPLES;
const std::string kHere = E2E_SCRIPTS;
constexpr const char* kModified = " (modified by Korvid)";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    int status = -1;
    std::string output;                        // the script's steps, the host's output, the events
    std::map<std::string, std::string> lines;  // its "name: value" lines

    bool Shows(const std::string& text) const { return output.find(text) != std::string::npos; }
    // The first trace line holding `text`.
    std::string Event(const std::string& text) const {
        const auto at = output.find(text);
        if (at == std::string::npos) return "(no event " + text + ")";
        const auto start = output.rfind('\n', at) + 1;
        return output.substr(start, output.find('\n', at) - start);
    }
    std::string Line(const std::string& name) const {
        const auto it = lines.find(name);
        return it == lines.end() ? "(no line " + name + ")" : it->second;
    }
};

// ---- Profiles through LittleCMS ------------------------------------------

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

Profile OpenProfile(const std::string& path) { return Profile(cmsOpenProfileFromFile(path.c_str(), "r")); }

std::string CopyrightText(cmsHPROFILE profile) {
    const auto* mlu = static_cast<const cmsMLU*>(cmsReadTag(profile, cmsSigCopyrightTag));
    if (!mlu) return {};
    char text[512] = {};
    cmsMLUgetASCII(mlu, cmsNoLanguage, cmsNoCountry, text, sizeof text);
    return text;
}

std::string DescriptionText(cmsHPROFILE profile) {
    char text[512] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, cmsNoLanguage, cmsNoCountry, text, sizeof text);
    return text;
}

std::tm CreationTime(cmsHPROFILE profile) {
    std::tm when{};
    cmsGetHeaderCreationDateTime(profile, &when);
    return when;
}

// The info panel's date: month/day/year, hours:minutes:seconds.
std::string DateText(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d, %d:%d:%d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

// Device RGB (0..1) of a Lab colour through the profile's table for its
// own rendering intent.
std::array<double, 3> DeviceOutput(cmsHPROFILE profile, const cmsCIELab& lab) {
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(labProfile, TYPE_Lab_DBL, profile, TYPE_RGB_DBL,
                                         cmsGetHeaderRenderingIntent(profile),
                                         cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    cmsCloseProfile(labProfile);
    std::array<double, 3> rgb{-1, -1, -1};
    if (!t) return rgb;
    cmsDoTransform(t, &lab, rgb.data(), 1);
    cmsDeleteTransform(t);
    return rgb;
}

// ---- The scenarios ---------------------------------------------------------

class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(TINTWELL_MODULE, work / "tintwell.8bf");
        fs::copy_file(kSamples + "/ColorCard.tif", work / "ColorCard.tif");
        for (const auto& entry : fs::directory_iterator(kSamples + "/profiles"))
            if (entry.path().extension() == ".icm")
                fs::copy_file(entry.path(), work / entry.path().filename().string());
    }

    // The settings file a user who has worked before would have: the
    // editors' colour, red chosen for the Adj buttons, notices silenced.
    void SeedSettings(double L, double a, double b) {
        SettingsRecord record{};
        record.marker = 0x01000000;
        record.sampleLab[0] = L;
        record.sampleLab[1] = a;
        record.sampleLab[2] = b;
        record.curveQ = 5;
        record.channelMask = 1;
        record.firstTimeMask = 7;
        WriteSettings(record, work / "tintwell.dat");
    }

    // Runs a scenario script on its own X screen, bounded in time.
    Outcome Run(const std::string& script) {
        const std::string command = "cd " + work.path + " && WORK=" + work.path + " FILTERHOST=" + FILTERHOST_PATH +
                                    " CLIPBOARD=" + CLIPBOARD_TEXT + " timeout 150 " + XVFB_RUN + " bash " + kHere +
                                    "/" + script + " 2>&1";
        Outcome o;
        if (FILE* p = popen(command.c_str(), "r")) {
            std::array<char, 1024> buffer;
            while (std::fgets(buffer.data(), buffer.size(), p)) o.output += buffer.data();
            const int raw = pclose(p);
            o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        std::istringstream in(o.output);
        for (std::string line; std::getline(in, line);)
            if (const auto colon = line.find(": "); colon != std::string::npos && line.rfind("velmora", 0) != 0)
                o.lines[line.substr(0, colon)] = line.substr(colon + 2);
        return o;
    }

    TempFolder work;
};

// Rows of a screen grab of a control that hold dark (text) pixels between
// the columns `from` and `to`, gathered into bands of consecutive rows. The
// control's border is left out.
int TextBands(const HostImage& grab, int from, int to) {
    constexpr int kBorder = 3;
    int bands = 0;
    bool inBand = false;
    for (int y = kBorder; y < grab.height - kBorder; ++y) {
        bool ink = false;
        for (int x = std::max(from, kBorder); x < std::min(to, grab.width - kBorder) && !ink; ++x) {
            const uint8_t* p = grab.pixels.data() + (std::size_t(y) * grab.width + x) * 3;
            ink = p[0] < 110 && p[1] < 110 && p[2] < 110;
        }
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

TEST_F(EndToEnd, OpenThroughTheListReadTheHeaderAndCancel) {
    const std::string card = Slurp(work / "ColorCard.tif");
    const Outcome o = Run("open_and_cancel.sh");
    ASSERT_EQ(o.status, 0) << o.output;

    // The open dialog started in the given folder and listed both profiles,
    // each with its name and description (the heading is the first band).
    const HostImage list = LoadImage(work / "list.png");
    EXPECT_EQ(TextBands(list, 0, 140), 3) << o.output;
    EXPECT_EQ(TextBands(list, 160, list.width), 3) << o.output;

    const Profile profile = OpenProfile(work / "sample-printer.icm");
    ASSERT_TRUE(profile);
    EXPECT_EQ(o.Line("title"), "Korvid Velmora [sample-printer.icm]");
    EXPECT_EQ(o.Line("field 1026"), DescriptionText(profile.get()));
    EXPECT_EQ(o.Line("field 1044"), "prtr");
    EXPECT_EQ(o.Line("field 1045"), "Lab ");  // signatures keep their four characters
    EXPECT_EQ(o.Line("field 1046"), "RGB ");
    EXPECT_EQ(o.Line("field 1047"), DateText(CreationTime(profile.get())));
    EXPECT_EQ(o.Line("field 1057"), CopyrightText(profile.get()));

    EXPECT_EQ(o.Line("host exit"), "3");
    EXPECT_TRUE(o.Shows("run 1: cancelled by the filter; the image is unchanged")) << o.output;
    EXPECT_TRUE(o.Shows("velmora: dialog 1011 closed \"Open ICC File\" result 1")) << o.output;
    EXPECT_FALSE(o.Shows("message box")) << o.output;
    EXPECT_EQ(Slurp(work / "ColorCard.tif"), card);
    // The settings file, written at Cancel, names the profile for next time.
    ASSERT_EQ(fs::file_size(work / "tintwell.dat"), sizeof(SettingsRecord));
    SettingsRecord settings{};
    ReadSettings(settings, work / "tintwell.dat", {});
    EXPECT_EQ(std::string(settings.lastFile.path), work / "sample-printer.icm");
}

// A click on a row of the list picks that file in the chooser (its row
// stays selected); a double click on another row opens it.
TEST_F(EndToEnd, ClickAndDoubleClickInTheOpenDialogsList) {
    const Outcome o = Run("open_by_list.sh");
    ASSERT_EQ(o.status, 0) << o.output;
    // Heading and three rows in the description column: the short file says why.
    EXPECT_EQ(TextBands(LoadImage(work / "list.png"), 160, 500), 4) << o.output;
    EXPECT_EQ(o.Line("title"), "Korvid Velmora [sample-printer.icm]");
    EXPECT_TRUE(o.Shows("velmora: dialog 1011 closed \"Open ICC File\" result 1")) << o.output;
    EXPECT_FALSE(o.Shows("message box")) << o.output;
    // The picked row is drawn selected: the grab changed where it lies.
    EXPECT_NE(Slurp(work / "list.png"), Slurp(work / "picked.png"));
}

TEST_F(EndToEnd, RaiseRedOnTheGraphSaveAndExit) {
    const cmsCIELab colour{55, 40, 20};
    SeedSettings(colour.L, colour.a, colour.b);
    const std::string original = work / "sample-printer.icm";
    fs::copy_file(original, work / "before.icm");
    const std::time_t started = std::time(nullptr);
    const Outcome o = Run("edit_and_save.sh");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.Line("title after edit"), "Korvid Velmora [sample-printer.icm*]");
    EXPECT_EQ(o.Line("title after save"), "Korvid Velmora [sample-printer.icm]");
    EXPECT_EQ(o.Event("dialog 1025 closed"),
              "velmora: dialog 1025 closed \"Spot Colors (LUT Table) [sample-printer.icm*]\" result 1");
    EXPECT_FALSE(o.Shows("message box")) << o.output;
    EXPECT_EQ(o.Line("host exit"), "3");

    const Profile before = OpenProfile(work / "before.icm");
    const Profile saved = OpenProfile(original);
    ASSERT_TRUE(before);
    ASSERT_TRUE(saved) << "LittleCMS cannot open the saved profile";

    // Stamped with the time of the save.
    std::tm savedTime = CreationTime(saved.get());
    const std::time_t stamp = std::mktime(&savedTime);
    EXPECT_NE(DateText(savedTime), DateText(CreationTime(before.get())));
    EXPECT_GE(stamp, started - 1);
    EXPECT_LE(stamp, std::time(nullptr) + 1);

    const std::string copyright = CopyrightText(saved.get());
    EXPECT_EQ(copyright, CopyrightText(before.get()) + kModified);

    const auto was = DeviceOutput(before.get(), colour);
    const auto now = DeviceOutput(saved.get(), colour);
    const double red = (now[0] - was[0]) * 255, green = (now[1] - was[1]) * 255, blue = (now[2] - was[2]) * 255;
    EXPECT_GE(red, 4.0) << "red " << was[0] * 255 << " -> " << now[0] * 255;
    EXPECT_LT(std::fabs(green), red / 2);
    EXPECT_LT(std::fabs(blue), red / 2);
}

// Keys do what a user expects and lose no work: the caret keys edit the
// description, Return in it ends nothing, Escape on an open menu closes only
// the menu, Escape with unsaved changes asks (No drops them), and Cancel
// without changes closes at once.
TEST_F(EndToEnd, KeysEditTheDescriptionAndNeverDropWorkUnasked) {
    SeedSettings(50, 0, 0);  // the notices silenced
    const Outcome o = Run("keys_keep_work.sh");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.Line("title after return"), "Korvid Velmora [sample-printer.icm*]") << o.output;
    EXPECT_EQ(o.Line("title after save"), "Korvid Velmora [sample-printer.icm]") << o.output;
    EXPECT_EQ(o.Line("title after menu escape"), "Korvid Velmora [sample-printer.icm]") << o.output;
    EXPECT_EQ(o.Line("title before escape"), "Korvid Velmora [sample-printer.icm*]") << o.output;
    EXPECT_EQ(o.Line("second title"), "Korvid Velmora [sample-printer.icm]") << o.output;

    // One question in all: the Escape with the unsaved change, answered No;
    // not "Undo changes?" for the Ctrl+Z typed in the description.
    EXPECT_TRUE(o.Shows("velmora: message box \"Exit\" \"Save data?\" YesNoCancel warning -> No")) << o.output;
    EXPECT_EQ(o.output.find("velmora: message box"), o.output.rfind("velmora: message box")) << o.output;
    EXPECT_EQ(o.Event("dialog 1000 closed"), "velmora: dialog 1000 closed \"Korvid Velmora [sample-printer.icm*]\" result 2");
    EXPECT_TRUE(o.Shows("dialog 1000 closed \"Korvid Velmora [sample-printer.icm]\" result 2")) << o.output;

    // The file holds the text edited with the caret keys, saved by Ctrl+S
    // alone, without the change dropped at Escape.
    const Profile saved = OpenProfile(work / "sample-printer.icm");
    ASSERT_TRUE(saved);
    EXPECT_EQ(DescriptionText(saved.get()), "YaXbcZ");
}

TEST_F(EndToEnd, MakeGradientDrawsTheLightnessRampAtTheLastColour) {
    const double a = -30.4, b = 45.6;  // components trunc(a + 128.5) = 98, trunc(b + 128.5) = 174
    SeedSettings(62, a, b);
    const Outcome o = Run("make_gradient.sh");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.Line("host exit"), "0") << o.output;
    EXPECT_TRUE(o.Shows("velmora: message box \"Create Gradient\"")) << o.output;
    EXPECT_TRUE(o.Shows("YesNoCancel default -> No")) << o.output;
    ASSERT_TRUE(fs::exists(work / "out.tif")) << o.output;

    const HostImage in = LoadImage(work / "ColorCard.tif");
    const HostImage out = LoadImage(work / "out.tif");
    ASSERT_EQ(out.mode, kModeRGB);
    ASSERT_EQ(out.width, in.width);
    ASSERT_EQ(out.height, in.height);

    // The ramp as LittleCMS converts it: host Lab components (L row by row
    // from 255 down, a and b fixed) to sRGB, rounded to bytes.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_NOCACHE);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    ASSERT_TRUE(t);
    const int aComponent = int(a + 128.5), bComponent = int(b + 128.5);
    ASSERT_EQ(aComponent, 98);
    ASSERT_EQ(bComponent, 174);
    std::vector<std::array<uint8_t, 3>> ramp(640);
    for (int r = 0; r < 640; ++r) {
        const cmsCIELab colour{(255 - (255 * r) / 640) * 100.0 / 255, aComponent - 128.0, bComponent - 128.0};
        double rgb[3];
        cmsDoTransform(t, &colour, rgb, 1);
        for (int i = 0; i < 3; ++i) {
            const double v = rgb[i] * 255;
            ramp[r][i] = !(v > 0) ? 0 : v >= 255 ? 255 : uint8_t(std::floor(v + 0.5));
        }
    }
    cmsDeleteTransform(t);

    int wrong = 0;
    std::string first;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* got = out.pixels.data() + (std::size_t(y) * out.width + x) * 3;
            const uint8_t* was = in.pixels.data() + (std::size_t(y) * in.width + x) * 3;
            std::array<uint8_t, 3> want{was[0], was[1], was[2]};
            if (y >= 72 && y < 712 && x >= 100 && x < 270) want = ramp[y - 72];
            else if (y < 730 && x < 270) want = {255, 255, 255};
            if (std::memcmp(got, want.data(), 3) != 0 && wrong++ == 0)
                first = "row " + std::to_string(y) + " column " + std::to_string(x) + ": " + std::to_string(got[0]) +
                        "," + std::to_string(got[1]) + "," + std::to_string(got[2]) + " instead of " +
                        std::to_string(want[0]) + "," + std::to_string(want[1]) + "," + std::to_string(want[2]);
        }
    EXPECT_EQ(wrong, 0) << "first: " << first;
    // The ramp is a ramp: lightest at the top, darkest at the bottom.
    EXPECT_GT(ramp[0][0] + ramp[0][1] + ramp[0][2], ramp[639][0] + ramp[639][1] + ramp[639][2]);
}

// The top-left `rows` x `columns` pixels of a preview grab, inside the
// frame's one-pixel border, as RGB bytes.
std::vector<uint8_t> PreviewPixels(const HostImage& grab, int rows, int columns) {
    std::vector<uint8_t> rgb;
    for (int y = 1; y <= rows && y < grab.height; ++y) {
        const uint8_t* row = grab.pixels.data() + (std::size_t(y) * grab.width + 1) * 3;
        rgb.insert(rgb.end(), row, row + std::size_t(columns) * 3);
    }
    return rgb;
}

// LittleCMS's own soft proof of sRGB pixels on `printer` with its header's
// intent, computed exactly.
std::vector<uint8_t> SoftProofOf(const std::string& printer, const std::vector<uint8_t>& rgb) {
    const Profile screen(cmsCreate_sRGBProfile());
    const Profile proof = OpenProfile(printer);
    std::vector<uint8_t> out(rgb.size());
    cmsHTRANSFORM t = cmsCreateProofingTransform(screen.get(), TYPE_RGB_8, screen.get(), TYPE_RGB_8, proof.get(),
                                                 cmsGetHeaderRenderingIntent(proof.get()),
                                                 INTENT_RELATIVE_COLORIMETRIC,
                                                 cmsFLAGS_SOFTPROOFING | cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    if (!t) return {};
    cmsDoTransform(t, rgb.data(), out.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(t);
    return out;
}

int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int worst = a.size() == b.size() ? 0 : 256;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

TEST_F(EndToEnd, ProofLayerAndAWindowThatGrows) {
    const Outcome o = Run("grow_and_proof.sh");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.Line("title"), "Korvid Velmora [sample-printer.icm]");
    EXPECT_FALSE(o.Shows("message box")) << o.output;
    const HostImage card = LoadImage(work / "ColorCard.tif");
    const std::string printer = work / "sample-printer.icm";

    // The preview's client area is 208 x 177 pixels: the card reduced by f.
    const int f = std::max(card.height / 177, card.width / 208) + 1;
    const std::vector<uint8_t> input = PreviewPixels(LoadImage(work / "input.png"), card.height / f, card.width / f);
    const std::vector<uint8_t> proof = PreviewPixels(LoadImage(work / "proof.png"), card.height / f, card.width / f);
    ASSERT_EQ(input.size(), std::size_t(card.height / f) * (card.width / f) * 3);
    EXPECT_LE(LargestDifference(proof, SoftProofOf(printer, input)), 2);
    EXPECT_GT(LargestDifference(proof, input), 2);  // the printer shows

    // 300 x 250 pixels more: the preview shows the card at the smaller
    // reduction of its larger client area, still as the Proof layer.
    int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
    ASSERT_EQ(2, std::sscanf(o.Line("size before").c_str(), "%dx%d", &w0, &h0)) << o.output;
    ASSERT_EQ(2, std::sscanf(o.Line("size after").c_str(), "%dx%d", &w1, &h1)) << o.output;
    EXPECT_EQ(w0 + 300, w1);
    EXPECT_EQ(h0 + 250, h1);
    const int f2 = std::max(card.height / (177 + 250), card.width / (208 + 300)) + 1;
    ASSERT_LT(f2, f);
    const HostRect shown{0, 0, int16_t(card.height / f2), int16_t(card.width / f2)};
    std::vector<uint8_t> reduced(std::size_t(shown.bottom) * shown.right * 3);
    ReducePixels({card.pixels.data(), std::ptrdiff_t(card.RowBytes()), card.planes, card.width, card.height}, 3,
                 shown, f2 * kFixedOne, 255, reduced.data(), std::ptrdiff_t(shown.right) * 3);
    const std::vector<uint8_t> grown = PreviewPixels(LoadImage(work / "grown.png"), shown.bottom, shown.right);
    ASSERT_EQ(grown.size(), reduced.size());
    EXPECT_LE(LargestDifference(grown, SoftProofOf(printer, reduced)), 2);
    EXPECT_EQ(o.Line("host exit"), "3");
}

TEST_F(EndToEnd, SecondRunInTheSameHostFindsThePreviousProfileOpen) {
    const Outcome o = Run("second_run.sh");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.Line("title"), "Korvid Velmora [sample-printer.icm]");
    EXPECT_EQ(o.Line("field 1044"), "prtr");
    // The header is shown but its table was released with the first window:
    // the graph editor's button does nothing until the profile is opened again.
    EXPECT_FALSE(o.Shows("dialog 1025 opened")) << o.output;
    EXPECT_TRUE(o.Shows("run 1: cancelled by the filter; the image is unchanged\nrun 2: cancelled by the filter"))
        << o.output;
    EXPECT_EQ(o.Line("host exit"), "3");
}

TEST_F(EndToEnd, ErrorsAUserMeetsAreShownAndNothingIsLost) {
    const std::string sample = Slurp(work / "sample-printer.icm");
    std::string v4 = sample;
    v4[8] = 4;  // major version 4
    std::ofstream(work / "version4.icm", std::ios::binary) << v4;
    std::ofstream(work / "truncated.icm", std::ios::binary) << sample.substr(0, 2000);
    fs::copy_file(work / "sample-printer.icm", work / "protected.icm");
    fs::permissions(work / "protected.icm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SaveImage(work / "gray.tif", PatternImage(kModeGrayScale, 120, 90), ImageFormat::Tiff);
    SeedSettings(50, 0, 0);

    const Outcome o = Run("error_paths.sh");
    ASSERT_EQ(o.status, 0) << o.output;

    EXPECT_TRUE(o.Shows("velmora: message box \"OpenICCFile\" \"Icc profile version incompatible!\" OK stop"))
        << o.output;
    EXPECT_EQ(o.Line("title after v4"), "Korvid Velmora");
    EXPECT_TRUE(o.Shows("velmora: message box \"OpenICCFile\" \"Error reading tag data.\\n\" OK stop")) << o.output;
    EXPECT_EQ(o.Line("title after truncated"), "Korvid Velmora");
    EXPECT_EQ(Slurp(work / "version4.icm"), v4);

    // Write-protected: No keeps the file as it was; Yes saves it and leaves
    // it write-protected again.
    EXPECT_EQ(o.Line("title after protected"), "Korvid Velmora [protected.icm]");
    EXPECT_TRUE(o.Shows("velmora: message box \"Save\" \"This file is write protected.\\n\\nOverwrite?\" YesNo "
                        "warning -> No")) << o.output;
    EXPECT_TRUE(o.Shows("\"This file is write protected.\\n\\nOverwrite?\" YesNo warning -> Yes")) << o.output;
    EXPECT_EQ(Slurp(work / "protected-after-no.icm"), sample);
    const Profile saved = OpenProfile(work / "protected.icm");
    ASSERT_TRUE(saved);
    EXPECT_EQ(CopyrightText(saved.get()), CopyrightText(OpenProfile(work / "sample-printer.icm").get()) + kModified);
    // Opened without ticking "Open as read-only", so the save leaves it writable.
    EXPECT_NE(fs::status(work / "protected.icm").permissions() & fs::perms::owner_write, fs::perms::none);

    // Mode 2: the preview draws the refusal text (four lines) instead of
    // the image, at start and on the Output layer, which also beeps.
    for (const char* grab : {"preview.png", "preview-output.png"}) {
        const HostImage preview = LoadImage(work / grab);
        EXPECT_EQ(TextBands(preview, 0, preview.width), 4) << grab;
    }
    EXPECT_TRUE(o.Shows("velmora: beep default\n")) << o.output;
    EXPECT_TRUE(o.Shows("host exit: 3\nrun 1: cancelled by the filter; the image is unchanged\n")) << o.output;
}

}  // namespace
