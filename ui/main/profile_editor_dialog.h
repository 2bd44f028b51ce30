#pragma once
// The main window (template 1000, menu 1001): the open profile's header in
// the info panel, the file commands, the preview of the host's image through
// the working table, and the launches of the table editors.
#include <cstdint>
#include <optional>
#include <string>

#include "document/profile_document.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "ui/kit/dialog.h"
#include "ui/kit/messages.h"

// Controls and commands of the main window.
enum MainWindowId : int {
    kIdInfoGroup = 1016,
    kIdFileName = 1024,
    kIdDescription = 1026,
    kIdDeviceClass = 1044,
    kIdConnectionSpace = 1045,
    kIdDataSpace = 1046,
    kIdDateTime = 1047,
    kIdIntent = 1052,
    kIdSameData = 1054,
    kIdTableSize = 1087,
    kIdCopyright = 1057,
    kIdReadOnly = 1018,
    kIdOpenLastFile = 1017,
    kIdPreview = 1041,
    kIdMakeGradient = 1038,
    kIdUndo = 1077,
    kIdSpotColorsEdit = 1076,
    kIdSpotColorsGraph = 1037,
    kIdCurves = 1040,
    kIdResults = 1039,
    kIdLayerInput = 1082,
    kIdLayerOutput = 1083,
    kIdLayerDifference = 1084,

    kCmdOpen = 57601,
    kCmdClose = 57602,
    kCmdSave = 57603,
    kCmdSaveAs = 32778,
    kCmdExit = 32774,
    kCmdUndo = 57643,
    kCmdSpotColorsEdit = 32784,
    kCmdSpotColorsGraph = 32789,
    kCmdCurves = 32792,
    kCmdResults = 32793,
    kCmdInitProfile = 32788,
    kCmdMakeGradient = 32790,
    kCmdShowFirstTimeMessages = 32798,
    kCmdAbout = 32785,
};

class CProfileEditorDlg : public CDialog {
public:
    explicit CProfileEditorDlg(CWnd* parent = nullptr);
    ~CProfileEditorDlg() override;

    SettingsRecord* m_pSettings = nullptr;
    AppState* m_pAppState = nullptr;
    int32_t m_nFilterParam = 0;  // carried through unchanged
    uint8_t m_bChildOpen = 0;    // an editor or the About box is open: no preview
    int32_t m_nLayer = 0;        // PreviewLayer
    std::string m_strText;       // scratch text for the title and the fields

    // Whether the open profile may be edited; enables the editing commands
    // and the Output and Difference layers accordingly.
    bool UpdateEditControls();
    void SetModified(bool modified);
    void UpdateFileInfo();
    // Whether a profile is open afterwards.
    bool OpenICCFile(const FilePathParts& file, bool showError);
    // False when the user declines to overwrite a write-protected file, or
    // when the file could not be written (the message has been shown).
    bool SaveICCFile(const char* path, bool keepReadOnly);
    // The open profile, its file and its tables.
    ProfileDocument& Document() const { return *m_pAppState->document; }
    // Reads the open profile again from its file.
    void UndoChanges(bool ask);

    bool OnMessage(Message& m) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // File commands and the info panel.
    void OnShowWindow(bool show, int status);
    void OnFileOpen();
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileExit();
    void OnClose();
    void OnDescriptionChange();
    void OnReadOnlyClicked();
    void OnSameDataClicked();
    void OnShowFirstTimeMessages();
    void OnHelpAbout();

    // Editing commands and the preview.
    void OnPaint();
    void OnLayerInput();
    void OnLayerOutput();
    void OnLayerDifference();
    void OnSpotColorsEdit();
    void OnSpotColorsGraph();
    void OnCurves();
    void OnResults();
    void OnEditUndo();
    void OnUndoButton();
    void OnInitProfile();
    void OnMakeGradient();

private:
    static const MessageEntry<CProfileEditorDlg> kMessages[];

    void ShowDateTime();
    // OK and Cancel: keeps the last file and "Open Last File" in the
    // settings, releases the tables and ends the window.
    void EndWindow(int result);
    // Draws the host's image in the preview in the current layer and
    // records whether that was possible.
    void ShowPreview(bool quiet);
    void SetLayer(int layerButton, int32_t layer);
    // Gives the button the focus and makes it the default button.
    void FocusDefault(int id);

public:
    // How an editor ended, as its launch hook reports it.
    struct EditorEnd {
        int result;    // IDOK or IDCANCEL
        bool changed;  // the editor changed the working table
    };
    // Runs one editor; empty while that editor is not part of the module.
    using EditorHook = std::optional<EditorEnd> (*)(CProfileEditorDlg& window);

private:
    // Runs the editor; on its end the working table's `part` (none for the
    // results viewer) becomes the profile's or is dropped.
    void LaunchEditor(EditorHook hook, std::optional<TablePart> part);
};

// Runs the main window for the Start phase: 1 (OK) or 2 (Cancel).
int RunProfileEditor(MainWindowArgs& args);
