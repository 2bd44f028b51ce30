// The device table of each intent: which one the editors change, chosen in
// the intent list when the profile keeps them apart, and copying it into
// the others.
#include <cstdio>
#include <string>
#include <vector>

#include "document/profile_document.h"
#include "hostapi/error.h"
#include "profile/device_table.h"
#include "ui/kit/controls.h"
#include "ui/kit/message_box.h"
#include "ui/main/profile_editor_dialog.h"

namespace {

// The intent list's entry for the edited table: the header's intent while
// that selects it, else the intent whose own table it is.
int IntentEntry(const ProfileDocument& document) {
    const uint32_t intent = document.profile.header.renderingIntent;
    // While the header's intent selects the edited table, that intent is itself the entry, for
    // example intent 2 gives entry 2. Intents above 3 fall back to entry 0.
    if (DeviceTableSig(intent) == document.editedTable) return intent > 3 ? 0 : int(intent);
    // Otherwise the entry is the first of the three intent tables that is the edited one.
    for (int i = 0; i < 3; ++i)
        if (kDeviceTables[i] == document.editedTable) return i;
    // An edited table outside the first three shows as entry 0.
    return 0;
}

// "B2A1 and B2A2", "B2A0, B2A1 and B2A2".
std::string TableNames(const std::vector<uint32_t>& tables) {
    std::string names;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // Every name but the first gets a separator: " and " before the last one, ", " before the
        // others. For three tables, i = 1 adds ", " and i = 2 adds " and ". A single table gives
        // only its name.
        if (i) names += i + 1 == tables.size() ? " and " : ", ";
        names += SigToText(tables[i]);
    }
    return names;
}

}  // namespace

void CProfileEditorDlg::ShowEditedTable() {
    ProfileDocument& document = Document();
    const bool editable = document.Editable();
    auto* intent = static_cast<CComboBox*>(GetDlgItem(kIdIntent));
    intent->SetCurSel(IntentEntry(document));
    // The list can be used only for an editable profile that keeps its intent tables apart, and
    // only while "same data" is unticked.
    intent->EnableWindow(editable && document.SeparateTables() && !IsDlgButtonChecked(kIdSameData));

    const LutTag& lut = document.profileLut;
    // A zero precision means no table is loaded, so the size reads "N/A".
    if (lut.precision) {
        long total = 1;
        // The total is gridPoints raised to the number of inputs: 33 points and 3 inputs give 33 ×
        // 33 × 33 = 35937.
        for (int i = 0; i < lut.clut.inputChannels; ++i) total *= lut.clut.gridPoints;
        char size[80];
        std::snprintf(size, sizeof size, "%d points, %ld total", lut.clut.gridPoints, total);
        SetDlgItemText(kIdTableSize, size);
    } else {
        SetDlgItemText(kIdTableSize, "N/A");
    }
    SetDlgItemText(kIdEditedTable,
                   editable ? std::string("Editing the ") + SigToText(document.editedTable) + " table" : "");
    // Copying is offered only when some other table has the edited table's shape, the same test
    // OnCopyTableToOtherIntents applies.
    GetMenu()->EnableMenuItem(kCmdCopyTable, editable && !document.SameShapeTables().empty() ? MF_ENABLED : MF_GRAYED);
}

void CProfileEditorDlg::OnIntentChange() {
    ProfileDocument& document = Document();
    auto* intent = static_cast<CComboBox*>(GetDlgItem(kIdIntent));
    const int entry = intent->GetCurSel();
    // A list without a selection (-1) is taken as entry 0.
    const uint32_t table = DeviceTableSig(uint32_t(entry < 0 ? 0 : entry));
    // Picking the table already being edited changes nothing and asks nothing.
    if (table == document.editedTable) return;
    LutTag view{};
    // The LUT is read only to learn whether the profile has this table.
    if (!document.profile.GetLutTag(&view, table)) {
        MessageBox((std::string("The profile has no ") + SigToText(table) + " table to edit.").c_str(),
                   "Rendering Intent", MB_OK | MB_ICONSTOP);
        // Puts the list back on the edited table's entry after a choice that is refused.
        ShowEditedTable();
        return;
    }
    if (document.modified) {
        switch (MessageBox("The profile has unsaved changes, save data?", "Rendering Intent", MB_YESNOCANCEL)) {
            case IDCANCEL:
                ShowEditedTable();
                return;
            case IDYES:
                // OnFileSave leaves modified set when it did not save. The switch then stays on
                // the current table.
                OnFileSave();
                if (document.modified) {  // not saved: stay with the table
                    ShowEditedTable();
                    return;
                }
                break;
            default: break;  // the changes stay in the profile, unsaved
        }
    }
    // The document switches first, so the intent list, the edit controls and the preview all show
    // the new table.
    document.EditTable(table);
    ShowEditedTable();
    UpdateEditControls();
    ShowPreview(false);
}

void CProfileEditorDlg::OnCopyTableToOtherIntents() {
    ProfileDocument& document = Document();
    // The targets are worked out once and serve both the check and the names in the question.
    const std::vector<uint32_t> others = document.SameShapeTables();
    if (!document.Editable() || others.empty()) {
        MessageBox("No other device table has the shape of the edited one.", "Copy Table to Other Intents",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string question = std::string("Copy the edited table (") + SigToText(document.editedTable) +
                                 ") into " + TableNames(others) + "?\n\nTheir own data will be replaced.";
    if (MessageBox(question.c_str(), "Copy Table to Other Intents", MB_YESNO | MB_ICONWARNING) != IDYES) return;
    try {
        // The title and the undo controls are refreshed only when the copy reports that it changed
        // something.
        if (document.CopyTableToOthers()) ShowModified();
    } catch (const Error& error) {
        MessageBox(error.what(), "Copy Table to Other Intents", MB_OK | MB_ICONSTOP);
    }
}
