#pragma once
// Measurement and chart files: CGATS text as instrument software and
// ArgyllCMS write it (.ti1, .ti2, .ti3), read through LittleCMS's CGATS
// parser behind checks of our own. LittleCMS takes a comma decimal as 0,
// lets a missing value shift every later field and reads a missing patch
// as 0; every such file is refused here with a message naming the file and,
// where known, the line or the patch.
#include <string>
#include <string_view>
#include <vector>

// One patch: its id, the device values it was printed with (RGB percent,
// 0..100) and its colour, as D50 XYZ (Y 0..100) and the matching D50 Lab.
struct Patch {
    std::string id;
    double device[3] = {};
    double xyz[3] = {};
    double lab[3] = {};
};

// What a caller needs from a file; a file without it is refused.
enum PatchFields : unsigned {
    kNeedDevice = 1,
    kNeedColour = 2,
};

struct PatchSet {
    std::string path;
    std::string sheetType;      // "CTI1", "CTI3", ...
    bool hasDevice = false;     // RGB_R, RGB_G, RGB_B
    bool hasColour = false;     // LAB_L/A/B or XYZ_X/Y/Z
    bool normalised = false;    // scaled to the paper white
    double paperWhite[3] = {};  // the white's XYZ as read, when normalised
    std::vector<Patch> patches; // in file order, ids unique

    // The patch with `id`, or null.
    const Patch* Find(const std::string& id) const;
};

// Reads the first table of the CGATS file at `path`. Raises Error naming
// the file for anything but a clean table holding the fields `needs` asks
// for: the file's own syntax, comma decimals, missing, extra or
// non-numeric values, device values outside 0..100, duplicate ids, a count
// of sets or fields that disagrees with the table.
PatchSet ReadPatchFile(const std::string& path, unsigned needs);

// The same for CGATS text already in memory; `name` stands for the file in
// messages.
PatchSet ParsePatchText(const std::string& text, const std::string& name, unsigned needs);

// A patch's XYZ from its Lab, or its Lab from its XYZ (D50).
void FillXyzFromLab(Patch& patch);
void FillLabFromXyz(Patch& patch);

// Measured colours relative to the paper: when the paper white (the patch
// printed with all device values at 100, else the lightest) has Y below
// 100, every XYZ is scaled per component so the white becomes D50, and Lab
// follows. Measurements already relative are left as they are.
void NormaliseToPaperWhite(PatchSet& set);

// The measurements of a print (device values and colours) at `path`,
// normalised to their paper white unless `absolute`.
PatchSet ReadMeasurements(const std::string& path, bool absolute);

// Writes `bytes` to `path` whole or not at all; raises Error naming the
// file when it cannot.
void WriteWholeFile(const std::string& path, std::string_view bytes);
