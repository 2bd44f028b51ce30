// Fuzz target of the measurement file reader: any bytes read as a CGATS
// chart or measurement file, then normalised to its paper white. A file is
// either refused with a message naming it or read into patches that keep
// the reader's promises.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "hostapi/error.h"
#include "measurement/measurement_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (unsigned needs : {0u, unsigned(kNeedDevice | kNeedColour)}) {
        PatchSet set;
        try {
            set = ParsePatchText(text, "fuzz", needs);
        } catch (const Error& error) {
            if (std::string(error.what()).rfind("fuzz: ", 0) != 0) std::abort();
            continue;
        }
        std::set<std::string> ids;
        for (const Patch& p : set.patches) {
            if (p.id.empty() || !ids.insert(p.id).second) std::abort();
            for (double d : p.device)
                if (!(d >= 0 && d <= 100)) std::abort();
        }
        NormaliseToPaperWhite(set);
    }
    return 0;
}
