#pragma once
// The standard open and save dialogs. With OFN_ENABLETEMPLATE the dialog also
// shows the controls of a child template beside the standard ones; those are
// the dialog's own controls (GetDlgItem), and the overridables below tell a
// derived class what the user does in the standard part.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/dialog.h"

enum FileDialogFlags : unsigned {
    OFN_READONLY = 0x1,         // the read-only choice starts ticked
    OFN_OVERWRITEPROMPT = 0x2,  // saving over a file asks first
    OFN_HIDEREADONLY = 0x4,     // no read-only choice
    OFN_ENABLETEMPLATE = 0x40,  // show the child template m_ofn.templateId
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_EXPLORER = 0x80000,
};

struct FileDialogOptions {
    unsigned Flags = 0;
    const char* lpstrTitle = nullptr;       // null: "Open" or "Save As"
    int templateId = 0;                     // child template with OFN_ENABLETEMPLATE
    const char* lpstrInitialDir = nullptr;  // used when the initial name has no folder
};

struct FileFilter {
    std::string name;     // "Icc Color Profiles (*.icm)"
    std::string pattern;  // "*.icm"
};

class CFileDialog : public CDialog {
public:
    // `filter` is "name|pattern|name|pattern||"; `defaultExt` is added to a
    // typed name without extension.
    CFileDialog(bool openFileDialog, const char* defaultExt = nullptr,
                const char* fileName = nullptr,
                unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const char* filter = nullptr, CWnd* parent = nullptr);

    FileDialogOptions m_ofn;

    bool IsOpenDialog() const { return m_open; }
    std::string Title() const;
    // After OK: the chosen file. During the run GetFileName is the name in
    // the file name box and GetFolderPath the folder shown.
    std::string GetPathName() const { return m_pathName; }
    std::string GetFileName() const;
    std::string GetFolderPath() const { return m_folder; }
    bool GetReadOnlyPref() const { return m_readOnly; }
    const std::vector<FileFilter>& Filters() const { return m_filters; }
    const std::string& DefaultExt() const { return m_defaultExt; }
    const std::string& InitialFileName() const { return m_initialName; }
    std::string InitialFolder() const;

    // What the user does, for the backends.
    void EnterFolder(std::string_view folder);     // then OnFolderChange
    void ChangeFileName(std::string_view name);    // then OnFileNameChange
    // The program picks `name` of the folder shown, as a click in the
    // standard part would; a backend with a chooser of its own shows it
    // chosen there too (onSelectFile, given the full path).
    void SelectFile(std::string_view name);
    std::function<void(const std::string& path)> onSelectFile;
    void ChooseReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The Open or Save button: composes the path, asks what must be asked,
    // lets OnFileNameOK refuse, and ends the dialog with OK when accepted.
    bool Confirm();
    // The same for a path the platform's own chooser picked.
    bool ConfirmFile(std::string_view path);

protected:
    virtual void OnFolderChange() {}
    virtual void OnFileNameChange() {}
    // True refuses the file: the dialog stays open.
    virtual bool OnFileNameOK() { return false; }

    const DialogTemplate* LoadTemplate() override;
    int RunModalLoop() override;

private:
    bool m_open;
    std::string m_defaultExt;
    std::string m_initialName;
    std::vector<FileFilter> m_filters;
    std::string m_folder;
    std::string m_fileName;
    std::string m_pathName;
    bool m_readOnly = false;
};
