// Prints the text on the X clipboard: how the window tests read what a
// field shows after copying it, as a user would.
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstdio>

class ClipboardText : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override {
        wxTextDataObject text;
        bool read = false;
        if (wxTheClipboard->Open()) {
            read = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text);
            wxTheClipboard->Close();
        }
        if (!read) return 1;
        std::fputs(text.GetText().utf8_str().data(), stdout);
        return 0;
    }
};

wxIMPLEMENT_APP(ClipboardText);
