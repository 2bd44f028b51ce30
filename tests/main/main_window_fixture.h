/*
 * Sets up each main-window test: a fresh folder named after the process and test, settings with
 * firstTimeMask set, an application state pointing at the fixture's document, and a filter session
 * built on a 600 by 450 ramp image. Tests copy profile fixtures into that folder and mark one as
 * the last file so the window opens it. They then call Run with a script that drives the window
 * through a DialogDriver and must close it. The HeadlessUser holds the scripted dialog handlers
 * and queued message-box answers, and records each message box shown, which tests read afterwards.
 * TearDown gives write permission back on the folder's files before deleting it.
 */
#pragma once
// The main window run headless on a scripted user, with a host serving an
// image in memory and profile files copied into a folder of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colour/lut_evaluation.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "host/app/filter_session.h"
#include "host/app/host_image.h"
#include "host/services/color_services.h"
#include "profile/icc_profile.h"
#include "ui/kit/controls.h"
#include "ui/kit/headless.h"
#include "ui/main/profile_editor_dialog.h"

namespace main_window_test {

namespace fs = std::filesystem;

// Resolves a name under the profiles folder of the VELMORA_TEST_DATA macro.
inline std::string Fixture(const char* name) { return std::string(VELMORA_TEST_DATA) + "/profiles/" + name; }

// A missing or unreadable file gives an empty vector rather than an error.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when out leaves scope, so the bytes are written by the time this returns.
inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An RGB image of smooth ramps.
inline HostImage RampImage(int rows, int columns, double dpi = 72) {
    HostImage image;
    image.width = columns;
    image.height = rows;
    image.mode = kModeRGB;
    image.planes = 3;
    image.xDpi = image.yDpi = dpi;
    image.pixels.resize(image.RowBytes() * std::size_t(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            uint8_t* p = &image.pixels[(std::size_t(y) * columns + x) * 3];
            // Red rises across the columns and green down the rows, from 0 to 255: with 450
            // columns, x = 449 gives 449*255/449 = 255, and std::max keeps a single column or row
            // from dividing by zero.
            p[0] = uint8_t(x * 255 / std::max(columns - 1, 1));
            p[1] = uint8_t(y * 255 / std::max(rows - 1, 1));
            // Blue wraps every 256 steps along the diagonal, so x + y = 300 gives 44.
            p[2] = uint8_t((x + y) % 256);
        }
    return image;
}

// The profile's text tags and header as a fresh reader sees them on disk.
struct OnDisk {
    std::string description, copyright;
    icHeader header{};
    // Reads with its own icDataClass, so the values come from the file and not from the document's
    // profile; a failed read is reported without stopping the test.
    explicit OnDisk(const std::string& path) {
        icDataClass p;
        EXPECT_TRUE(p.ReadProfile(path.c_str())) << path;
        const char* text = nullptr;
        if (p.GetTextDescriptionTag(icSigProfileDescriptionTag, text) && text) description = text;
        text = nullptr;
        if (p.GetTextTag(icSigCopyrightTag, text) && text) copyright = text;
        header = p.header;
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    using Script = std::function<void(DialogDriver&, CProfileEditorDlg&)>;

    // Holds the scripted dialog handlers and the queued message-box answers, and records each
    // message box shown.
    HeadlessUser user;
    SettingsRecord settings{};
    ProfileDocument document;
    AppState state{};
    // Bound at construction to the document's own profile, so it follows that document for the
    // whole test.
    icDataClass& profile = document.profile;
    std::unique_ptr<FilterSession> session;
    // Built from *session, so it is reset before that session is replaced or the test ends.
    std::optional<FilterSession::Calling> calling;
    fs::path dir;

    void SetUp() override {
        // The process id and the test name keep concurrent runs and different tests out of each
        // other's folders; remove_all clears whatever an earlier run left under the same name.
        dir = fs::temp_directory_path() /
              ("velmora-main-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings.firstTimeMask = 1 | 2 | 4;  // the notices have tests of their own
        // The window works on this document through state, and tests inspect the same document
        // directly while the script runs.
        state.document = &document;
        UseImage(RampImage(600, 450));
    }

    void TearDown() override {
        // Drops the session call first; the session itself goes with the fixture.
        calling.reset();
        std::error_code error;
        // Gives owner permissions back on each top-level entry, so remove_all can delete files a
        // test made read-only; every call takes error, so teardown never throws.
        for (const auto& entry : fs::directory_iterator(dir, error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(dir, error);
    }

    void UseImage(const HostImage& image) {
        // Reset before the new session is made, so the old Calling never outlives the session it
        // was built on.
        calling.reset();
        session = std::make_unique<FilterSession>(image, HostColorServices);
        calling.emplace(*session);
        state.filterRecord = &session->Record();
    }

    // Copies a fixture into the test's folder; `intent` (if not negative)
    // replaces the header's rendering intent.
    std::string Copy(const char* fixture, const char* name, int intent = -1) {
        std::vector<uint8_t> bytes = ReadBytes(Fixture(fixture));
        // The ICC header keeps the rendering intent in bytes 64 to 67, big-endian, so only the low
        // byte is written and the three higher bytes keep the fixture's values. The fixture must
        // be at least 68 bytes long.
        if (intent >= 0) bytes[67] = uint8_t(intent);  // big-endian at offset 64
        const std::string path = (dir / name).string();
        WriteBytes(path, bytes);
        return path;
    }

    void OpenLastFile(const std::string& path) {
        // The path goes into settings.lastFile through SplitFilePath, and openLastFile makes the
        // window open it when it starts.
        SplitFilePath(settings.lastFile, path);
        settings.openLastFile = 1;
    }

    // Runs the main window; `script` works it and must end it.
    int Run(const Script& script) {
        // Registered before DoModal, so the script runs once the main window is shown; the cast
        // relies on the driven dialog being this window.
        user.OnDialog(kMainWindowTemplate, [&](DialogDriver& d) {
            script(d, static_cast<CProfileEditorDlg&>(d.Dialog()));
        });
        // The window points into the fixture's settings and state, so whatever it changes there is
        // visible to the test after Run returns.
        CProfileEditorDlg window(nullptr);
        window.m_pSettings = &settings;
        window.m_pAppState = &state;
        window.m_nFilterParam = 12;
        return window.DoModal();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        // Texts in the order the boxes were shown.
        for (const auto& box : user.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
};

// Short wrappers for the checks the tests repeat on menu items and controls.
inline bool MenuEnabled(CProfileEditorDlg& w, int id) { return w.GetMenu()->IsItemEnabled(id); }
inline bool Enabled(CProfileEditorDlg& w, int id) { return w.GetDlgItem(id)->IsWindowEnabled(); }
inline bool Visible(CProfileEditorDlg& w, int id) { return w.GetDlgItem(id)->IsWindowVisible(); }

}  // namespace main_window_test
