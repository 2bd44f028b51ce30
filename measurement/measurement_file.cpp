/*
 * Turns CGATS text into a PatchSet in two passes. First, ScanFirstTable walks the raw text line by
 * line: it records the first table's fields and the line of each data row, and refuses malformed
 * rows. Then LittleCMS's IT8 parser reads the same text, and every value is taken from it, while
 * messages use the row's line number from the scan. Row and column indices are shared between the
 * two passes, so their field lists must match. Each patch keeps both XYZ and Lab, the missing one
 * being derived from the other; NormaliseToPaperWhite can later rescale them in place.
 */
#include "measurement/measurement_file.h"

#include <lcms2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>

#include "colour/typed_value.h"
#include "hostapi/error.h"
#include "profile/replacement_file.h"

namespace {

// Files larger than this are no measurement files (a 10,000-patch spectral
// .ti3 is about 5 MB).
constexpr std::size_t kMaxFileSize = 64u << 20;

[[noreturn]] void Refuse(const std::string& name, const std::string& what) { throw Error(name + ": " + what); }

[[noreturn]] void RefuseLine(const std::string& name, int line, const std::string& what) {
    Refuse(name, "line " + std::to_string(line) + ": " + what);
}

// The words of one line: blank-separated, a quoted string is one word
// (without its quotes), a '#' outside quotes starts a comment.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Blanks, tabs and carriage returns only separate words, so CRLF line ends leave no
        // trailing character behind.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"' || c == '\'') {
            const std::size_t end = line.find(c, i + 1);
            // When a quote is never closed, the word runs to the end of the line, because a length
            // of npos takes the rest.
            words.emplace_back(line.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
            i = end == std::string_view::npos ? line.size() : end + 1;
        } else {
            // A '#' inside an unquoted word belongs to the word; a comment starts only where a
            // word could begin.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// A number written with a decimal comma: digits, one comma, digits.
bool IsCommaDecimal(std::string_view word) {
    // A leading sign is skipped, so "-0,5" counts. ",5", "5," and "1,2,3" do not, since both sides
    // of the single comma must be non-empty runs of digits.
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == word.size()) return false;
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(word.substr(0, comma)) && digits(word.substr(comma + 1));
}

// The first table as the text lays it out: its fields, the line of each
// data row, and the counts the file claims. Checked line by line, which
// LittleCMS's parser does not do.
struct TableLayout {
    std::string sheetType;
    std::vector<std::string> fields;
    std::vector<int> rowLines;
};

TableLayout ScanFirstTable(const std::string& text, const std::string& name) {
    // The states follow the file's order: the header up to BEGIN_DATA_FORMAT, the field names up
    // to END_DATA_FORMAT, the keywords up to BEGIN_DATA, then the rows up to the first END_DATA.
    enum { Header, Format, BeforeData, Data } state = Header;
    TableLayout layout;
    long claimedFields = -1, claimedSets = -1;
    int claimedSetsLine = 0, lineNumber = 0, formatLine = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // The sheet type is the first word of the first non-blank line.
        if (layout.sheetType.empty()) layout.sheetType = words[0];
        if (state == Data) {
            if (words[0] == "END_DATA") {
                // The claimed count is checked only if NUMBER_OF_SETS appeared. The error points
                // at the line of that claim, not at END_DATA.
                if (claimedSets >= 0 && static_cast<std::size_t>(claimedSets) != layout.rowLines.size())
                    RefuseLine(name, claimedSetsLine,
                               "NUMBER_OF_SETS says " + std::to_string(claimedSets) + " but the table has " +
                                   std::to_string(layout.rowLines.size()) + " rows");
                if (layout.rowLines.empty()) Refuse(name, "the table has no patches");
                return layout;
            }
            // Comma decimals are looked for before the word count is compared, so a row with one
            // gets the more specific message.
            for (std::size_t w = 0; w < words.size() && w < layout.fields.size(); ++w)
                if (IsCommaDecimal(words[w]))
                    RefuseLine(name, lineNumber,
                               "comma decimal \"" + words[w] + "\" in " + layout.fields[w] +
                                   "; numbers need a decimal point");
            if (words.size() != layout.fields.size())
                RefuseLine(name, lineNumber,
                           std::to_string(words.size()) + " values where the format has " +
                               std::to_string(layout.fields.size()) + " fields (a value missing or extra)");
            layout.rowLines.push_back(lineNumber);
            continue;
        }
        // Field names up to END_DATA_FORMAT, on the lines of BEGIN_DATA_FORMAT
        // and after.
        const auto takeFields = [&](std::size_t from) {
            for (std::size_t w = from; w < words.size(); ++w) {
                if (words[w] != "END_DATA_FORMAT") {
                    layout.fields.push_back(words[w]);
                    continue;
                }
                state = BeforeData;
                if (layout.fields.empty()) RefuseLine(name, formatLine, "the data format names no fields");
                if (claimedFields >= 0 && static_cast<std::size_t>(claimedFields) != layout.fields.size())
                    RefuseLine(name, formatLine,
                               "NUMBER_OF_FIELDS says " + std::to_string(claimedFields) + " but the format names " +
                                   std::to_string(layout.fields.size()));
                return;
            }
        };
        if (state == Format) {
            takeFields(0);
            continue;
        }
        const auto count = [&](long& claimed) {
            const std::optional<double> v = words.size() < 2 ? std::nullopt : ReadNumber(words[1]);
            // The value must be a whole number from 0 to 10,000,000. Checking it before the cast
            // to long keeps the conversion in range.
            if (!v || *v < 0 || *v != std::floor(*v) || *v > 1e7)
                RefuseLine(name, lineNumber, words[0] + " needs a whole number");
            claimed = static_cast<long>(*v);
        };
        if (words[0] == "NUMBER_OF_FIELDS") {
            count(claimedFields);
        } else if (words[0] == "NUMBER_OF_SETS") {
            count(claimedSets);
            claimedSetsLine = lineNumber;
        } else if (words[0] == "BEGIN_DATA_FORMAT" && state == Header) {
            state = Format;
            formatLine = lineNumber;
            takeFields(1);
        } else if (words[0] == "BEGIN_DATA") {
            if (state != BeforeData) RefuseLine(name, lineNumber, "data before a data format");
            state = Data;
        }
    }
    // Reaching the end without END_DATA means the table is incomplete; the message is chosen from
    // how far the scan got.
    if (state == Header) Refuse(name, "no CGATS table (BEGIN_DATA_FORMAT is missing)");
    Refuse(name, state == Data ? "the file ends inside its data (END_DATA is missing)"
                               : "the table has no data (BEGIN_DATA is missing)");
}

// LittleCMS reports parse errors through the context's log handler; the
// last one is kept for the message.
struct ParserLog {
    std::string last;
};

// Installed as the context's error handler. It stores only the newest message, in the ParserLog
// given as the context's user data.
void KeepMessage(cmsContext context, cmsUInt32Number, const char* text) {
    auto* log = static_cast<ParserLog*>(cmsGetContextUserData(context));
    if (log && text) log->last = text;
}

struct ContextCloser {
    void operator()(cmsContext c) const { cmsDeleteContext(c); }
};
struct It8Closer {
    void operator()(void* h) const { cmsIT8Free(h); }
};

int FieldIndex(const std::vector<std::string>& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == name) return static_cast<int>(i);
    return -1;
}

// The three fields `names`, all or none; a partial set is refused.
bool FindTriple(const std::vector<std::string>& fields, const char* const (&names)[3], int (&columns)[3],
                const std::string& file) {
    int found = 0;
    // Every column is set, to -1 where absent, before counting. When found is 0, the caller gets
    // false and the three columns stay -1.
    for (int i = 0; i < 3; ++i) found += (columns[i] = FieldIndex(fields, names[i])) >= 0;
    if (found == 0) return false;
    for (int i = 0; i < 3; ++i)
        if (columns[i] < 0) Refuse(file, std::string("the field ") + names[i] + " is missing");
    return true;
}

constexpr const char* kDeviceFields[3] = {"RGB_R", "RGB_G", "RGB_B"};
constexpr const char* kLabFields[3] = {"LAB_L", "LAB_A", "LAB_B"};
constexpr const char* kXyzFields[3] = {"XYZ_X", "XYZ_Y", "XYZ_Z"};
constexpr const char* kIdFields[] = {"SAMPLE_ID", "SampleID", "SAMPLE_NAME", "SAMPLE_LOC"};

}  // namespace

void FillLabFromXyz(Patch& p) {
    // Patch XYZ uses Y on a 0..100 scale, but LittleCMS works with Y 0..1, so each component is
    // divided by 100 here and multiplied by 100 in the reverse conversion.
    const cmsCIEXYZ xyz{p.xyz[0] / 100, p.xyz[1] / 100, p.xyz[2] / 100};
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
    p.lab[0] = lab.L, p.lab[1] = lab.a, p.lab[2] = lab.b;
}

void FillXyzFromLab(Patch& p) {
    const cmsCIELab lab{p.lab[0], p.lab[1], p.lab[2]};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
    p.xyz[0] = xyz.X * 100, p.xyz[1] = xyz.Y * 100, p.xyz[2] = xyz.Z * 100;
}

// Linear search that returns the first patch with the id. Ids are unique in a parsed set.
const Patch* PatchSet::Find(const std::string& id) const {
    for (const Patch& p : patches)
        if (p.id == id) return &p;
    return nullptr;
}

PatchSet ParsePatchText(const std::string& text, const std::string& name, unsigned needs) {
    // A zero byte is refused before any parsing, so both passes see the same text to its real end.
    if (text.find('\0') != std::string::npos) Refuse(name, "not a CGATS text file (it holds a zero byte)");
    // The scan runs first, so its line-precise messages take precedence over LittleCMS's own for
    // the faults it covers.
    const TableLayout layout = ScanFirstTable(text, name);

    ParserLog log;
    // The log's address becomes the context's user data, where KeepMessage finds it. It must
    // outlive the context, which it does because it is declared first.
    const std::unique_ptr<_cmsContext_struct, ContextCloser> context(cmsCreateContext(nullptr, &log));
    if (!context) throw Error("ReadPatchFile: Out of memory!");
    cmsSetLogErrorHandlerTHR(context.get(), KeepMessage);
    const std::unique_ptr<void, It8Closer> it8(
        cmsIT8LoadFromMem(context.get(), text.data(), static_cast<cmsUInt32Number>(text.size())));
    if (!it8) {
        // Its messages start with the name of the file it was given: none.
        const std::string_view what = std::string_view(log.last).substr(log.last.starts_with(": ") ? 2 : 0);
        Refuse(name, what.empty() ? "not a CGATS file" : std::string(what));
    }
    if (cmsIT8SetTable(it8.get(), 0) < 0) Refuse(name, "no CGATS table");

    char** names = nullptr;
    const int nFields = cmsIT8EnumDataFormat(it8.get(), &names);
    std::vector<std::string> fields;
    for (int i = 0; i < nFields; ++i) fields.emplace_back(names && names[i] ? names[i] : "");
    // A mismatch here means LittleCMS read the format differently from the scan, so the scanned
    // line numbers would no longer match its rows.
    if (fields != layout.fields) Refuse(name, "the data format could not be read as written");

    PatchSet set;
    set.path = name;
    set.sheetType = layout.sheetType;
    int idColumn = -1;
    // The first name in kIdFields that the format holds becomes the id column.
    for (const char* idName : kIdFields)
        if ((idColumn = FieldIndex(fields, idName)) >= 0) break;
    if (idColumn < 0) Refuse(name, "no patch id field (SAMPLE_ID, SampleID, SAMPLE_NAME or SAMPLE_LOC)");
    int device[3], lab[3], xyz[3];
    set.hasDevice = FindTriple(fields, kDeviceFields, device, name);
    // XYZ is looked for even when Lab is present, and below it takes priority: when both are
    // given, Lab is recomputed from XYZ and the file's Lab is ignored.
    const bool hasXyz = FindTriple(fields, kXyzFields, xyz, name);
    const bool hasLab = FindTriple(fields, kLabFields, lab, name);
    set.hasColour = hasXyz || hasLab;
    if ((needs & kNeedDevice) && !set.hasDevice) Refuse(name, "no device values (RGB_R, RGB_G, RGB_B fields)");
    if ((needs & kNeedColour) && !set.hasColour)
        Refuse(name, "no colours (LAB_L, LAB_A, LAB_B or XYZ_X, XYZ_Y, XYZ_Z fields)");

    // ArgyllCMS's printtarg pads a chart with patches of id 0, known by
    // their location only; they are no part of the measurements.
    const bool argyllPadding = fields[idColumn] == "SAMPLE_ID" && FieldIndex(fields, "SAMPLE_LOC") >= 0;
    std::map<std::string, int> seen;  // id -> line
    // Row indices count the scanned data rows; the earlier field check ties these indices to
    // LittleCMS's rows.
    for (std::size_t row = 0; row < layout.rowLines.size(); ++row) {
        const int line = layout.rowLines[row];
        const auto value = [&](int column) -> std::string {
            const char* v = cmsIT8GetDataRowCol(it8.get(), static_cast<int>(row), column);
            if (!v) RefuseLine(name, line, "no value for " + fields[column]);
            return v;
        };
        Patch p;
        p.id = value(idColumn);
        // An empty id is refused even in a padded chart, because this check comes before the
        // padding skip.
        if (p.id.empty()) RefuseLine(name, line, "the patch has an empty id");
        if (argyllPadding && p.id == "0") continue;
        // seen maps each id to its line, so a duplicate's message can name the line of the first
        // use.
        const auto [at, fresh] = seen.emplace(p.id, line);
        if (!fresh)
            RefuseLine(name, line, "patch id \"" + p.id + "\" already used on line " + std::to_string(at->second));
        const auto number = [&](int column) {
            const std::string v = value(column);
            const std::optional<double> d = ReadNumber(v);
            if (!d) RefuseLine(name, line, "patch " + p.id + ": " + fields[column] + " is \"" + v + "\", not a number");
            return *d;
        };
        // Device values are percentages. For example, 100.5 or -1 is refused and names the patch.
        if (set.hasDevice)
            for (int c = 0; c < 3; ++c) {
                p.device[c] = number(device[c]);
                if (p.device[c] < 0 || p.device[c] > 100)
                    RefuseLine(name, line, "patch " + p.id + ": " + fields[device[c]] +
                                               " must lie from 0 to 100 (percent)");
            }
        // When a file has neither colour triple, xyz and lab stay zero; kNeedColour is what
        // refuses such files.
        if (hasXyz) {
            for (int c = 0; c < 3; ++c) p.xyz[c] = number(xyz[c]);
            FillLabFromXyz(p);
        } else if (hasLab) {
            for (int c = 0; c < 3; ++c) p.lab[c] = number(lab[c]);
            FillXyzFromLab(p);
        }
        set.patches.push_back(std::move(p));
    }
    return set;
}

PatchSet ReadPatchFile(const std::string& path, unsigned needs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Refuse(path, "cannot be opened");
    std::string text;
    char buffer[65536];
    // read fails on the last, partial chunk, but gcount still holds its size, so those bytes are
    // appended too.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // The limit is checked after each chunk, so reading stops once the text passes 64 MiB
        // instead of loading the whole file.
        if (text.size() > kMaxFileSize) Refuse(path, "too large for a measurement file");
    }
    // bad() marks a read error, which is distinct from reaching the end of the file.
    if (in.bad()) Refuse(path, "cannot be read");
    return ParsePatchText(text, path, needs);
}

void NormaliseToPaperWhite(PatchSet& set) {
    if (!set.hasColour || set.patches.empty()) return;
    const Patch* white = nullptr;
    if (set.hasDevice)
        for (const Patch& p : set.patches)
            if (p.device[0] >= 100 && p.device[1] >= 100 && p.device[2] >= 100 && (!white || p.xyz[1] > white->xyz[1]))
                white = &p;
    if (!white)
        for (const Patch& p : set.patches)
            if (!white || p.xyz[1] > white->xyz[1]) white = &p;
    // A white with Y of 100 or more is taken as already relative and left alone; the negated
    // comparison also catches a NaN. Zero or negative components would make the scale divide by
    // zero or flip sign.
    if (!(white->xyz[1] < 100) || white->xyz[0] <= 0 || white->xyz[1] <= 0 || white->xyz[2] <= 0) return;
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    // Each component gets its own scale. A white with Y 88 gives a Y scale of 100/88, so a patch
    // at Y 44 becomes 50.
    const double scale[3] = {d50->X * 100 / white->xyz[0], d50->Y * 100 / white->xyz[1], d50->Z * 100 / white->xyz[2]};
    // white points into patches, so its values are copied, and the scale is computed, before the
    // loop below overwrites it.
    std::copy_n(white->xyz, 3, set.paperWhite);
    for (Patch& p : set.patches) {
        for (int c = 0; c < 3; ++c) p.xyz[c] *= scale[c];
        FillLabFromXyz(p);
    }
    set.normalised = true;
}

PatchSet ReadMeasurements(const std::string& path, bool absolute) {
    PatchSet set = ReadPatchFile(path, kNeedDevice | kNeedColour);
    if (!absolute) NormaliseToPaperWhite(set);
    return set;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    ReplacementFile file(path.c_str());
    // The steps run in order and stop at the first failure; any failure raises the same error
    // naming the path.
    if (!file.ok() || !file.Write(bytes.data(), bytes.size()) || !file.Close() || !file.Commit())
        throw Error(path + ": cannot be written");
}
