#pragma once
// The plug-in's application object, its phases, and the module-wide
// objects that live from module load to unload.
#include <cstdint>

#include "hostapi/host_interface.h"
#include "hostapi/settings_record.h"
#include "document/profile_document.h"
#include "ui/app_state.h"
#include "ui/kit/accelerators.h"
#include "ui/kit/app.h"

using MainWindowRunner = int (*)(MainWindowArgs& args);
using AboutRunner = void (*)();

// Constructed when the module is loaded, destroyed when it is unloaded.
class CTintwellApp : public CWinApp {
public:
    HACCEL Accelerators() const override { return m_hAccel; }
    CTintwellApp();
    ~CTintwellApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // Key-downs of every plug-in window go through the accelerators first.
    bool PreTranslateMessage(Message& m) override;

    // The phases, called by PluginMain only.
    void Entry(FilterRecord* block, intptr_t* data);
    void About();
    void Parameters();
    void Prepare();
    void Start();
    void Continue();
    void Finish();
    void UnlockParameters();

    HACCEL m_hAccel = nullptr;                   // accelerators 1027
    int32_t m_nFilterParam = 12;                 // the plug-in's stored parameter

    // The windows the phases run. The module installs the real dialogs;
    // by default the main window cancels at once and About shows nothing.
    static MainWindowRunner s_runMainWindow;
    static AboutRunner s_runAbout;
};

// Module-wide objects.
extern ProfileDocument theDocument;
extern CTintwellApp theApp;
extern SettingsRecord theSettings;
extern AppState theAppState;

extern "C" void PluginMain(int16_t selector, FilterRecord* block, intptr_t* data, int16_t* result);
