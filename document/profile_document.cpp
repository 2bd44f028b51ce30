/*
 * Holds an open printer profile, the device table being edited and the undo history for it.
 * profileLut views the table inside the profile, while workLut is a separate copy that the editors
 * change. AcceptEdit records the profile's replaced bytes as a step and then copies the working
 * parts in. Undo and Redo swap a step's bytes with the profile's and refresh the working copy from
 * it. modified follows the history's saved position plus otherChange, and Save copies the working
 * table into the profile before writing the file.
 */
#include "document/profile_document.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "colour/lut_editing.h"
#include "colour/soft_proof.h"
#include "hostapi/error.h"
#include "profile/device_table.h"
#include "profile/stdio_file.h"

namespace {

constexpr const char* kModifiedMark = " (modified by Korvid)";

// tm_year counts from 1900 and tm_mon from 0; the stamp is local time, not UTC.
void StampLocalTime(icDateTimeNumber& date) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date.year = static_cast<uint16_t>(local.tm_year + 1900);
    date.month = static_cast<uint16_t>(local.tm_mon + 1);
    date.day = static_cast<uint16_t>(local.tm_mday);
    date.hours = static_cast<uint16_t>(local.tm_hour);
    date.minutes = static_cast<uint16_t>(local.tm_min);
    date.seconds = static_cast<uint16_t>(local.tm_sec);
}

// Whole, and any value outside the enumeration, select all parts.
unsigned PartBits(TablePart part) {
    switch (part) {
        case TablePart::ColourTable: return kLutColourTable;
        case TablePart::OutputTables: return kLutOutputTables;
        case TablePart::Whole: break;
    }
    return kLutAllParts;
}

// The blocks of the chosen parts one after another.
std::vector<uint8_t> PartBytes(const LutTag& tag, unsigned parts) {
    std::vector<uint8_t> bytes;
    for (std::span<uint8_t> block : LutPartBlocks(tag, parts)) bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

}  // namespace

void WriteProfileFile(icDataClass& profile, const char* path) {
    if (!profile.WriteProfile(path)) throw Error(kSaveFailed);
}

// Returns -1 when the file is absent, 1 when the owner has no write bit, and 0 otherwise, also
// when fstat fails; any other open failure throws.
int IsFileReadOnly(const char* path) {
    StdioFile file(std::fopen(path, "rb"));
    if (!file) {
        if (errno == ENOENT) return -1;
        throw Error("IsFileReadOnly: Error checking file.");
    }
    struct stat s;
    return fstat(fileno(file.get()), &s) != 0 ? 0 : (s.st_mode & S_IWUSR) ? 0 : 1;
}

// Read-only clears the write bits of owner, group and others; writable restores only the owner's.
// A path that stat cannot read is left as it is.
void SetReadOnlyAttribute(const char* path, bool readOnly) {
    struct stat s;
    if (stat(path, &s) != 0) return;
    const mode_t write = S_IWUSR | S_IWGRP | S_IWOTH;
    chmod(path, readOnly ? (s.st_mode & ~write) : (s.st_mode | S_IWUSR));
}

bool ProfileDocument::Open(const char* path) {
    const std::string chosen = path;  // `path` may be fileName's own
    open = modified = otherChange = false;
    // The old tables and history go before reading, so a failed open leaves none behind.
    ReleaseTables();
    if (!profile.ReadProfile(chosen.c_str())) {
        fileName = FilePathParts{};
        return false;
    }
    // An absent file (-1) counts as writable.
    readOnly = IsFileReadOnly(chosen.c_str()) > 0;
    SplitFilePath(fileName, chosen);
    const char* text = nullptr;
    description = profile.GetTextDescriptionTag(icSigProfileDescriptionTag, text) && text ? text : "";
    EditTable(DeviceTableSig(profile.header.renderingIntent));
    open = true;
    return true;
}

// Reopening selects the intent's table; the one edited before is taken again only when tables are
// separate and it still exists.
bool ProfileDocument::Revert() {
    const uint32_t chosen = editedTable;
    if (!Open(fileName.path)) return false;
    const std::vector<uint32_t> tables = DeviceTables();
    if (SeparateTables() && std::find(tables.begin(), tables.end(), chosen) != tables.end()) EditTable(chosen);
    return true;
}

void ProfileDocument::Close() {
    profile.CloseProfile();
    ReleaseTables();
    open = modified = otherChange = false;
}

void ProfileDocument::ReleaseTables() {
    profileLut = LutTag{};
    workLut = OwnedLutTag{};
    // Lets NotEditableReason tell released tables from a profile that has none.
    tablesReleased = true;
    history.Clear();  // its steps are steps of these tables
}

namespace {

// What the header of an editable profile holds, and what the user is told
// when it does not.
struct HeaderNeed {
    uint32_t icHeader::*field;
    uint32_t value;
    const char* reason;
};

constexpr HeaderNeed kHeaderNeeds[] = {
    {&icHeader::deviceClass, icSigOutputClass, "Not editable: this is not a printer profile."},
    {&icHeader::pcs, icSigLabData, "Not editable: the connection space is not Lab."},
    {&icHeader::colorSpace, icSigRgbData, "Not editable: the printer's colours are not RGB."},
};

}  // namespace

const char* ProfileDocument::NotEditableReason() const {
    if (!open) return nullptr;
    // The first header mismatch, in kHeaderNeeds order, is the one reported.
    for (const HeaderNeed& need : kHeaderNeeds)
        if (profile.header.*need.field != need.value) return need.reason;
    if (profileLut.precision == 0)
        return tablesReleased ? "Open the profile again to edit it."
                              : "Not editable: no lut8 or lut16 table for its rendering intent.";
    return nullptr;
}

bool ProfileDocument::ProofTable(LutTag& view) {
    view = LutTag{};
    if (!open) return false;
    // The A2B of the intent whose device table is being edited.
    const uint32_t sig = IntentAToBSig(editedTable);
    uint32_t index;
    // The edited intent's A2B, or AToB0 when that is absent; a missing or unfit tag leaves view
    // empty.
    if (profile.GetLutTag(&view, profile.FindTag(sig, index) ? sig : icSigAToB0Tag) && SoftProof::Fits(view))
        return true;
    view = LutTag{};
    return false;
}

std::string ProfileDocument::Copyright() const {
    const char* text = nullptr;
    return profile.GetTextTag(icSigCopyrightTag, text) && text ? text : "";
}

void ProfileDocument::Save(const char* path, std::string& copyright) {
    StampLocalTime(profile.header.date);
    // The mark is appended only once, and the caller's string changes with it.
    if (copyright.find(kModifiedMark) == std::string::npos) {
        copyright += kModifiedMark;
        profile.SetTextTag(icSigCopyrightTag, copyright.c_str());
    }
    // The working copy, accepted or not, goes into the profile before the write; if the write
    // throws, the history is not marked saved.
    CopyLutParts(profileLut, workLut.tag(), kLutAllParts);
    WriteProfileFile(profile, path);
    history.MarkSaved();
    otherChange = modified = false;
}

// Only the working copy changes; AcceptEdit carries it into the profile and history.
void ProfileDocument::InitPart(TablePart part, ColorServicesProc colorServices) {
    LutTag& work = workLut.tag();
    switch (part) {
        case TablePart::ColourTable: InitLutTable(work.clut, profile.header.colorSpace, colorServices); break;
        case TablePart::OutputTables: InitIccTable(work.outputTable); break;
        case TablePart::Whole: InitLutTag(work, profile.header.colorSpace, colorServices); break;
    }
}

// Copies the profile's part back over the working copy, dropping what was not accepted.
void ProfileDocument::DiscardPart(TablePart part) { CopyLutParts(workLut.tag(), profileLut, PartBits(part)); }

void ProfileDocument::UpdateModified() { modified = open && (otherChange || !history.AtSaved()); }

bool ProfileDocument::AcceptEdit(std::string_view name, TablePart part) {
    const unsigned parts = PartBits(part);
    std::vector<uint8_t> before = PartBytes(profileLut, parts);
    // No step is made when the working parts match the profile's byte for byte.
    if (before == PartBytes(workLut.tag(), parts)) return false;
    EditStep step;
    step.name = name;
    // These are the bytes from before the copy; ApplyStep swaps them back.
    step.tables.push_back({editedTable, parts, std::move(before)});
    CopyLutParts(profileLut, workLut.tag(), parts);
    history.Push(std::move(step));
    UpdateModified();
    return true;
}

bool ProfileDocument::AcceptDescription(std::string_view text) {
    if (text == description) return false;
    // Typing on after the last step, unsaved, extends that step.
    EditStep* last = history.LastStep();
    // Example: typing from "A" to "AB" then "ABC" makes one step holding "A"; deleting back to "A"
    // drops it.
    if (last && last->description && last->tables.empty() && !history.AtSaved()) {
        if (text == last->descriptionText) history.DropLast();  // typed back to where it began
    } else {
        EditStep step;
        step.name = "Description";
        step.description = true;
        step.descriptionText = description;
        history.Push(std::move(step));
    }
    description = text;
    UpdateModified();
    return true;
}

// For changes outside the history; modified stays set until Save, Open or Close clears
// otherChange.
void ProfileDocument::MarkChanged() {
    otherChange = true;
    UpdateModified();
}

void ProfileDocument::ApplyStep(EditStep& step) {
    for (TableSnapshot& snapshot : step.tables) {
        LutTag view{};
        if (!profile.GetLutTag(&view, snapshot.tag)) throw Error("Undo: The table is missing.");
        uint8_t* stored = snapshot.bytes.data();
        for (std::span<uint8_t> block : LutPartBlocks(view, snapshot.parts)) {
            // The snapshot's blocks lie one after another in LutPartBlocks order, as PartBytes
            // stored them; after the swap they hold what the opposite direction puts back.
            std::swap_ranges(block.begin(), block.end(), stored);
            stored += block.size();
        }
    }
    if (step.description) std::swap(description, step.descriptionText);
    // The working copy follows; the table of the step's first snapshot
    // becomes the edited one, so the change shows.
    if (!step.tables.empty() && step.tables.front().tag != editedTable)
        EditTable(step.tables.front().tag);
    else
        CopyLutParts(workLut.tag(), profileLut, kLutAllParts);
}

bool ProfileDocument::Undo() { return Step(true); }

bool ProfileDocument::Redo() { return Step(false); }

bool ProfileDocument::Step(bool back) {
    EditStep* step = back ? history.UndoStep() : history.RedoStep();
    if (!step) return false;
    ApplyStep(*step);
    // The position moves only after ApplyStep returns, so a throw leaves it where it was.
    back ? history.StepBack() : history.StepForward();
    UpdateModified();
    return true;
}

std::string ProfileDocument::UndoName() {
    const EditStep* step = history.UndoStep();
    return step ? step->name : "";
}

std::string ProfileDocument::RedoName() {
    const EditStep* step = history.RedoStep();
    return step ? step->name : "";
}

std::vector<uint32_t> ProfileDocument::DeviceTables() {
    std::vector<uint32_t> tables;
    LutTag view{};
    // In kDeviceTables order, only those the profile holds as lut tags.
    for (uint32_t tag : kDeviceTables)
        if (profile.GetLutTag(&view, tag)) tables.push_back(tag);
    return tables;
}

// Only when sharedB2A is false and more than one device table exists.
bool ProfileDocument::SeparateTables() { return !profile.sharedB2A && DeviceTables().size() > 1; }

void ProfileDocument::EditTable(uint32_t tag) {
    editedTable = tag;
    profile.GetLutTag(&profileLut, tag);
    workLut = OwnedLutTag(profileLut);
    tablesReleased = false;
}

std::vector<uint32_t> ProfileDocument::SameShapeTables() {
    std::vector<uint32_t> tables;
    if (!SeparateTables()) return tables;
    for (uint32_t tag : DeviceTables()) {
        LutTag view{};
        // The edited table itself is left out.
        if (tag != editedTable && profile.GetLutTag(&view, tag) && SameLutShape(view, profileLut))
            tables.push_back(tag);
    }
    return tables;
}

bool ProfileDocument::CopyTableToOthers() {
    EditStep step;
    step.name = "Copy Table";
    for (uint32_t tag : SameShapeTables()) {
        LutTag view{};
        profile.GetLutTag(&view, tag);
        std::vector<uint8_t> before = PartBytes(view, kLutAllParts);
        // Snapshots are taken before any copy, and only of tables whose bytes differ, so an
        // all-equal set returns false with no step.
        if (before != PartBytes(profileLut, kLutAllParts)) step.tables.push_back({tag, kLutAllParts, std::move(before)});
    }
    if (step.tables.empty()) return false;
    for (const TableSnapshot& snapshot : step.tables) {
        LutTag view{};
        profile.GetLutTag(&view, snapshot.tag);
        CopyLutParts(view, profileLut, kLutAllParts);
    }
    // Undo shows the edited table, the source of the copy.
    step.tables.insert(step.tables.begin(), {editedTable, 0, {}});
    history.Push(std::move(step));
    UpdateModified();
    return true;
}
