#pragma once
// The main window: the open profile's header in the info panel, the file
// commands, the preview of the host's image through the working table, and
// the launches of the table editors.
#include <cstdint>
#include <optional>
#include <string>

#include "document/profile_document.h"
#include "ui/app_state.h"
#include "hostapi/settings_record.h"
#include "resources/dialog_1000_main_ids.h"
#include "resources/menu_1001_main_ids.h"
#include "ui/kit/dialog.h"
#include "ui/kit/messages.h"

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
    // and the Output and Difference layers accordingly, and the Proof layer
    // when the profile also has its own table back to Lab.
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
    // Reads the open profile again from its file (Revert to Saved).
    void UndoChanges(bool ask);

    bool OnMessage(Message& m) override;
    // The message map alone, so that a test can hold its ids against the template.
    static std::span<const MessageEntry<CProfileEditorDlg>> MessageMap();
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
    void OnLayerProof();
    void OnSpotColorsEdit();
    void OnSpotColorsGraph();
    void OnCurves();
    void OnResults();
    void OnVerifyMeasurements();
    void OnCorrectMeasurements();
    void OnEditUndo();
    void OnEditRedo();
    void OnUndoButton();
    void OnFileRevert();
    void OnInitProfile();
    void OnIntentChange();
    void OnCopyTableToOtherIntents();
    void OnMakeGradient();

private:
    static const MessageEntry<CProfileEditorDlg> kMessages[];

    void ShowDateTime();
    // The undo, redo and revert commands follow the steps and the modified
    // state; the undo and redo items name their step.
    void UpdateUndoControls();
    // The title and the controls after the document changed the modified state.
    void ShowModified() { SetModified(Document().modified); }
    // Takes back (or does again) one step and shows its result.
    void StepHistory(bool back);
    // The intent list, the info panel's table line and the table size for
    // the edited table.
    void ShowEditedTable();
    // The description is being set from a step, not typed.
    bool m_bSettingDescription = false;
    // OK and Cancel: keeps the last file and "Open Last File" in the
    // settings, releases the tables and ends the window.
    void EndWindow(int result);
    // Ends the window: with unsaved changes after asking whether to save
    // them (Yes saves and ends with OK, No drops them and ends with Cancel);
    // without, as OK or Cancel (`unchangedResult`).
    void EndAsking(int unchangedResult);
    void ShowHostNotice(const char* text, const char* title, uint16_t notice);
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
    void LaunchEditor(EditorHook hook, std::optional<TablePart> part, const char* stepName);
};

// Runs the main window for the Start phase: 1 (OK) or 2 (Cancel).
int RunProfileEditor(MainWindowArgs& args);
