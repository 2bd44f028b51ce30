#pragma once
// An in-process host for the frame's tests: one parameter block with handle
// procedures that can be told to refuse, an error string, an output buffer,
// stand-in colour services and a scripted main window.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hostapi/host_interface.h"
#include "hostapi/settings_file.h"
#include "module/tintwell_app.h"

struct HostHandleBlock {
    uint8_t bytes[4];
    int locks;
};

struct TestHostSwitches {
    bool failNew = false;
    bool failLock = false;
    int servicesSucceed = 1 << 30;  // conversions answered before refusing
    int news = 0, locks = 0, unlocks = 0, abouts = 0, conversions = 0;
    std::vector<HostHandleBlock*> handles;
    std::vector<std::pair<int16_t, int16_t>> spaces;  // (source, result) per call
    std::vector<std::vector<int16_t>> inputs;         // components per call
};
// What the scripted main window does.
struct ScriptedWindow {
    int result = 2;
    bool makeGradient = false;
    int32_t newParam = 0;
    bool changeParam = false;
    std::function<void(MainWindowArgs&)> act;
    int runs = 0;
    int32_t seenParam = 0;
};

class TestHost {
public:
    TestHost() {
        block.handleProcs = &procs;
        block.errorString = errorString;
        block.colorServices = &Services;
        block.planes = 3;
        block.imageMode = kModeRGB;
        block.outHiPlane = 2;
        std::memset(errorString, 0xEE, sizeof errorString);
        s_ = Switches{};
        s_window = {};
        CTintwellApp::s_runMainWindow = &RunWindow;
        CTintwellApp::s_runAbout = [] { ++s_.abouts; };
        theApp.ExitInstance();  // as if the module were loaded afresh
        theApp.InitInstance();
        std::remove(SettingsFilePath().c_str());
    }
    ~TestHost() {
        for (HostHandleBlock* h : s_.handles) delete h;
        CTintwellApp::s_runMainWindow = s_defaultWindow;
        CTintwellApp::s_runAbout = s_defaultAbout;
    }

    // Calls PluginMain; the result starts at `initial` as a host would leave it.
    int16_t Call(int16_t selector, int16_t initial = 0) {
        int16_t result = initial;
        PluginMain(selector, &block, &data, &result);
        return result;
    }

    std::string ErrorText() const {
        return std::string(reinterpret_cast<const char*>(errorString) + 1, errorString[0]);
    }

    HostHandleBlock* Handle() const { return reinterpret_cast<HostHandleBlock*>(data); }

    // Gives the block an output buffer over `rect` with `planes` planes.
    void ServeOutput(HostRect rect, int planes, uint8_t fill = 0x11) {
        block.outRect = rect;
        block.outLoPlane = 0;
        block.outHiPlane = static_cast<int16_t>(planes - 1);
        block.outRowBytes = (rect.right - rect.left) * planes;
        out.assign(std::size_t(block.outRowBytes) * std::size_t(rect.bottom - rect.top), fill);
        block.outData = out.data();
    }
    const uint8_t* Pixel(int row, int col) const {
        return out.data() + std::size_t(row) * std::size_t(block.outRowBytes) +
               std::size_t(col) * std::size_t(block.outHiPlane - block.outLoPlane + 1);
    }

    using Switches = TestHostSwitches;
    using Window = ScriptedWindow;
    static inline Switches s_;
    static inline Window s_window;

    FilterRecord block{};
    HandleProcs procs{&New, &Dispose, &Lock, &Unlock};
    uint8_t errorString[kErrorStringSize];
    intptr_t data = 0;
    std::vector<uint8_t> out;

private:
    static inline const MainWindowRunner s_defaultWindow = CTintwellApp::s_runMainWindow;
    static inline const AboutRunner s_defaultAbout = CTintwellApp::s_runAbout;

    static HostHandle New(int32_t) {
        ++s_.news;
        if (s_.failNew) return nullptr;
        auto* h = new HostHandleBlock{};
        s_.handles.push_back(h);
        return h;
    }
    static void Dispose(HostHandle) {}
    static void* Lock(HostHandle h, uint8_t) {
        ++s_.locks;
        if (s_.failLock || !h) return nullptr;
        ++h->locks;
        return h->bytes;
    }
    static void Unlock(HostHandle h) {
        ++s_.unlocks;
        if (h && h->locks > 0) --h->locks;
    }
    // Answers by leaving the components as they are.
    static int16_t Services(ColorServicesInfo* info) {
        s_.spaces.emplace_back(info->sourceSpace, info->resultSpace);
        s_.inputs.emplace_back(info->colorComponents, info->colorComponents + 4);
        if (s_.conversions++ >= s_.servicesSucceed) return -1;
        return 0;
    }
    static int RunWindow(MainWindowArgs& args) {
        ++s_window.runs;
        s_window.seenParam = args.filterParam;
        if (s_window.act) s_window.act(args);
        if (s_window.changeParam) args.filterParam = s_window.newParam;
        if (s_window.makeGradient) args.state->gradientRequested = 1;
        return s_window.result;
    }
};
