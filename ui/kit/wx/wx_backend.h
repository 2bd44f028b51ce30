#pragma once
// Real windows through wxWidgets 3.2 (GTK 3). The module, or its host, picks
// the backend at run time; one build holds both.
#include <string_view>

class Backend;

// The wxWidgets backend. The first call starts wxWidgets when the host has
// not; it is never shut down and started again in one process (that crashes
// inside wxWidgets), and it is cleaned up at exit. Null when no display can
// be opened. Call from one thread only.
Backend* WxBackend();

// "wx" or "headless"; false for another name or when wx cannot start.
bool SelectBackend(std::string_view name);

// VELMORA_BACKEND=wx|headless chooses; unset, wx when DISPLAY is set.
void SelectBackendFromEnvironment();
