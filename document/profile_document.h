#pragma once
// The open profile and what edits it: the profile itself, the view of the
// device table its rendering intent selects, the working copy the editors
// change, the file it came from and whether it has unsaved changes.
// Windows and the velmora edit commands go through it; it raises Error and
// never shows a message itself.
#include <string>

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

class ProfileDocument {
public:
    icDataClass profile;
    LutTag profileLut{};     // view into the profile's device table; owns nothing
    OwnedLutTag workLut;     // the working copy the editors change
    FilePathParts fileName{};
    bool open = false;       // a profile is open
    bool modified = false;   // the open profile has unsaved changes
    bool readOnly = false;   // make the file read-only again after each save

    // Reads the file at `path`; false (and nothing open) when it cannot be
    // opened. A file that cannot be read raises, and nothing is open after
    // that either.
    bool Open(const char* path);
    // Reads the open file again: every change is dropped.
    bool Revert();
    void Close();
    // Drops the view and the working copy; the profile stays as it is. The
    // main window does so when it ends, and opens the file again on its
    // next run.
    void ReleaseTables();

    // An open RGB printer profile with Lab connection space and a lut8 or
    // lut16 device table: the only kind the editors change.
    bool Editable() const;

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
    // An editor's part of the working copy becomes the profile's, or is
    // dropped for the profile's.
    void CommitPart(TablePart part);
    void DiscardPart(TablePart part);
};
