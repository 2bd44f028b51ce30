// Fuzz target of the profile store: any bytes read as a profile file, its
// lut tags viewed and walked, its texts read and set, the profile written
// and read back, and the folder list's reading of the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/scratch_folder.h"
#include "hostapi/error.h"
#include "profile/file_list.h"
#include "profile/icc_profile.h"

namespace {

using fuzz::ScratchFolder;
using fuzz::WriteInput;

// Reads every value of a table so the sanitizers see any read past it.
unsigned Walk(const void* data, uint64_t values, uint8_t precision) {
    unsigned sum = 0;
    if (precision == 16)
        for (uint64_t i = 0; i < values; ++i) sum += static_cast<const uint16_t*>(data)[i];
    else
        for (uint64_t i = 0; i < values; ++i) sum += static_cast<const uint8_t*>(data)[i];
    return sum;
}

volatile unsigned sink;

void ViewLuts(icDataClass& p) {
    for (uint32_t sig : {icSigAToB0Tag, icSigAToB1Tag, icSigAToB2Tag, icSigBToA0Tag, icSigBToA1Tag,
                         icSigBToA2Tag}) {
        LutTag lut{};
        if (!p.GetLutTag(&lut, sig)) continue;
        uint64_t points = 1;
        for (int i = 0; i < lut.clut.inputChannels; ++i) points *= uint64_t(lut.clut.gridPoints);
        sink = sink + unsigned(lut.matrix[8]) +
               Walk(lut.inputTable.data, uint64_t(lut.inputTable.entries) * lut.inputTable.channels,
                    lut.precision) +
               Walk(lut.clut.data, points * lut.clut.outputChannels, lut.precision) +
               Walk(lut.outputTable.data, uint64_t(lut.outputTable.entries) * lut.outputTable.channels,
                    lut.precision);
    }
}

void ReadTexts(const icDataClass& p) {
    const char* text = nullptr;
    if (p.GetTextDescriptionTag(icSigProfileDescriptionTag, text)) sink = sink + unsigned(std::strlen(text));
    if (p.GetTextTag(icSigCopyrightTag, text)) sink = sink + unsigned(std::strlen(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = ScratchFolder() + "/input.icm";
    const std::string output = ScratchFolder() + "/output.icm";
    WriteInput(input, data, size);

    icDataClass p;
    try {
        if (!p.ReadProfile(input.c_str())) std::abort();
    } catch (const Error& error) {
        if (std::strlen(error.what()) > icDataClass::kMaxMessage) std::abort();
        // What a failed read leaves behind is released and never written.
        if (p.WriteProfile(output.c_str()) && !p.hostOrder) std::abort();
        return 0;
    }
    ViewLuts(p);
    ReadTexts(p);
    try {
        p.SetTextDescriptionTag(icSigProfileDescriptionTag, "fuzz");
        p.SetTextTag(icSigCopyrightTag, "");
        if (p.WriteProfile(output.c_str())) {
            // A profile that was read and written reads again.
            icDataClass again;
            try {
                if (!again.ReadProfile(output.c_str())) std::abort();
            } catch (const Error&) {
                std::abort();
            }
            ViewLuts(again);
            ReadTexts(again);
        }
    } catch (const Error& error) {
        if (std::strlen(error.what()) > icDataClass::kMaxMessage) std::abort();
    }

    FileList list;
    list.LoadFileList(&p, ScratchFolder().c_str(), true, true, 0);
    list.SortFileList(1);
    for (int i = 0; i < list.count; ++i) sink = sink + unsigned(std::strlen(list.GetItem(i)->description));
    return 0;
}
