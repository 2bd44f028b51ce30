#pragma once
// The open profile and what edits it: the profile itself, the view of the
// device table its rendering intent selects, the working copy the editors
// change, the file it came from and whether it has unsaved changes.
// Windows and the velmora edit commands go through it; it raises Error and
// never shows a message itself.
#include <string>
#include <string_view>
#include <vector>

#include "document/edit_history.h"
#include "hostapi/color_services_info.h"
#include "hostapi/file_path_parts.h"
#include "profile/icc_profile.h"
#include "profile/owned_lut_tag.h"

// The part of the device table an editor changes.
enum class TablePart { ColourTable, OutputTables, Whole };

// The text a failed write raises.
inline constexpr const char* kSaveFailed = "SaveICCFile: Error saving data!";

// Writes `profile` to `path` whole or not at all; raises kSaveFailed when
// the writer reports a failure without a message of its own.
void WriteProfileFile(icDataClass& profile, const char* path);

// -1 when the file does not exist, 1 without the owner's write
// permission, 0 otherwise.
int IsFileReadOnly(const char* path);
// The read-only attribute: no write permission for anyone; cleared, the
// owner may write again.
void SetReadOnlyAttribute(const char* path, bool readOnly);

// The device tables of the three intents, in intent order.
inline constexpr uint32_t kDeviceTables[] = {icSigBToA0Tag, icSigBToA1Tag, icSigBToA2Tag};

class ProfileDocument {
public:
    icDataClass profile;
    LutTag profileLut{};     // view into the edited device table; owns nothing
    OwnedLutTag workLut;     // the working copy the editors change
    uint32_t editedTable = 0;  // the edited table's tag: the header's intent's at first
    std::string description;   // the description as last accepted; written by a save
    FilePathParts fileName{};
    bool open = false;       // a profile is open
    bool modified = false;   // the open profile has unsaved changes
    bool readOnly = false;   // make the file read-only again after each save
    bool tablesReleased = false;  // ReleaseTables ran since the profile was read
    EditHistory history;     // the accepted changes since the profile was opened

    // Reads the file at `path`; false (and nothing open) when it cannot be
    // opened. A file that cannot be read raises, and nothing is open after
    // that either.
    bool Open(const char* path);
    // Reads the open file again: every change and step is dropped; the
    // edited table stays the one chosen when the file still has it.
    bool Revert();
    void Close();
    // Drops the view, the working copy and the steps; the profile stays as
    // it is. The main window does so when it ends, and opens the file again
    // on its next run.
    void ReleaseTables();

    // Why the editors cannot change the open profile, or null when they
    // can: they change RGB printer profiles with Lab connection space and
    // a lut8 or lut16 device table only. Null also when nothing is open.
    const char* NotEditableReason() const;
    bool Editable() const { return open && !NotEditableReason(); }

    // The profile's own device-to-Lab table of the edited table's intent,
    // viewed in `view`: how the printer renders device values. 'A2B0'
    // stands in for a missing 'A2B1' or 'A2B2', as colour engines read
    // printer profiles. False, and `view` empty, when the profile has no
    // such table SoftProof takes.
    bool ProofTable(LutTag& view);

    // Stamps the date and the copyright notice, makes the working copy the
    // profile's and writes it to `path`. `copyright` is the notice as the
    // caller shows it; it gets the mark, when it lacked it, before the write
    // (so also when the write fails).
    void Save(const char* path, std::string& copyright);
    // The profile's own copyright notice, "" without one.
    std::string Copyright() const;

    // The working copy's part back to a neutral state: identity curves, or
    // a colour table of the host's own Lab-to-device conversion.
    void InitPart(TablePart part, ColorServicesProc colorServices);
    // An editor's part of the working copy is dropped for the profile's.
    void DiscardPart(TablePart part);

    // Every accepted change of the working copy goes through here: its
    // `part` becomes the profile's as one step named `name` ("Curves") that
    // Undo takes back. False, and no step, when the part is as it was.
    bool AcceptEdit(std::string_view name, TablePart part);
    // The description as typed: one step per run of typing.
    bool AcceptDescription(std::string_view text);
    // A change outside the steps (the read-only choice): modified until saved.
    void MarkChanged();
    // Take back the last step, or do again the last one taken back; the
    // edited table becomes the step's. False when there is none.
    bool Undo();
    bool Redo();
    // The names of the steps Undo and Redo would apply, "" when none.
    std::string UndoName();
    std::string RedoName();

    // The device tables the profile holds of kDeviceTables.
    std::vector<uint32_t> DeviceTables();
    // Two or more device tables with data of their own: each intent's table
    // can be chosen for editing.
    bool SeparateTables();
    // Edits the table `tag` from now on (the header's intent stays). The
    // working copy must hold no pending change, as between editors.
    void EditTable(uint32_t tag);
    // The other device tables of the edited table's shape.
    std::vector<uint32_t> SameShapeTables();
    // Copies the edited table into SameShapeTables(), as one step.
    bool CopyTableToOthers();

private:
    // Undo (back) or Redo.
    bool Step(bool back);
    void ApplyStep(EditStep& step);
    void UpdateModified();
    bool otherChange = false;
};
