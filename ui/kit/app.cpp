/*
 * Each new CWinApp becomes the current one, and destroying an application clears the pointer only
 * if it is still current.
 */
#include "ui/kit/app.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

bool CWinApp::PreTranslateMessage(Message&) { return false; }

CWinApp* AfxGetApp() { return g_app; }
