#include "cli/document_access.h"

#include <string>

#include "cli/command_line.h"
#include "hostapi/error.h"

bool OpenDocument(ProfileDocument& document, std::string_view path, bool readOnly) {
    const std::string file(path);
    try {
        if (!document.Open(file.c_str())) {
            ReportFailure("Error opening file.");
            return false;
        }
    } catch (const Error& error) {
        ReportFailure(error.what());
        return false;
    }
    // A precision of zero stands for no lut8 or lut16 table, as the refusal message says.
    const bool usable = readOnly ? document.profile.header.pcs == icSigLabData && document.profileLut.precision != 0
                                 : document.Editable();
    if (!usable) {
        ReportFailure(readOnly ? "No lut8 or lut16 device table with Lab connection space in the profile."
                               : "Not an RGB printer profile with Lab connection space and a device table.");
        return false;
    }
    return true;
}

int SaveDocument(ProfileDocument& document, std::string_view path) {
    const std::string file(path);
    try {
        std::string copyright = document.Copyright();
        document.Save(file.c_str(), copyright);
    } catch (const Error& error) {
        return ReportFailure(error.what());
    }
    return 0;
}
