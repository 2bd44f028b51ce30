/*
 * Receives the host's calls through PluginMain. It stores the host's record and data pointer,
 * dispatches on the selector, unlocks the parameter handle and turns any Error into the host's
 * result code. Parameters creates a handle whose first byte holds the parameter, and Prepare reads
 * that byte back as signed. Start runs the main window through a replaceable function pointer,
 * saves the settings, then either cancels or asks for the colour card region, which Continue
 * draws. theAppState and theSettings hold the state these calls share.
 */
#include "module/tintwell_app.h"

#include <cstdio>
#include <cstring>

#include "colour/colour_card.h"
#include "hostapi/error.h"
#include "hostapi/settings_file.h"
#include "ui/kit/wnd.h"

namespace {

constexpr int kPickCursor = 1013;
constexpr int kAccelerators = 1027;
constexpr int kIdOK = 1;
constexpr int kIdCancel = 2;

// The colour card region that Start asks the host for.
constexpr HostRect kCardRequest = {0, 0, 730, 270};

// These default runners stay in place until real windows are assigned; they cancel at once and
// show nothing.
int CancelAtOnce(MainWindowArgs&) { return kIdCancel; }
void NoAbout() {}

HandleProcs* Handles(const AppState& state) {
    return state.filterRecord ? state.filterRecord->handleProcs : nullptr;
}

HostHandle StoredHandle(const AppState& state) {
    // The host's data word holds the handle itself, which Parameters stores there.
    return state.hostData ? reinterpret_cast<HostHandle>(*state.hostData) : nullptr;
}

uint8_t* LockHandle(const AppState& state, HostHandle handle) {
    HandleProcs* procs = Handles(state);
    if (!procs || !procs->lockProc) return nullptr;
    return static_cast<uint8_t*>(procs->lockProc(handle, 1));
}

// Writes `message` to stderr, the stand-in for the debugger output, and
// into the host's error string as a length byte, the text and a zero byte.
void ReportMessage(FilterRecord* block, const char* message) {
    std::fprintf(stderr, "tintwell: %s\n", message);
    if (!block || !block->errorString) return;
    // Capping the text at kErrorStringSize - 2 leaves room for the length byte and the zero, so
    // length + 2 bytes never exceed the buffer.
    const std::size_t length = strnlen(message, kErrorStringSize - 2);
    block->errorString[0] = static_cast<uint8_t>(length);
    std::memcpy(block->errorString + 1, message, length);
    block->errorString[length + 1] = 0;
}

}  // namespace

// Construction order is the order of destruction reversed: the profile
// document first, then the application object and the records.
ProfileDocument theDocument;
AppState theAppState;
SettingsRecord theSettings;
CTintwellApp theApp;

MainWindowRunner CTintwellApp::s_runMainWindow = CancelAtOnce;
AboutRunner CTintwellApp::s_runAbout = NoAbout;

CTintwellApp::CTintwellApp() { InitInstance(); }

CTintwellApp::~CTintwellApp() { ExitInstance(); }

bool CTintwellApp::InitInstance() {
    // InitInstance runs from the constructor, so the app state is zeroed before any host call and
    // then pointed at the document.
    std::memset(&theAppState, 0, sizeof theAppState);
    theAppState.document = &theDocument;
    m_nFilterParam = 12;
    theAppState.pickCursor = LoadCursor(kPickCursor);
    m_hAccel = LoadAccelerators(kAccelerators);
    return CWinApp::InitInstance();
}

int CTintwellApp::ExitInstance() {
    DestroyCursor(theAppState.pickCursor);
    theAppState.pickCursor = nullptr;
    return CWinApp::ExitInstance();
}

bool CTintwellApp::PreTranslateMessage(Message& m) {
    // Key-down messages go only to the accelerator table, and its answer is returned.
    if (m.kind == KeyDown) return TranslateAccelerator(GetActiveWindow(), m_hAccel, m);
    return CWinApp::PreTranslateMessage(m);
}

void CTintwellApp::Entry(FilterRecord* block, intptr_t* data) {
    if (!block) throw Error("pFilterRecord == NULL in CTintwellApp::Entry");
    theAppState.filterRecord = block;
    theAppState.hostData = data;
}

void CTintwellApp::About() { s_runAbout(); }

void CTintwellApp::Parameters() {
    // A new handle is made only while the host data word is still 0, so a repeated call keeps the
    // stored parameter.
    if (!theAppState.hostData || *theAppState.hostData != 0) return;
    HandleProcs* procs = Handles(theAppState);
    HostHandle handle = procs && procs->newProc ? procs->newProc(4) : nullptr;
    if (!handle) throw Error("No handle created in CMFCPlugInApp::Parameters");
    theAppState.paramBytes = LockHandle(theAppState, handle);
    if (!theAppState.paramBytes) throw Error("No pointer to data in CPlugInApp::Parameters");
    *theAppState.hostData = reinterpret_cast<intptr_t>(handle);
    // Only the parameter's low byte is stored; Prepare reads it back as signed.
    theAppState.paramBytes[0] = static_cast<uint8_t>(m_nFilterParam);
}

void CTintwellApp::Prepare() {
    theAppState.paramBytes = LockHandle(theAppState, StoredHandle(theAppState));
    if (!theAppState.paramBytes) throw Error("No pointer to data in CMFCPlugInApp::Prepare");
    m_nFilterParam = static_cast<int8_t>(theAppState.paramBytes[0]);
}

void CTintwellApp::Start() {
    MainWindowArgs window{&theSettings, &theAppState, m_nFilterParam};
    ReadSettings(theSettings);
    const int result = s_runMainWindow(window);
    // Settings are written whatever the window returned.
    WriteSettings(theSettings);

    if (result == kIdOK) {
        m_nFilterParam = window.filterParam;
        // A host that never made the handle gets nothing stored.
        if (HostHandle handle = StoredHandle(theAppState)) {
            if (uint8_t* bytes = LockHandle(theAppState, handle)) {
                bytes[0] = static_cast<uint8_t>(m_nFilterParam);
                Handles(theAppState)->unlockProc(handle);
            }
        }
    }

    // Without a gradient request the run ends as a cancel through the host result code; an OK
    // parameter has already been stored by then.
    if (!theAppState.gradientRequested) throw Error::HostResult(kResultCancelled);
    FilterRecord& block = *theAppState.filterRecord;
    // All three rectangles ask for the card region.
    block.inRect = block.outRect = block.maskRect = kCardRequest;
    block.inputRate = kFixedOne;
}

void CTintwellApp::Continue() {
    // The request flag goes in as a bool and is then cleared, so a later Continue passes false.
    DrawColorCardGradient(*theAppState.filterRecord, theAppState.gradientRequested != 0,
                          theSettings.sampleLab);
    theAppState.gradientRequested = 0;
}

void CTintwellApp::Finish() {}

void CTintwellApp::UnlockParameters() {
    HostHandle handle = StoredHandle(theAppState);
    HandleProcs* procs = Handles(theAppState);
    // Runs after every selector, so a handle locked in Parameters or Prepare is unlocked before
    // control returns to the host.
    if (handle && procs && procs->unlockProc) procs->unlockProc(handle);
}

extern "C" void PluginMain(int16_t selector, FilterRecord* block, intptr_t* data, int16_t* result) {
    try {
        theApp.Entry(block, data);
        switch (selector) {
            case kSelectorAbout: theApp.About(); break;
            case kSelectorParameters: theApp.Parameters(); break;
            case kSelectorPrepare: theApp.Prepare(); break;
            case kSelectorStart: theApp.Start(); break;
            case kSelectorContinue: theApp.Continue(); break;
            case kSelectorFinish: theApp.Finish(); break;
            default: break;
        }
        theApp.UnlockParameters();
    } catch (const Error& error) {
        // Errors that carry a host result pass it on; any other Error puts its text in the host's
        // error string and reports that instead.
        if (error.HasHostResult()) {
            *result = error.HostResultCode();
        } else {
            ReportMessage(block, error.what());
            *result = kResultErrorString;
        }
    } catch (...) {
        *result = kResultFailed;
    }
}
