/*
 * Drives PluginMain through TestHost one selector at a time, checking the handle that carries the
 * filter parameter, the error texts and codes it reports, and the card region that Start asks for.
 * Parameters creates a one-byte handle, first holding 12, or reuses the one it has. Prepare reads
 * that byte back, signed, into theApp. Start runs the main window, writes the settings file, and
 * may request the gradient card that Continue then draws once. Calls that end normally unlock the
 * handle; an error skips that step. theApp, theAppState and theDocument are globals whose values
 * carry from one call to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hostapi/error.h"
#include "tests/module/test_host.h"

namespace {

constexpr HostRect kEmpty = {0, 0, 0, 0};
constexpr HostRect kCard = {0, 0, 730, 270};

// Field-by-field rectangle equality, used to check what a phase wrote into the parameter block's
// in, out and mask rectangles.
bool Same(const HostRect& a, const HostRect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Start's settings write is judged only by the file existing at SettingsFilePath(), so the
// expectation that it is absent needs each test to start without that file.
bool SettingsWritten() { return std::filesystem::exists(SettingsFilePath()); }

}  // namespace

// With a null parameter block there is nowhere to put a message, so only the result code reports
// the failure, and no handle is created.
TEST(PluginMain, NullBlockReportsItsMessageWithoutErrorString) {
    TestHost host;
    int16_t result = 0;
    intptr_t data = 0;
    PluginMain(kSelectorParameters, nullptr, &data, &result);
    EXPECT_EQ(result, kResultErrorString);
    EXPECT_EQ(TestHost::s_.news, 0);
}

TEST(PluginMain, FirstRunStoresTwelveAndPrepareReadsItBack) {
    TestHost host;
    // 77 seeds the result word; a phase that succeeds returns it unchanged, and the first
    // Parameters stores the default 12 in the new handle's first byte.
    EXPECT_EQ(host.Call(kSelectorParameters, 77), 77);  // success leaves the result alone
    ASSERT_NE(host.Handle(), nullptr);
    EXPECT_EQ(host.Handle()->bytes[0], 12);
    EXPECT_EQ(host.Handle()->locks, 0);  // unlocked after the phase
    // theApp's value is zeroed first so that the 12 after Prepare can only have come from the
    // handle.
    theApp.m_nFilterParam = 0;
    EXPECT_EQ(host.Call(kSelectorPrepare), 0);
    EXPECT_EQ(theApp.m_nFilterParam, 12);
    EXPECT_EQ(host.Handle()->locks, 0);
}

TEST(PluginMain, ParametersWithAHandleCreatesNothingButUnlocks) {
    TestHost host;
    host.Call(kSelectorParameters);
    // Changing the byte shows that the second Parameters neither makes a new handle nor rewrites
    // 12, yet it still unlocks once.
    host.Handle()->bytes[0] = 40;
    const int news = TestHost::s_.news, unlocks = TestHost::s_.unlocks;
    host.Call(kSelectorParameters);
    EXPECT_EQ(TestHost::s_.news, news);
    EXPECT_EQ(host.Handle()->bytes[0], 40);
    EXPECT_EQ(TestHost::s_.unlocks, unlocks + 1);
}

TEST(PluginMain, PrepareReadsTheStoredByteSigned) {
    TestHost host;
    host.Call(kSelectorParameters);
    // 0xF4 read as a signed byte is 244 − 256 = −12; Prepare keeps that sign, and Start passes the
    // value on to the window unchanged.
    host.Handle()->bytes[0] = 0xF4;
    host.Call(kSelectorPrepare);
    EXPECT_EQ(theApp.m_nFilterParam, -12);
    host.Call(kSelectorStart);
    EXPECT_EQ(TestHost::s_window.seenParam, -12);
}

TEST(PluginMain, SelectorOutsideThePhasesOnlyUnlocks) {
    TestHost host;
    host.Call(kSelectorParameters);
    // For each unknown selector the result 5 comes back unchanged, the handle gets one unlock and
    // no lock, and neither the window nor the about box runs.
    for (int16_t selector : {int16_t{6}, int16_t{-1}, int16_t{0x7FFF}}) {
        const int unlocks = TestHost::s_.unlocks, locks = TestHost::s_.locks;
        EXPECT_EQ(host.Call(selector, 5), 5);
        EXPECT_EQ(TestHost::s_.unlocks, unlocks + 1);
        EXPECT_EQ(TestHost::s_.locks, locks);
        EXPECT_EQ(TestHost::s_window.runs, 0);
        EXPECT_EQ(TestHost::s_.abouts, 0);
    }
}

TEST(PluginMain, HandleFailuresReportTheirMessages) {
    struct Case {
        const char* what;
        bool failNew, failLock, makeHandleFirst;
        int16_t selector;
        const char* message;
    };
    // Two cases fail inside Parameters and two inside Prepare. A handle that will not lock and a
    // Prepare with no handle at all give the same Prepare message.
    const Case cases[] = {
        {"no new handle", true, false, false, kSelectorParameters,
         "No handle created in CMFCPlugInApp::Parameters"},
        {"new handle not locked", false, true, false, kSelectorParameters,
         "No pointer to data in CPlugInApp::Parameters"},
        {"handle not locked in Prepare", false, true, true, kSelectorPrepare,
         "No pointer to data in CMFCPlugInApp::Prepare"},
        {"Prepare without a handle", false, false, false, kSelectorPrepare,
         "No pointer to data in CMFCPlugInApp::Prepare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost host;
        if (c.makeHandleFirst) host.Call(kSelectorParameters);
        TestHost::s_.failNew = c.failNew;
        TestHost::s_.failLock = c.failLock;
        const int unlocks = TestHost::s_.unlocks;
        // The error string is length-prefixed: byte 0 holds the text's length, and the byte after
        // the text is 0, so C-string readers also see the message end there.
        EXPECT_EQ(host.Call(c.selector), kResultErrorString);
        EXPECT_EQ(host.ErrorText(), c.message);
        EXPECT_EQ(host.errorString[host.errorString[0] + 1], 0);
        EXPECT_EQ(TestHost::s_.unlocks, unlocks);  // the unlock step is skipped
    }
}

TEST(PluginMain, StartWithoutGradientCancelsAndWritesSettings) {
    // Window results 1 and 2 both end in kResultCancelled when no gradient was made. What the
    // window changed, here graphMode, is still saved, and inRect is left as the test set it.
    for (int windowResult : {1, 2}) {
        SCOPED_TRACE(windowResult);
        TestHost host;
        host.Call(kSelectorParameters);
        host.Call(kSelectorPrepare);
        TestHost::s_window.result = windowResult;
        TestHost::s_window.act = [](MainWindowArgs& a) { a.settings->graphMode = 1; };
        host.block.inRect = {1, 2, 3, 4};
        EXPECT_EQ(host.Call(kSelectorStart), kResultCancelled);
        EXPECT_EQ(TestHost::s_window.runs, 1);
        EXPECT_TRUE(SettingsWritten());
        SettingsRecord back{};
        ReadSettings(back);
        EXPECT_EQ(back.graphMode, 1);
        EXPECT_TRUE(Same(host.block.inRect, {1, 2, 3, 4}));
    }
}

TEST(PluginMain, OkStoresTheWindowsParameterInTheHandle) {
    TestHost host;
    host.Call(kSelectorParameters);
    host.Call(kSelectorPrepare);
    // With result 1 and changeParam set, newParam 33 goes into both the handle byte and theApp.
    // The later run with result 2 and 50 shows that cancelling leaves the stored 33.
    TestHost::s_window = {.result = 1, .makeGradient = true, .newParam = 33, .changeParam = true, .act = nullptr};
    EXPECT_EQ(host.Call(kSelectorStart), 0);
    EXPECT_EQ(host.Handle()->bytes[0], 33);
    EXPECT_EQ(theApp.m_nFilterParam, 33);

    // Cancel keeps the stored value.
    TestHost::s_window = {.result = 2, .makeGradient = true, .newParam = 50, .changeParam = true, .act = nullptr};
    host.Call(kSelectorStart);
    EXPECT_EQ(host.Handle()->bytes[0], 33);
}

TEST(PluginMain, MakeGradientRequestsTheCardRegionAndContinueDrawsOnce) {
    TestHost host;
    host.Call(kSelectorParameters);
    host.Call(kSelectorPrepare);
    // Plane range, padding and mask rate are set beforehand, so the checks after Start show that
    // it changes only the three rectangles and the input rate.
    host.block.inLoPlane = 0;
    host.block.inHiPlane = 2;
    host.block.inputPadding = 255;
    host.block.maskRate = 5 * kFixedOne;
    TestHost::s_window.makeGradient = true;
    EXPECT_EQ(host.Call(kSelectorStart, 9), 9);
    EXPECT_TRUE(SettingsWritten());
    EXPECT_TRUE(Same(host.block.inRect, kCard));
    EXPECT_TRUE(Same(host.block.outRect, kCard));
    EXPECT_TRUE(Same(host.block.maskRect, kCard));
    // Start sets the input rate to 0x10000, while maskRate keeps the value set before the call.
    EXPECT_EQ(host.block.inputRate, 0x10000);
    EXPECT_EQ(host.block.maskRate, 5 * kFixedOne);  // left as the preview set it
    EXPECT_EQ(host.block.inHiPlane, 2);
    EXPECT_EQ(host.block.inputPadding, 255);

    // Continue draws into a served 730-by-270 buffer, then clears gradientRequested and empties
    // all three rectangles; the top-left pixel is card white.
    host.ServeOutput(kCard, 3);
    EXPECT_EQ(host.Call(kSelectorContinue), 0);
    EXPECT_EQ(theAppState.gradientRequested, 0);
    EXPECT_TRUE(Same(host.block.inRect, kEmpty));
    EXPECT_TRUE(Same(host.block.outRect, kEmpty));
    EXPECT_TRUE(Same(host.block.maskRect, kEmpty));
    EXPECT_EQ(host.Pixel(0, 0)[0], 255);

    // A second Continue has nothing to draw.
    const int conversions = TestHost::s_.conversions;
    // Filling the output with 7 and counting conversions shows that the second Continue neither
    // converts a colour nor writes a pixel, because the request flag is already cleared.
    std::fill(host.out.begin(), host.out.end(), uint8_t{7});
    EXPECT_EQ(host.Call(kSelectorContinue), 0);
    EXPECT_EQ(TestHost::s_.conversions, conversions);
    EXPECT_EQ(host.Pixel(0, 0)[0], 7);
    EXPECT_EQ(host.Call(kSelectorFinish), 0);
}

TEST(PluginMain, ContinueWithoutRequestOnlyEmptiesTheRectangles) {
    TestHost host;
    // Without a gradient request, Continue only empties the rectangles: the served buffer keeps
    // its 0x42 fill, and no colour is converted.
    host.ServeOutput({0, 0, 10, 10}, 3, 0x42);
    host.block.inRect = host.block.maskRect = {0, 0, 10, 10};
    EXPECT_EQ(host.Call(kSelectorContinue), 0);
    EXPECT_TRUE(Same(host.block.inRect, kEmpty));
    EXPECT_TRUE(Same(host.block.outRect, kEmpty));
    EXPECT_TRUE(Same(host.block.maskRect, kEmpty));
    EXPECT_EQ(TestHost::s_.conversions, 0);
    EXPECT_EQ(host.out[0], 0x42);
}

TEST(PluginMain, ExceptionsBecomeResultCodes) {
    struct Case {
        const char* what;
        std::function<void(MainWindowArgs&)> act;
        bool nullErrorString;
        int16_t result;
        std::string text;  // expected error string, when one is written
    };
    // The length prefix is one byte, so a 300-character message is cut to 255.
    const std::string longText(300, 'x');
    // An Error with text gives kResultErrorString and writes that text, Error::HostResult passes
    // its own code through as the result, and any other thrown type becomes kResultFailed. With a
    // null errorString, the code is still kResultErrorString.
    const Case cases[] = {
        {"message", [](MainWindowArgs&) { throw Error("advanceState no go!"); }, false, kResultErrorString,
         "advanceState no go!"},
        {"formatted message",
         [](MainWindowArgs&) { throw Error::Format("ReadProfile: %d tags", 101); },
         false, kResultErrorString, "ReadProfile: 101 tags"},
        {"message without error string", [](MainWindowArgs&) { throw Error("DisplayPixels error."); }, true,
         kResultErrorString, ""},
        {"overlong message cut at 255", [&](MainWindowArgs&) { throw Error(longText); }, false,
         kResultErrorString, std::string(255, 'x')},
        {"result code", [](MainWindowArgs&) { throw Error::HostResult(-108); }, false, -108, ""},
        {"anything else", [](MainWindowArgs&) { throw 3.5; }, false, kResultFailed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost host;
        host.Call(kSelectorParameters);
        // A null errorString leaves the message no destination; the phase must still return the
        // code without writing through the pointer.
        if (c.nullErrorString) host.block.errorString = nullptr;
        TestHost::s_window.act = c.act;
        const int unlocks = TestHost::s_.unlocks;
        EXPECT_EQ(host.Call(kSelectorStart), c.result);
        EXPECT_EQ(TestHost::s_.unlocks, unlocks);
        if (!c.text.empty()) {
            EXPECT_EQ(host.ErrorText(), c.text);
            EXPECT_EQ(host.errorString[c.text.size() + 1], 0);
        } else {
            EXPECT_EQ(host.errorString[0], 0xEE);  // untouched
        }
        // A window that ends by an exception leaves the settings unwritten.
        EXPECT_FALSE(SettingsWritten());
    }
}

TEST(PluginMain, AboutRunsTheAboutBoxWithoutDataWord) {
    TestHost host;
    int16_t result = 4;
    // About is called with a null data pointer; it must leave the result at 4, run the about box
    // once and unlock nothing.
    PluginMain(kSelectorAbout, &host.block, nullptr, &result);
    EXPECT_EQ(result, 4);
    EXPECT_EQ(TestHost::s_.abouts, 1);
    EXPECT_EQ(TestHost::s_.unlocks, 0);
}

TEST(PluginMain, StateOutlivesTheRun) {
    TestHost host;
    host.Call(kSelectorParameters);
    // theDocument is global: the open flag and file name set before Start survive two window runs,
    // and theAppState.document points at it.
    theDocument.open = true;
    CopyTerminated(theDocument.fileName.path, sizeof theDocument.fileName.path, "/p/a.icm");
    host.Call(kSelectorStart);
    host.Call(kSelectorStart);
    EXPECT_EQ(theAppState.document, &theDocument);
    EXPECT_TRUE(theDocument.open);
    EXPECT_STREQ(theDocument.fileName.path, "/p/a.icm");
    EXPECT_EQ(TestHost::s_window.runs, 2);
}

TEST(TintwellApp, LoadingClearsStateAndLoadsCursorAndAccelerators) {
    TestHost host;
    theAppState.gradientRequested = 1;
    theApp.m_nFilterParam = 3;
    // ExitInstance releases the pick cursor. InitInstance then clears gradientRequested, resets
    // the parameter to 12, points the state at theDocument, and loads the cursor and accelerator
    // resources with the ids checked below.
    theApp.ExitInstance();
    EXPECT_EQ(theAppState.pickCursor, nullptr);
    theApp.InitInstance();
    EXPECT_EQ(theAppState.gradientRequested, 0);
    EXPECT_EQ(theAppState.document, &theDocument);
    EXPECT_EQ(theApp.m_nFilterParam, 12);
    ASSERT_NE(theAppState.pickCursor, nullptr);
    EXPECT_EQ(theAppState.pickCursor->id, 1013);
    ASSERT_NE(theApp.m_hAccel, nullptr);
    EXPECT_EQ(theApp.m_hAccel->id, 1027);
    EXPECT_EQ(AfxGetApp(), &theApp);
    // Without an active window no key is translated.
    Message key{KeyDown};
    // A Ctrl+O key-down goes to PreTranslateMessage, which leaves it untranslated while no window
    // is active.
    key.code = 'O';
    key.flags = kModCtrl;
    EXPECT_FALSE(theApp.PreTranslateMessage(key));
}
