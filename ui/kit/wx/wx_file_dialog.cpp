/*
 * Runs a kit file dialog as a native wxFileDialog. One Session, reached through g_session, links
 * the kit dialog, the DialogWindow built on the chooser's extra panel, and the optional read-only
 * box. CreateExtra builds that panel and defers the dialog's start until the chooser is on screen.
 * GTK folder and selection signals then forward the user's moves into the dialog through
 * DialogWindow::Handle. RunWxFileDialog shows the chooser again for as long as confirming a file
 * leaves the dialog running, and its guard clears the shared state on every exit.
 */
#include "ui/kit/wx/wx_file_dialog.h"

#include <dlfcn.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <string>

#include "ui/kit/file_dialog.h"
#include "ui/kit/wx/dialog_window.h"

namespace {

// One file dialog runs at a time; its extra panel and the chooser's signals
// find it here.
struct Session {
    CFileDialog* dialog;
    std::unique_ptr<DialogWindow> window;
    wxCheckBox* readOnly = nullptr;
};
Session* g_session = nullptr;

// The few functions of the native chooser used to follow the user (loaded
// with GTK by wxWidgets already).
struct Chooser {
    using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
    using GetText = char* (*)(void*);
    using Free = void (*)(void*);
    using Select = int (*)(void*, const char*);
    // Resolved once, on the first Native() call; any of these may be null. Usable needs four of
    // them, while select is checked on its own where it is used.
    Connect connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    GetText folder = reinterpret_cast<GetText>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_folder"));
    GetText filename = reinterpret_cast<GetText>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
    Free free = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    Select select = reinterpret_cast<Select>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_select_filename"));
    bool Usable() const { return connect && folder && filename && free; }

    // Copies and frees a GLib-allocated string; null gives an empty string.
    std::string Take(char* text) const {
        std::string out = text ? text : "";
        if (text) free(text);
        return out;
    }
};

const Chooser& Native() {
    static const Chooser chooser;
    return chooser;
}

void OnFolderChanged(void* chooser, void*) {
    // A signal can arrive before the extra panel exists, or while the dialog is not running, so
    // these cases are dropped.
    if (!g_session || !g_session->window || !g_session->dialog->IsRunning()) return;
    const std::string folder = Native().Take(Native().folder(chooser));
    // A folder the dialog already shows is not entered again, so repeated signals for one folder
    // do nothing.
    if (folder.empty() || folder == g_session->dialog->GetFolderPath()) return;
    // An error thrown by the dialog is held by Handle and rethrown once ShowModal returns.
    g_session->window->Handle([&] { g_session->dialog->EnterFolder(folder); });
}

void OnSelectionChanged(void* chooser, void*) {
    if (!g_session || !g_session->window || !g_session->dialog->IsRunning()) return;
    const std::string path = Native().Take(Native().filename(chooser));
    if (path.empty()) return;
    // Only the last path component reaches the dialog; for example, "/tmp/x/b.icc" gives "b.icc".
    const std::string name = wxFileName(wxString::FromUTF8(path.c_str())).GetFullName().utf8_string();
    g_session->window->Handle([&] { g_session->dialog->ChangeFileName(name); });
}

wxWindow* CreateExtra(wxWindow* parent) {
    Session& session = *g_session;
    CFileDialog& dialog = *session.dialog;
    auto* holder = new wxPanel(parent, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The kit controls get their own panel inside the holder, and that panel is what the sizer
    // lays out.
    session.window = std::make_unique<DialogWindow>(dialog, holder);
    sizer->Add(session.window->Panel());
    // The read-only box appears only when OFN_HIDEREADONLY is clear, and starts from the dialog's
    // stored preference.
    if (!(dialog.m_ofn.Flags & OFN_HIDEREADONLY)) {
        session.readOnly = new wxCheckBox(holder, wxID_ANY, "Open as read-only");
        session.readOnly->SetValue(dialog.GetReadOnlyPref());
        sizer->Add(session.readOnly, 0, wxTOP, 4);
    }
    holder->SetSizerAndFit(sizer);
    // Set up once the chooser is on screen, so the controls have their places.
    holder->CallAfter([] {
        if (!g_session || !g_session->window) return;
        CFileDialog& d = *g_session->dialog;
        g_session->window->Handle([&] {
            d.StartModal();
            // If starting the dialog already ended it, no folder is entered.
            if (d.Ended()) return;
            std::string folder = d.InitialFolder();
            // The folder the chooser actually shows replaces the initial one when it can be read;
            // the chooser's widget is the top-level parent of the panel.
            if (Native().Usable()) {
                const std::string shown = Native().Take(
                    Native().folder(wxGetTopLevelParent(g_session->window->Panel())->GetHandle()));
                if (!shown.empty()) folder = shown;
            }
            d.EnterFolder(folder);
        });
    });
    return holder;
}

// Filters join as name|pattern pairs; for example, two filters give "A|*.a|B|*.b", and with none,
// wx's default wildcard is used.
wxString Wildcard(const CFileDialog& dialog) {
    std::string text;
    for (const FileFilter& filter : dialog.Filters())
        text += (text.empty() ? "" : "|") + filter.name + "|" + filter.pattern;
    return text.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wxString::FromUTF8(text.c_str());
}

}  // namespace

int RunWxFileDialog(CFileDialog& dialog) {
    DialogWindow* active = DialogWindow::For(nullptr);
    wxWindow* parent = active ? wxGetTopLevelParent(active->Panel()) : nullptr;
    long style = dialog.IsOpenDialog() ? wxFD_OPEN : wxFD_SAVE;
    if (dialog.IsOpenDialog() && (dialog.m_ofn.Flags & OFN_FILEMUSTEXIST)) style |= wxFD_FILE_MUST_EXIST;
    const std::string name = dialog.GetFileName();
    wxFileDialog chooser(parent, wxString::FromUTF8(dialog.Title().c_str()),
                         wxString::FromUTF8(dialog.InitialFolder().c_str()),
                         wxString::FromUTF8(name.c_str()), Wildcard(dialog), style);
    // The session lives on this stack frame, and g_session points to it only while this call runs.
    Session session{&dialog, nullptr};
    g_session = &session;
    chooser.SetExtraControlCreator(CreateExtra);
    if (Native().Usable()) {
        void* widget = chooser.GetHandle();
        // The handlers get no user data and find the session through g_session.
        Native().connect(widget, "current-folder-changed", reinterpret_cast<void (*)()>(OnFolderChanged),
                         nullptr, nullptr, 0);
        Native().connect(widget, "selection-changed", reinterpret_cast<void (*)()>(OnSelectionChanged),
                         nullptr, nullptr, 0);
        if (Native().select)
            dialog.onSelectFile = [widget](const std::string& path) { Native().select(widget, path.c_str()); };
    }
    struct Finish {
        Session& session;
        // Runs on normal return and when RethrowPending throws, so the hook and g_session never
        // outlive the session.
        ~Finish() {
            session.dialog->onSelectFile = nullptr;
            g_session = nullptr;
            session.window.reset();  // before the chooser takes its panel down
        }
    } finish{session};

    // ConfirmFile can leave the dialog running, and then the chooser is shown again.
    while (!dialog.Ended()) {
        const int answer = chooser.ShowModal();
        if (session.window) session.window->RethrowPending();
        // A dialog ended by its own controls during the run keeps that ending, whichever button
        // closed the chooser.
        if (dialog.Ended()) break;
        if (answer != wxID_OK) {
            dialog.EndDialog(IDCANCEL);
            break;
        }
        // The read-only choice is passed before the file is confirmed.
        if (session.readOnly) dialog.ChooseReadOnly(session.readOnly->GetValue());
        dialog.ConfirmFile(chooser.GetPath().utf8_string());
    }
    return dialog.Result();
}
